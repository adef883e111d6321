#pragma once

#include <functional>
#include <string>
#include <vector>

#include "form/dialogs.h"
#include "form/list_rows.h"

namespace form {

// The window's controls. The first ones are named after their kind and a
// number, as the window has always known them: ListBox1 the items, ListBox2
// the slots, ListBox3 the modifiers; Edit1 to Edit3 the slot, item and
// modifier fields; Button1 load, Button2 modify, Button3 save; Label4
// "loading..". The ones added since are named after what they are. Values once
// given keep theirs: new controls come last.
enum class Control {
    Label1,
    Label2,
    Label3,
    Label4,
    ListBox1,
    ListBox2,
    Button1,
    Button2,
    ListBox3,
    Edit1,
    Edit2,
    Edit3,
    Button3,
    ItemFilter,      // the item list's filter, above it
    ModifierFilter,  // the modifier list's filter, above it
    SaveName,        // the loaded save's file name, marked while edits are not saved
    TypeChoice,      // the item list's type choice, beside its filter
    OnlyAllowedBox,  // "only modifiers this item gets", beside the modifier filter
    FactsLine,       // the facts of the highlighted item and modifier, below the fields
    SortChoice,      // the item list's order, beside its type choice
};

inline constexpr int kControlCount = static_cast<int>(Control::SortChoice) + 1;

// An entry of a menu that the form offers: its text, the keys that do the
// same (shown beside it, in every language alike), and whether it would do
// anything now; one that would not is drawn grey and cannot be chosen.
struct MenuEntry {
    std::string text;
    std::string keys;
    bool enabled = true;
    friend bool operator==(const MenuEntry&, const MenuEntry&) = default;
};

// What the window's logic needs of a toolkit: its modal dialogs, and the
// controls below. Texts are UTF-8. The view makes the controls, sends the
// user's clicks to the form's handlers and holds no logic of its own.
class View : public Dialogs {
  public:
    virtual ~View() = default;

    // Doing either when it is already so does nothing; a disabled button
    // takes no click.
    virtual void SetEnabled(Control control, bool enabled) = 0;
    virtual void SetVisible(Control control, bool visible) = 0;

    // An edit field's or a label's text.
    virtual void SetText(Control control, const std::string& text) = 0;
    virtual void SetFocus(Control control) = 0;

    // A list box's entries, replacing all it held; its selection is cleared.
    virtual void SetEntries(Control list, const std::vector<std::string>& entries) = 0;
    // The same for rows that the form holds, unchanged, until the next call
    // for that list: a view that draws only the rows on screen reads them as
    // it draws. Unless the view does so, they are copied into SetEntries.
    virtual void SetRows(Control list, const ListRows& rows) {
        std::vector<std::string> entries;
        entries.reserve(rows.Count());
        for (std::size_t row = 0; row < rows.Count(); ++row) entries.push_back(rows.Text(row));
        SetEntries(list, entries);
    }
    // The selected row, counting from 0, or -1 for none.
    virtual int ItemIndex(Control list) const = 0;
    // Selects a row from code: fires no click, scrolls the row into view, is
    // ignored on an empty list; -1 clears the selection.
    virtual void SetItemIndex(Control list, int row) = 0;
    // What hovering each row shows; as many texts as the list has rows.
    virtual void SetToolTips(Control list, const std::vector<std::string>& tips) = 0;
    // The rows last given by SetRows look otherwise now (ListRows::Grey and
    // Tip), their count unchanged: they are drawn again, keeping the
    // selection and the scroll.
    virtual void RepaintRows(Control list) = 0;

    // A choice box's entries, `chosen` selected (-1 for none); fires no event.
    virtual void SetChoices(Control choice, const std::vector<std::string>& choices,
                            int chosen) = 0;
    // A check box's state; fires no event.
    virtual void SetChecked(Control check, bool checked) = 0;

    // The menu that pops up at the mouse over a control, or under its
    // selected row when opened by keys; the entry chosen, -1 for none.
    virtual int ChooseFromMenu(Control at, const std::vector<MenuEntry>& entries) = 0;

    // Paints what changed at once, without waiting for the event loop.
    virtual void PaintNow() = 0;

    // Hands a step to the window's thread, from any thread.
    using ToWindow = std::function<void(std::function<void()> step)>;
    // Runs `work` on a thread of its own and returns once it has ended; the
    // window goes on handling its events meanwhile (it repaints, moves, and
    // takes what its enabled controls take). The steps that `work` hands to
    // `toWindow` run on the window's thread, in order, all before this
    // returns. What `work` throws is thrown here.
    virtual void RunInBackground(const std::function<void(const ToWindow& toWindow)>& work) = 0;
    // Closes the window as the user would, which asks the form again.
    virtual void Close() = 0;
};

}  // namespace form
