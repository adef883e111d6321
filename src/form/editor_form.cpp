#include "form/editor_form.h"

#include <algorithm>
#include <utility>

#include "catalog/entry_filter.h"
#include "catalog/folder_locations.h"
#include "catalog/game_folder.h"
#include "form/facts_line.h"
#include "form/failure_text.h"
#include "form/on_failure.h"
#include "platform/error.h"
#include "platform/int_text.h"
#include "platform/messages.h"

namespace form {
namespace {

constexpr char kSaveFilePattern[] = "*.sav";

std::size_t IndexOf(Control control) { return static_cast<std::size_t>(control); }

const std::vector<std::string>& SlotNumberTexts() {
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> t;
        for (int slot = 1; slot <= savefile::kSlotCount; ++slot) t.push_back(std::to_string(slot));
        return t;
    }();
    return texts;
}

}  // namespace

std::string ErrorDisplayText(std::string_view message) {
    std::string text(message);
    // Bytes, not characters: the last byte of a multi-byte character always
    // sorts after ".", as its first byte does.
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text.push_back('.');
    return text;
}

EditorForm::EditorForm(View& view, std::optional<std::string> gameFolder, std::string title,
                       WindowLanguage language, session::RememberedFile* remembered)
    : view_(view),
      gameFolder_(std::move(gameFolder)),
      remembered_(remembered),
      title_(std::move(title)),
      language_(language),
      texts_(WindowTextsIn(language)),
      rows_{FilteredRows(texts_.noMatch), FilteredRows(texts_.noMatch)},
      clock_([] { return std::chrono::steady_clock::now(); }) {
    // Every button starts enabled, as the controls are made.
    enabled_.fill(true);
    FilteredRows& items = rows_[Side(Control::ListBox1)];
    // An item's tip tells what it is without a modifier, so that it stays
    // as it is while the player tries modifiers.
    items.SetLook(nullptr, [this](std::size_t position) {
        return FactsLine(session_->Catalog(), static_cast<std::int64_t>(position), std::nullopt,
                         texts_);
    });
    rows_[Side(Control::ListBox3)].SetLook(
        [this](std::size_t position) { return fit_.Grey(position); }, nullptr);
}

// Without a type chosen or the check box, a filter keystroke asks nothing
// more per entry than it did without them.
void EditorForm::NarrowLists() {
    FilteredRows::ByPosition types;
    if (!types_.ChoosesAll()) {
        types = [this](std::size_t position) {
            return types_.Shows(
                catalog::FactsOfItem(session_->Catalog(), static_cast<std::int64_t>(position)));
        };
    }
    rows_[Side(Control::ListBox1)].SetNarrowing(std::move(types));
    FilteredRows::ByPosition fitting;
    if (fit_.OnlyFitting()) fitting = [this](std::size_t position) { return fit_.Shows(position); };
    rows_[Side(Control::ListBox3)].SetNarrowing(std::move(fitting));
}

bool EditorForm::IsEnabled(Control control) const { return enabled_[IndexOf(control)]; }

void EditorForm::SetEnabled(Control control, bool enabled) {
    enabled_[IndexOf(control)] = enabled;
    view_.SetEnabled(control, enabled);
}

void EditorForm::Guarded(const std::function<void()>& body) {
    try {
        body();
    } catch (...) {
        view_.ShowError(title_, ErrorDisplayText(FailureText(std::current_exception(), language_)));
    }
    // Asked while a load ran; what was loaded, if anything, decides what
    // closing asks now.
    if (!loading_ && std::exchange(closeAfterLoad_, false)) view_.Close();
}

std::size_t EditorForm::Side(Control control) {
    return control == Control::ListBox1 || control == Control::ItemFilter ? 0 : 1;
}

Control EditorForm::ListOf(Control filter) {
    return filter == Control::ItemFilter ? Control::ListBox1 : Control::ListBox3;
}

Control EditorForm::FilterOf(Control list) {
    return list == Control::ListBox1 ? Control::ItemFilter : Control::ModifierFilter;
}

