#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "form/edit_steps.h"
#include "form/keys.h"
#include "form/list_filters.h"
#include "form/slot_rows.h"
#include "form/typed_prefix.h"
#include "form/view.h"
#include "form/window_texts.h"
#include "session/remembered_folders.h"
#include "session/save_session.h"

namespace form {

// The window's states over a run.
enum class FormState { Waiting, Loading, Loaded, BrokenOff, Finished };

// The editor's window without its toolkit: its states and its handlers,
// written once against a View. Each handler ends at the first error, which
// the view's error display shows in the window's language; the window goes on
// in the state reached.
class EditorForm {
  public:
    // `gameFolder` is the game's folder, as the program found it; with none,
    // the window asks for it before the first load. `title` is the
    // application's title, which captions every message box. `remembered`,
    // where the window keeps its folders between runs (none on Windows),
    // gets the folder chosen and the folder of each save opened.
    EditorForm(View& view, std::optional<std::string> gameFolder, std::string title,
               WindowLanguage language = WindowLanguage::Chinese,
               session::RememberedFile* remembered = nullptr);

    const WindowTexts& Texts() const noexcept { return texts_; }
    WindowLanguage Language() const noexcept { return language_; }
    const std::string& Title() const noexcept { return title_; }

    void FormCreate();
    // Once the window is shown: loads `save`, given on the command line, as
    // if chosen in the file dialog; without one, asks for the game's folder
    // when the program found none.
    void Start(const std::optional<std::string>& save);
    void Button1Click();   // load
    void ListBox2Click();  // show the chosen slot
    void Button2Click();   // modify the chosen slot
    void Button3Click();   // save
    // The player highlighted another item or modifier (by mouse or keys): the
    // facts line follows, and the modifier list shows which the item gets.
    void ListBox1Click();
    void ListBox3Click();
    // Takes back the last modify since the load, or does again the last one
    // taken back; nothing once a save ended the run. The slot list chooses
    // the slot that changed and shows it as a click does.
    void Undo();
    void Redo();

    // The text of a list's filter box (ItemFilter for the items, ModifierFilter for the
    // modifiers) changed: the list shows only the entries that match it.
    void FilterChanged(Control filter, const std::string& text);
    // Escape in a filter box clears it; Down moves into its list.
    void FilterEscape(Control filter);
    void FilterDown(Control filter);
    // The player picked entry `choice` of the type choice (TypeChoice): the
    // item list shows only the items of that type that its filter matches.
    void TypeChosen(int choice);
    // The player toggled "only modifiers this item gets" (OnlyAllowedBox): the
    // modifier list hides, or shows again, those that the highlighted item
    // does not get.
    void OnlyAllowedClicked(bool checked);
    // The player picked entry `choice` of the sort choice (SortChoice), in
    // the order of catalog::ItemSortKey: the item list shows its rows in
    // that order.
    void SortChosen(int choice);
    // The menu of the slot list, asked for over `row` (-1: by keys, or
    // where no row is): that row is chosen first as a click chooses it.
    // Undo, redo and emptying the chosen slot, each greyed where it would
    // do nothing.
    void SlotListMenu(int row);
    // Gives the chosen slot item 0 and modifier 0, as one modify.
    void EmptySlot();
    bool CanUndo() const { return MayModify() && steps_.CanUndo(); }
    bool CanRedo() const { return MayModify() && steps_.CanRedo(); }
    bool CanEmptySlot() const;
    // Enter in the item or the modifier list presses modify.
    void ListEnter(Control list);
    // Runs what CommandForKey gave for a key pressed in `focus`; `text` is
    // the character typed, for Command::TypeInList.
    void Run(Command command, std::optional<Control> focus, std::string_view text = {});
    // A character typed in a list (UTF-8): the characters typed less than
    // kTypedPrefixPause apart make a prefix, and the first row that starts
    // with it (ASCII letters in either case) is selected as if clicked.
    void ListTyped(Control list, std::string_view character);
    // The time that typed characters are taken at; the system's steady clock
    // unless set.
    void SetClock(Clock clock) { clock_ = std::move(clock); }
    // A file dropped on the window loads as if chosen in the file dialog,
    // while the load button may be pressed.
    void FileDropped(const std::string& path);
    // Whether a dropped file would load now: the view shows no drop cursor
    // otherwise. The first asks without the file, for a view that cannot see
    // it before the drop.
    bool TakesDrops() const;
    bool DropWouldLoad(std::string_view path) const;
    // The window is about to close: true when it may. With edits not yet
    // saved, the player is asked first; saving closes only when it worked.
    // While a load runs, the window closes once it has ended.
    bool CloseQuery();

    // The position in its full list of a list's row, or -1 for none.
    int PositionOfRow(Control list, int row) const;

    FormState State() const noexcept { return state_; }
    bool IsEnabled(Control control) const;
    // The loaded save; none before the first load that completed.
    const session::SaveSession* Session() const noexcept { return session_ ? &*session_ : nullptr; }

  private:
    // What stands and goes with the three lists, besides them.
    static constexpr std::array kShownWithTheLists = {
        Control::ItemFilter, Control::ModifierFilter, Control::TypeChoice,
        Control::SortChoice, Control::OnlyAllowedBox, Control::FactsLine};

    void Guarded(const std::function<void()>& body);
    void SetEnabled(Control control, bool enabled);
    void Load();
    // True once the game's folder is known, asking for it first when not.
    bool EnsureGameFolder();
    void LoadFile(const std::string& path);
    // The load's last step, once the save and its catalog are read.
    void ShowLoaded(session::SaveSession loaded, FilteredRows::Prepared items,
                    FilteredRows::Prepared modifiers);
    // A save named outside the dialog, where the load button could be pressed.
    void LoadGiven(const std::string& path);
    // The item highlight may have moved: the modifiers that it gets and the
    // facts line follow.
    void ItemHighlighted();
    void ShowFacts();
    void ShowSaveName();
    // The slots' tips and rows.
    void ShowSlotHints();
    void ShowSlotTips();
    // The slot list's rows follow the slots, the list keeping its selection.
    void ShowSlotRows();
    // With edits not saved, asks before another save replaces this one;
    // true when the load may go on.
    bool MayLoadOver();
    // The question asked before edits not saved would be lost, with the
    // three answers of the close question.
    CloseAnswer AskAboutEdits(std::string_view question);
    const catalog::EntryList& EntriesOf(Control list) const;
    // The slot list's entries, "1" to "96".
    static const std::vector<std::string>& SlotNumberTexts();
    void ShowSlot();
    void ModifySlot();
    bool MayModify() const;
    // Gives the slot numbers from the steps and shows it.
    void GiveSlot(int slot, savefile::SlotNumbers numbers);
    void Save();
    std::string EntryText(Control list, int row) const;

    View& view_;
    std::optional<std::string> gameFolder_;
    session::RememberedFile* remembered_;
    std::string title_;
    WindowLanguage language_;
    const WindowTexts& texts_;
    FormState state_ = FormState::Waiting;
    std::array<bool, kControlCount> enabled_{};
    ListFilters lists_;
    SlotRows slotRows_;
    std::optional<session::SaveSession> session_;
    EditSteps steps_;
    // A load runs, away from the window's thread; the window was asked to
    // close meanwhile.
    bool loading_ = false;
    bool closeAfterLoad_ = false;
    Clock clock_;
    TypedPrefix typed_;
};

// The text that the error display shows for a message: the message, followed
// by "." when its last character sorts after "." ("Stream read error" gets
// one, "List index out of bounds (7)" and "Done." do not).
std::string ErrorDisplayText(std::string_view message);

}  // namespace form
