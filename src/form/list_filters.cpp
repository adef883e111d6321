/*
 * Decides which entries the item and modifier lists show, and keeps one entry of each highlighted
 * while filter, type, order or item change. A change is stored first; Narrow then hands the rows
 * new predicates where a narrowing starts or ends, and ShowRows filters them and passes them to
 * the view. Highlights are held as positions in the full list and become rows only for the view.
 * The tips and the type narrowing read the catalog that Show sets.
 */
#include "form/list_filters.h"

#include <optional>
#include <utility>

#include "catalog/modifier_names.h"
#include "form/facts_line.h"

namespace form {

Control ListOfFilter(Control filter) {
    return filter == Control::ItemFilter ? Control::ListBox1 : Control::ListBox3;
}

Control FilterOfList(Control list) {
    return list == Control::ListBox1 ? Control::ItemFilter : Control::ModifierFilter;
}

ListFilters::ListFilters(View& view, const WindowTexts& texts,
                         std::function<void(Control, bool)> setEnabled)
    : view_(view),
      texts_(texts),
      setEnabled_(std::move(setEnabled)),
      rows_{FilteredRows(texts.noMatch), FilteredRows(texts.noMatch)} {
    // An item's tip tells what it is without a modifier, so that it stays
    // as it is while the player tries modifiers.
    rows_[Side(Control::ListBox1)].SetLook(nullptr, [this](std::size_t position) {
        if (position == kEmptySlotItem) return std::string(texts_.emptySlot);
        return FactsLine(*catalog_, static_cast<std::int64_t>(position), std::nullopt, texts_);
    });
    // Grey is asked of the current fit for each row, so a new item needs only a repaint, not new
    // rows.
    rows_[Side(Control::ListBox3)].SetLook(
        [this](std::size_t position) { return fit_.Grey(position); }, nullptr);
}

// Index into the per-list arrays. Whatever is not ListBox1 lands on the modifier side, so callers
// must pass one of the two lists.
std::size_t ListFilters::Side(Control list) { return list == Control::ListBox1 ? 0 : 1; }

void ListFilters::Show(const catalog::Catalog& catalog, FilteredRows::Prepared items,
                       FilteredRows::Prepared modifiers) {
    catalog_ = &catalog;
    rows_[Side(Control::ListBox1)].SetList(catalog.items, std::move(items));
    shownModifiers_.clear();
    shownModifiers_.reserve(catalog.modifiers.size());
    for (const std::string& entry : catalog.modifiers) {
        shownModifiers_.push_back(catalog::ModifierEntryInList(entry));
    }
    rows_[Side(Control::ListBox3)].SetList(shownModifiers_, std::move(modifiers));
    if (sort_ != catalog::ItemSortKey::ModuleOrder) {
        rows_[Side(Control::ListBox1)].SetOrder(catalog::ItemOrder(catalog.itemFacts, sort_));
    }
    // The old positions mean nothing in the new catalog, so they go before any row is shown.
    highlighted_ = {-1, -1};
    types_.SetItems(catalog.itemFacts);
    fit_.SetCatalog(catalog);
    fit_.SetItem(-1);
    // Comes after the new items and the new fit are set, because whether the type choice still
    // narrows depends on them, and before ShowRows, which filters with the result.
    Narrow();
    view_.SetChoices(Control::TypeChoice, types_.Entries(texts_), types_.Chosen());
    view_.SetChoices(Control::SortChoice,
                     std::vector<std::string>(texts_.sortNames.begin(), texts_.sortNames.end()),
                     static_cast<int>(sort_));
    view_.SetChecked(Control::OnlyAllowedBox, fit_.OnlyFitting());
    ShowRows(Control::ListBox1);
    ShowRows(Control::ListBox3);
}

// Without a type chosen or the check box, a filter keystroke asks nothing
// more per entry than it did without them.
void ListFilters::Narrow() {
    // Left empty, the function means no narrowing. A set one reads the type choice or the fit at
    // the time it is asked, so a new item needs a Refilter but no new Narrow.
    FilteredRows::ByPosition types;
    if (!types_.ChoosesAll()) {
        types = [this](std::size_t position) {
            return types_.Shows(
                catalog::FactsOfItem(*catalog_, static_cast<std::int64_t>(position)));
        };
    }
    rows_[Side(Control::ListBox1)].SetNarrowing(std::move(types));
    FilteredRows::ByPosition fitting;
    if (fit_.OnlyFitting()) fitting = [this](std::size_t position) { return fit_.Shows(position); };
    rows_[Side(Control::ListBox3)].SetNarrowing(std::move(fitting));
}

bool ListFilters::SetFilter(Control list, const std::string& text) {
    if (filter_[Side(list)] == text) return false;
    filter_[Side(list)] = text;
    Refilter(list);
    return true;
}

bool ListFilters::ChooseType(int choice) {
    if (!types_.Choose(choice)) return false;
    Narrow();
    Refilter(Control::ListBox1);
    return true;
}

void ListFilters::SetOnlyFitting(bool only) {
    fit_.SetOnlyFitting(only);
    Narrow();
}

void ListFilters::FollowItem(int position) {
    if (!fit_.SetItem(position)) return;
    // Only the rows on screen are asked again whether they are grey.
    if (fit_.OnlyFitting()) {
        // With the check box on, the item decides which rows exist; otherwise it changes only
        // their colour.
        Refilter(Control::ListBox3);
    } else {
        view_.RepaintRows(Control::ListBox3);
    }
}

void ListFilters::SortItems(catalog::ItemSortKey key) {
    sort_ = key;
    // Before the first load only the key is kept; Show applies it to the items when they come.
    if (!catalog_) return;
    rows_[Side(Control::ListBox1)].SetOrder(catalog::ItemOrder(catalog_->itemFacts, key));
    Refilter(Control::ListBox1);
}

void ListFilters::RememberHighlight(Control list) {
    // An entry at position 40 that a filter shows in row 2 is remembered as 40, so it is found
    // again when the filter or the order moves it.
    highlighted_[Side(list)] = PositionOfRow(list, view_.ItemIndex(list));
}

void ListFilters::Highlight(Control list, int position) {
    highlighted_[Side(list)] = position;
    view_.SetItemIndex(list, rows_[Side(list)].RowOfPosition(position));
}

int ListFilters::PositionOfRow(Control list, int row) const {
    return rows_[Side(list)].PositionOfRow(row);
}

std::size_t ListFilters::ShownCount(Control list) const {
    return rows_[Side(list)].Positions().size();
}

void ListFilters::ShowRows(Control list) {
    FilteredRows& rows = rows_[Side(list)];
    rows.Filter(filter_[Side(list)]);
    view_.SetRows(list, rows);
    // An empty box would look like a list that failed to load; the one row
    // that says so is no entry, and the list takes no choice while it shows.
    setEnabled_(list, !rows.MatchesNothing());
}

// The remembered position stays even when no row shows it, which lets a later call highlight it
// again.
void ListFilters::Refilter(Control list) {
    ShowRows(list);
    const int row = rows_[Side(list)].RowOfPosition(highlighted_[Side(list)]);
    if (row >= 0) view_.SetItemIndex(list, row);
}

// Resets the control in the view as well, but the rows on screen stay as they were until the
// caller runs ShowRows.
void ListFilters::Unnarrow(Control list) {
    if (list == Control::ListBox1) {
        types_.ChooseAll();
        view_.SetChoices(Control::TypeChoice, types_.Entries(texts_), types_.Chosen());
    } else {
        fit_.SetOnlyFitting(false);
        view_.SetChecked(Control::OnlyAllowedBox, false);
    }
    Narrow();
}

void ListFilters::SelectPosition(Control list, std::int32_t position) {
    highlighted_[Side(list)] = position;
    FilteredRows& rows = rows_[Side(list)];
    int row = rows.RowOfPosition(position);
    // The narrowing ends only if it is what hides the entry, and the filter text goes only if the
    // entry is still hidden after that. The sign is tested before the cast, as -1 would become a
    // huge index.
    if (row < 0 && position >= 0 && !rows.Keeps(static_cast<std::size_t>(position))) {
        Unnarrow(list);
        ShowRows(list);
        row = rows.RowOfPosition(position);
    }
    if (row < 0) {
        // Emptied before the box is, so that a change notice from the view would find the same
        // text in SetFilter and do nothing.
        filter_[Side(list)].clear();
        view_.SetText(FilterOfList(list), "");
        ShowRows(list);
        row = rows.RowOfPosition(position);
    }
    if (row >= 0) view_.SetItemIndex(list, row);
}

}  // namespace form