const catalog::EntryList& EditorForm::EntriesOf(Control list) const {
    static const catalog::EntryList none;
    if (list == Control::ListBox2) return SlotNumberTexts();
    if (!session_) return none;
    return list == Control::ListBox1 ? session_->Catalog().items : session_->Catalog().modifiers;
}

int EditorForm::PositionOfRow(Control list, int row) const {
    if (list == Control::ListBox2) return row;
    return rows_[Side(list)].PositionOfRow(row);
}

// The text of the entry at a position of the list (not a row: a filtered
// list's rows are a part of it).
std::string EditorForm::EntryText(Control list, int position) const {
    const catalog::EntryList& entries = EntriesOf(list);
    if (position < 0 || static_cast<std::size_t>(position) >= entries.size()) {
        throw platform::ListIndexOutOfBounds(position);
    }
    return entries[static_cast<std::size_t>(position)];
}

void EditorForm::ShowRows(Control list) {
    FilteredRows& rows = rows_[Side(list)];
    rows.Filter(filter_[Side(list)]);
    view_.SetRows(list, rows);
    // An empty box would look like a list that failed to load; the one row
    // that says so is no entry, and the list takes no choice while it shows.
    SetEnabled(list, !rows.MatchesNothing());
}

void EditorForm::Refilter(Control list) {
    const int chosen = PositionOfRow(list, view_.ItemIndex(list));
    ShowRows(list);
    const int row = rows_[Side(list)].RowOfPosition(chosen);
    if (row >= 0) view_.SetItemIndex(list, row);
}

void EditorForm::Unnarrow(Control list) {
    if (list == Control::ListBox1) {
        types_.ChooseAll();
        view_.SetChoices(Control::TypeChoice, types_.Entries(texts_), types_.Chosen());
    } else {
        fit_.SetOnlyFitting(false);
        view_.SetChecked(Control::OnlyAllowedBox, false);
    }
    NarrowLists();
}

// Selects the entry at `position`, first ending the type choice or the check
// box and clearing the list's filter where they hide that entry, so that the
// player sees what is chosen.
void EditorForm::SelectPosition(Control list, std::int32_t position) {
    int row = rows_[Side(list)].RowOfPosition(position);
    if (row < 0 && position >= 0 && !rows_[Side(list)].Keeps(static_cast<std::size_t>(position))) {
        Unnarrow(list);
        ShowRows(list);
        row = rows_[Side(list)].RowOfPosition(position);
    }
    if (row < 0) {
        filter_[Side(list)].clear();
        view_.SetText(FilterOf(list), "");
        ShowRows(list);
        row = rows_[Side(list)].RowOfPosition(position);
    }
    if (row >= 0) view_.SetItemIndex(list, row);
}

void EditorForm::ShowSaveName() {
    if (!session_) return;
    const std::string& path = session_->SavePath();
    std::string name = path.substr(path.find_last_of("/\\") + 1);
    if (state_ != FormState::Finished && session_->HasUnsavedEdits()) name += texts_.unsavedMark;
    view_.SetText(Control::SaveName, name);
}

void EditorForm::ShowSlotHints() {
    auto shown = [this](const std::string* entry, std::int32_t number) {
        return entry ? *entry : platform::FormatMessage(texts_.beyondList, number);
    };
    std::vector<std::string> hints;
    hints.reserve(savefile::kSlotCount);
    for (int slot = 1; slot <= savefile::kSlotCount; ++slot) {
        const session::SlotView v = session_->Slot(slot);
        std::string hint = shown(v.itemEntry, v.item) + "\n" + shown(v.modifierEntry, v.modifier);
        if (catalog::HasForeignModifier(session_->Catalog(), v.item, v.modifier)) {
            hint.append("\n").append(texts_.notAllowed);
        }
        hints.push_back(std::move(hint));
    }
    view_.SetToolTips(Control::ListBox2, hints);
}

