#pragma once

// The item and the modifier lists as the window shows them: each list's
// filter text and the rows it lets through, narrowed further by the type
// choice (items) and by "only modifiers this item gets" (modifiers), the item
// list in the sort choice's order, and the entry that each list highlighted
// last, with the view's lists, filter boxes, choices and check box kept in
// step.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "catalog/catalog.h"
#include "catalog/item_order.h"
#include "form/filtered_rows.h"
#include "form/modifier_fit.h"
#include "form/type_choice.h"
#include "form/view.h"
#include "form/window_texts.h"

namespace form {

// The list that a filter box filters (ItemFilter: ListBox1, ModifierFilter:
// ListBox3), and the other way round.
Control ListOfFilter(Control filter);
Control FilterOfList(Control list);

// Of ListBox1 and ListBox3; the view's other lists are not asked for.
class ListFilters {
  public:
    // `setEnabled` enables a list or not, as the form keeps it: a list that
    // shows only the row saying nothing matched takes no choice.
    ListFilters(View& view, const WindowTexts& texts,
                std::function<void(Control list, bool enabled)> setEnabled);
    ListFilters(const ListFilters&) = delete;
    ListFilters& operator=(const ListFilters&) = delete;

    // A load completed: the catalog's lists, read until the next call, with
    // their FilteredRows::Prepare. The type chosen stays where the new items
    // have it, no item is highlighted, and both lists show their rows.
    void Show(const catalog::Catalog& catalog, FilteredRows::Prepared items,
              FilteredRows::Prepared modifiers);

    // A list's filter text; false when it was already so. The list shows
    // its rows again, the highlighted entry kept where they still show it.
    bool SetFilter(Control list, const std::string& text);
    // Entry `choice` of the type choice: the item list shows its rows again.
    // False, with nothing changed, for no entry.
    bool ChooseType(int choice);
    // "Only modifiers this item gets"; the modifier list shows it at its
    // next Refilter.
    void SetOnlyFitting(bool only);
    // The highlighted item, by position (-1 for none): the modifier list
    // greys, or hides, those that it does not get.
    void FollowItem(int position);
    // The order the item list shows its entries in: its rows again, the
    // highlighted entry kept. Kept over a load.
    void SortItems(catalog::ItemSortKey key);

    // The list's highlighted entry is now the one at its row in the view, or
    // none: the player highlighted it.
    void RememberHighlight(Control list);
    // Highlights the entry at `position` where the rows show it (-1: none),
    // and remembers it.
    void Highlight(Control list, int position);

    // Shows the list's rows again, the highlighted entry kept where they
    // still show it. An entry that a filter, the type choice or the check box
    // hid while it was highlighted is highlighted again once they show it.
    void Refilter(Control list);
    // Selects the entry at `position`, first ending the type choice or the
    // check box and clearing the list's filter where they hide that entry,
    // so that the player sees what is chosen.
    void SelectPosition(Control list, std::int32_t position);

    // The position in its full list of a row, or -1 for none.
    int PositionOfRow(Control list, int row) const;
    // How many entries the list shows (the row saying nothing matched is none).
    std::size_t ShownCount(Control list) const;

  private:
    static std::size_t Side(Control list);
    void ShowRows(Control list);
    // Ends the type choice's or the check box's narrowing of a list.
    void Unnarrow(Control list);
    // Gives the lists the narrowing that the type choice and the check box ask.
    void Narrow();

    View& view_;
    const WindowTexts& texts_;
    std::function<void(Control, bool)> setEnabled_;
    const catalog::Catalog* catalog_ = nullptr;
    // The modifier list as it shows, where no item is meant: "…" for "%s".
    catalog::EntryList shownModifiers_;
    // Per list, the item list first: the filter's text and the rows it shows.
    std::array<std::string, 2> filter_;
    std::array<FilteredRows, 2> rows_;
    // Per list, the entry by position that the player or the chosen slot
    // highlighted last, -1 for none.
    std::array<int, 2> highlighted_{-1, -1};
    TypeChoice types_;
    catalog::ItemSortKey sort_ = catalog::ItemSortKey::ModuleOrder;
    ModifierFit fit_;
};

}  // namespace form