void EditorForm::FormCreate() {
    SetEnabled(Control::Button2, false);
    SetEnabled(Control::Button3, false);
    view_.SetVisible(Control::ListBox3, false);
    view_.SetVisible(Control::ListBox2, false);
    view_.SetVisible(Control::ListBox1, false);
    view_.SetVisible(Control::Label4, false);
    // The filters belong to their lists.
    view_.SetVisible(Control::ItemFilter, false);
    view_.SetVisible(Control::ModifierFilter, false);
    for (Control c : {Control::TypeChoice, Control::OnlyAllowedBox, Control::FactsLine}) {
        view_.SetVisible(c, false);
    }
    state_ = FormState::Waiting;
}

void EditorForm::Start(const std::optional<std::string>& save) {
    if (save) {
        LoadGiven(*save);
    } else if (!gameFolder_) {
        EnsureGameFolder();
    }
}

void EditorForm::LoadGiven(const std::string& path) {
    if (!IsEnabled(Control::Button1)) return;
    Guarded([&] {
        if (EnsureGameFolder()) LoadFile(path);
    });
}

bool EditorForm::EnsureGameFolder() {
    if (gameFolder_) return true;
    const std::optional<std::string> chosen =
        view_.ChooseFolder(std::string(texts_.chooseGameFolder));
    if (!chosen) return false;
    if (!catalog::HoldsModules(*chosen)) {
        view_.ShowError(title_, platform::FormatMessage(texts_.notAGameFolder, *chosen));
        return false;
    }
    gameFolder_ = *chosen;
    if (remembered_) remembered_->RememberGameFolder(*chosen);
    return true;
}

void EditorForm::Button1Click() {
    if (IsEnabled(Control::Button1)) Guarded([this] { Load(); });
}

bool EditorForm::TakesDrops() const { return IsEnabled(Control::Button1); }

bool EditorForm::DropWouldLoad(std::string_view path) const {
    // Only a save, and only where the load button could be pressed.
    return TakesDrops() && path.size() >= 4 &&
           StartsWithFolded(path.substr(path.size() - 4), ".sav");
}

void EditorForm::FileDropped(const std::string& path) {
    if (DropWouldLoad(path)) LoadGiven(path);
}

void EditorForm::Load() {
    // A cancelled question or dialog ends the command with nothing changed.
    if (!EnsureGameFolder()) return;
    const std::optional<std::string> chosen =
        view_.ChooseFile(std::string(texts_.saveFilesFilter), kSaveFilePattern,
                         remembered_ ? remembered_->Folders().saveFolder : std::string());
    if (chosen) LoadFile(*chosen);
}

void EditorForm::LoadFile(const std::string& chosen) {
    // Nothing may start a second load, or any other command, while this one
    // runs; a save that stays loaded takes its commands again after a
    // failure.
    const bool couldModify = IsEnabled(Control::Button2);
    const bool couldSave = IsEnabled(Control::Button3);
    for (Control button : {Control::Button1, Control::Button2, Control::Button3}) {
        SetEnabled(button, false);
    }
    const FormState before = state_;
    // "loading.." stands while the load runs; the window takes the loading
    // state once the save's bytes are read.
    view_.SetVisible(Control::Label4, true);
    bool saveRead = false;
    const OnFailure brokenOff([&] {
        loading_ = false;
        SetEnabled(Control::Button1, true);
        SetEnabled(Control::Button2, couldModify);
        SetEnabled(Control::Button3, couldSave);
        if (session_) {
            // A save stays loaded (its save was refused); it is still edited.
            view_.SetVisible(Control::Label4, false);
            state_ = before;
        } else if (saveRead) {
            state_ = FormState::BrokenOff;
        } else {
            // Ended before the save was read: the window is as it was.
            view_.SetVisible(Control::Label4, before == FormState::BrokenOff);
        }
    });

    // Read whole before the window changes, away from the window's thread so
    // that it goes on painting and moving: a load that fails leaves the save
    // that was loaded as it was.
    std::optional<session::SaveSession> loaded;
    std::vector<std::size_t> itemWidths;
    std::vector<std::size_t> modifierWidths;
    loading_ = true;
    view_.RunInBackground([&, gameFolder = *gameFolder_](const View::ToWindow& toWindow) {
        loaded.emplace(
            session::SaveSession::Open(gameFolder, chosen, session::MissingSave::NoBlock, [&] {
                toWindow([&] {
                    saveRead = true;
                    state_ = FormState::Loading;
                    view_.PaintNow();
                });
            }));
        itemWidths = FilteredRows::WidthsOf(loaded->Catalog().items);
        modifierWidths = FilteredRows::WidthsOf(loaded->Catalog().modifiers);
    });
    loading_ = false;
    session_.emplace(std::move(*loaded));
    steps_.Clear();
    if (remembered_) remembered_->RememberSaveFolder(catalog::FolderPartOf(session_->SavePath()));
    rows_[Side(Control::ListBox1)].SetList(session_->Catalog().items, std::move(itemWidths));
    rows_[Side(Control::ListBox3)].SetList(session_->Catalog().modifiers,
                                           std::move(modifierWidths));
    types_.SetItems(session_->Catalog().itemFacts);
    fit_.SetCatalog(session_->Catalog());
    fit_.SetItem(-1);
    NarrowLists();
    view_.SetChoices(Control::TypeChoice, types_.Entries(texts_), types_.Chosen());
    view_.SetChecked(Control::OnlyAllowedBox, fit_.OnlyFitting());

    ShowRows(Control::ListBox1);
    ShowRows(Control::ListBox3);
    view_.SetEntries(Control::ListBox2, SlotNumberTexts());
    ShowSlotHints();
    view_.SetVisible(Control::ListBox2, true);
    view_.SetVisible(Control::ListBox1, true);
    view_.SetVisible(Control::ListBox3, true);
    view_.SetVisible(Control::ItemFilter, true);
    view_.SetVisible(Control::ModifierFilter, true);
    for (Control c : {Control::TypeChoice, Control::OnlyAllowedBox, Control::FactsLine}) {
        view_.SetVisible(c, true);
    }
    SetEnabled(Control::Button2, true);
    SetEnabled(Control::Button3, true);
    SetEnabled(Control::Button1, false);
    view_.SetVisible(Control::Label4, false);
    view_.SetItemIndex(Control::ListBox1, 0);
    view_.SetItemIndex(Control::ListBox3, 0);
    ItemHighlighted();
    // The fields showed a slot of the save before, if any.
    for (Control edit : {Control::Edit1, Control::Edit2, Control::Edit3}) view_.SetText(edit, "");
    state_ = FormState::Loaded;
    ShowSaveName();
    // Arrows and typed numbers choose a slot at once.
    view_.SetFocus(Control::ListBox2);
}

void EditorForm::ListBox2Click() {
    if (session_) Guarded([this] { ShowSlot(); });
}

void EditorForm::ShowSlot() {
    const int k = view_.ItemIndex(Control::ListBox2);
    view_.SetText(Control::Edit1, EntryText(Control::ListBox2, k));
    // Cleared first, so that a lookup that fails leaves no other slot's item
    // or modifier beside this slot's number.
    view_.SetText(Control::Edit2, "");
    view_.SetText(Control::Edit3, "");
    const session::SlotView slot = session_->Slot(k + 1);
    // The lists move to what the slot holds, so that modify, pressed now,
    // changes nothing the player did not choose; a list that does not hold
    // the slot's number highlights nothing, so that no other entry takes its
    // place unasked.
    if (slot.itemEntry) {
        view_.SetText(Control::Edit2, *slot.itemEntry);
        SelectPosition(Control::ListBox1, slot.item);
    } else {
        view_.SetItemIndex(Control::ListBox1, -1);
    }
    // Before the modifier: which modifiers the list shows follows the item.
    ItemHighlighted();
    if (slot.modifierEntry) {
        view_.SetText(Control::Edit3, *slot.modifierEntry);
        SelectPosition(Control::ListBox3, slot.modifier);
    } else {
        view_.SetItemIndex(Control::ListBox3, -1);
    }
    ShowFacts();
    if (!slot.itemEntry) throw platform::ListIndexOutOfBounds(slot.item);
    if (!slot.modifierEntry) throw platform::ListIndexOutOfBounds(slot.modifier);
}

void EditorForm::Button2Click() {
    if (IsEnabled(Control::Button2) && session_) Guarded([this] { ModifySlot(); });
}

void EditorForm::ModifySlot() {
    std::string slotText;
    std::string itemText;
    std::string modifierText;
    const int k = view_.ItemIndex(Control::ListBox2);
    if (k >= 0) slotText = EntryText(Control::ListBox2, k);
    const int item = PositionOfRow(Control::ListBox1, view_.ItemIndex(Control::ListBox1));
    const int modifier = PositionOfRow(Control::ListBox3, view_.ItemIndex(Control::ListBox3));
    if (item >= 0 || modifier >= 0) {
        const int slot = platform::StrToInt(slotText);
        // A slot whose item the list does not hold keeps it only when the
        // player says which item is meant.
        if (item < 0 && !session_->Slot(slot).itemEntry) {
            throw platform::Error(std::string(texts_.noItemChosen));
        }
        const session::SlotView before = session_->Slot(slot);
        session_->Assign(slot, item >= 0 ? std::optional<std::int32_t>(item) : std::nullopt,
                         modifier >= 0 ? std::optional<std::int32_t>(modifier) : std::nullopt);
        // What the slot holds now, also what no highlighted row shows.
        const session::SlotView now = session_->Slot(slot);
        // A modify that changed nothing is no step: taking it back would
        // seem to do nothing.
        if (now.item != before.item || now.modifier != before.modifier) {
            steps_.Add({slot, {before.item, before.modifier}, {now.item, now.modifier}});
        }
        if (now.itemEntry) itemText = *now.itemEntry;
        if (now.modifierEntry) modifierText = *now.modifierEntry;
    }
    view_.SetText(Control::Edit1, slotText);
    view_.SetText(Control::Edit2, itemText);
    view_.SetText(Control::Edit3, modifierText);
    ShowSlotHints();
    ShowSaveName();
}

void EditorForm::Button3Click() {
    if (IsEnabled(Control::Button3) && session_) Guarded([this] { Save(); });
}

void EditorForm::Save() {
    SetEnabled(Control::Button2, false);
    SetEnabled(Control::Button3, false);
    const OnFailure mayRetry([&] {
        // The file is as it was and the edits are kept: the player may try
        // again, or load the version that another program wrote.
        SetEnabled(Control::Button2, true);
        SetEnabled(Control::Button3, true);
        if (session_->ChangedOnDisk()) SetEnabled(Control::Button1, true);
    });
    session_->Store();
    SetEnabled(Control::Button1, false);
    session_->ReleaseImage();
    state_ = FormState::Finished;
    ShowSaveName();
    view_.ShowMessage(title_, std::string(texts_.saved));
}

// Only while modify may be pressed: not before the load, nor during a save,
// nor after one, which ends the run with its steps.
bool EditorForm::MayModify() const {
    return state_ == FormState::Loaded && !loading_ && session_ && IsEnabled(Control::Button2);
}

void EditorForm::Undo() {
    if (!MayModify()) return;
    Guarded([this] {
        if (const std::optional<EditStep> step = steps_.Undo()) GiveSlot(step->slot, step->before);
    });
}

void EditorForm::Redo() {
    if (!MayModify()) return;
    Guarded([this] {
        if (const std::optional<EditStep> step = steps_.Redo()) GiveSlot(step->slot, step->after);
    });
}

void EditorForm::GiveSlot(int slot, savefile::SlotNumbers numbers) {
    session_->SetNumbers(slot, numbers);
    ShowSlotHints();
    ShowSaveName();
    view_.SetItemIndex(Control::ListBox2, slot - 1);
    ShowSlot();
}

void EditorForm::FilterChanged(Control filter, const std::string& text) {
    const Control list = ListOf(filter);
    if (filter_[Side(list)] == text) return;
    // The highlighted entry stays highlighted while the filter shows it.
    filter_[Side(list)] = text;
    Refilter(list);
    if (session_) ItemHighlighted();
}

void EditorForm::FilterEscape(Control filter) {
    view_.SetText(filter, "");
    FilterChanged(filter, "");
}

void EditorForm::FilterDown(Control filter) {
    const Control list = ListOf(filter);
    if (rows_[Side(list)].Positions().empty()) return;
    if (view_.ItemIndex(list) < 0) view_.SetItemIndex(list, 0);
    if (session_) ItemHighlighted();
    view_.SetFocus(list);
}

void EditorForm::ListTyped(Control list, std::string_view character) {
    if (!session_ || character.empty()) return;
    const std::string& prefix = typed_.Add(static_cast<int>(list), character, clock_());
    const catalog::EntryList& entries = EntriesOf(list);
    const std::size_t count =
        list == Control::ListBox2 ? entries.size() : rows_[Side(list)].Positions().size();
    for (std::size_t row = 0; row < count; ++row) {
        const int position = PositionOfRow(list, static_cast<int>(row));
        if (!StartsWithFolded(entries[static_cast<std::size_t>(position)], prefix)) continue;
        view_.SetItemIndex(list, static_cast<int>(row));
        if (list == Control::ListBox2) {
            ListBox2Click();
        } else {
            ItemHighlighted();
        }
        return;
    }
}

void EditorForm::ItemHighlighted() {
    if (fit_.SetItem(PositionOfRow(Control::ListBox1, view_.ItemIndex(Control::ListBox1)))) {
        // Only the rows on screen are asked again whether they are grey.
        if (fit_.OnlyFitting()) {
            Refilter(Control::ListBox3);
        } else {
            view_.RepaintRows(Control::ListBox3);
        }
    }
    ShowFacts();
}

void EditorForm::ShowFacts() {
    const int item = PositionOfRow(Control::ListBox1, view_.ItemIndex(Control::ListBox1));
    const int modifier = PositionOfRow(Control::ListBox3, view_.ItemIndex(Control::ListBox3));
    view_.SetText(
        Control::FactsLine,
        item < 0 ? std::string()
                 : FactsLine(session_->Catalog(), item,
                             modifier < 0 ? std::nullopt : std::optional<std::int64_t>(modifier),
                             texts_));
}

void EditorForm::ListBox1Click() {
    if (session_) ItemHighlighted();
}

void EditorForm::ListBox3Click() {
    if (session_) ShowFacts();
}

void EditorForm::TypeChosen(int choice) {
    if (!session_ || !types_.Choose(choice)) return;
    NarrowLists();
    Refilter(Control::ListBox1);
    ItemHighlighted();
}

void EditorForm::OnlyAllowedClicked(bool checked) {
    fit_.SetOnlyFitting(checked);
    NarrowLists();
    if (!session_) return;
    Refilter(Control::ListBox3);
    ShowFacts();
}

void EditorForm::ListEnter(Control list) {
    if (list == Control::ListBox1 || list == Control::ListBox3) Button2Click();
}

bool EditorForm::CloseQuery() {
    if (loading_) {
        closeAfterLoad_ = true;
        return false;
    }
    if (!session_ || state_ == FormState::Finished || !session_->HasUnsavedEdits()) return true;
    switch (view_.AskBeforeClose(title_, std::string(texts_.closeQuestion),
                                 std::string(texts_.closeSave), std::string(texts_.closeDontSave),
                                 std::string(texts_.closeCancel))) {
        case CloseAnswer::DontSave:
            return true;
        case CloseAnswer::Cancel:
            return false;
        case CloseAnswer::Save:
            break;
    }
    if (!IsEnabled(Control::Button3)) return false;
    Button3Click();
    return state_ == FormState::Finished;
}

}  // namespace form
