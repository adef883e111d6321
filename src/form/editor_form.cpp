// The window's handlers but the load's: the slot shown and modified, undo and
// redo, the filters, type choice and check box passed to the lists, the typed
// prefix, the facts line, saving and closing. The load is in form_load.cpp.
#include "form/editor_form.h"

#include <utility>

#include "catalog/entry_filter.h"
#include "catalog/modifier_names.h"
#include "form/facts_line.h"
#include "form/failure_text.h"
#include "form/on_failure.h"
#include "platform/backups.h"
#include "platform/error.h"
#include "platform/int_text.h"
#include "platform/messages.h"

namespace form {
namespace {

std::size_t IndexOf(Control control) { return static_cast<std::size_t>(control); }

}  // namespace

const std::vector<std::string>& EditorForm::SlotNumberTexts() {
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> t;
        for (int slot = 1; slot <= savefile::kSlotCount; ++slot) t.push_back(std::to_string(slot));
        return t;
    }();
    return texts;
}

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
      lists_(view, texts_, [this](Control list, bool enabled) { SetEnabled(list, enabled); }),
      clock_([] { return std::chrono::steady_clock::now(); }) {
    // Every button starts enabled, as the controls are made.
    enabled_.fill(true);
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

const catalog::EntryList& EditorForm::EntriesOf(Control list) const {
    static const catalog::EntryList none;
    if (list == Control::ListBox2) return SlotNumberTexts();
    if (!session_) return none;
    return list == Control::ListBox1 ? session_->Catalog().items : session_->Catalog().modifiers;
}

int EditorForm::PositionOfRow(Control list, int row) const {
    if (list == Control::ListBox2) return row;
    return lists_.PositionOfRow(list, row);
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

void EditorForm::ShowSaveName() {
    if (!session_) return;
    const std::string& path = session_->SavePath();
    std::string name = path.substr(path.find_last_of("/\\") + 1);
    if (state_ != FormState::Finished && session_->HasUnsavedEdits()) name += texts_.unsavedMark;
    view_.SetText(Control::SaveName, name);
}

void EditorForm::ShowSlotHints() {
    ShowSlotTips();
    ShowSlotRows();
}

void EditorForm::ShowSlotTips() {
    auto beyond = [this](std::int32_t number) {
        return platform::FormatMessage(texts_.beyondList, number);
    };
    std::vector<std::string> hints;
    hints.reserve(savefile::kSlotCount);
    for (int slot = 1; slot <= savefile::kSlotCount; ++slot) {
        const session::SlotView v = session_->Slot(slot);
        std::string hint =
            (v.itemEntry ? *v.itemEntry : beyond(v.item)) + "\n" +
            (v.modifierEntry ? catalog::ModifierEntryForItem(*v.modifierEntry, v.itemEntry)
                             : beyond(v.modifier));
        if (catalog::HasForeignModifier(session_->Catalog(), v.item, v.modifier)) {
            hint.append("\n").append(texts_.notAllowed);
        }
        hints.push_back(std::move(hint));
    }
    view_.SetToolTips(Control::ListBox2, hints);
}

void EditorForm::ShowSlotRows() {
    slotRows_.Show(*session_, texts_);
    view_.RepaintRows(Control::ListBox2);
}

void EditorForm::FormCreate() {
    SetEnabled(Control::Button2, false);
    SetEnabled(Control::Button3, false);
    view_.SetVisible(Control::ListBox3, false);
    view_.SetVisible(Control::ListBox2, false);
    view_.SetVisible(Control::ListBox1, false);
    view_.SetVisible(Control::Label4, false);
    // The filters and choices belong to their lists.
    for (Control c : kShownWithTheLists) view_.SetVisible(c, false);
    state_ = FormState::Waiting;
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
        lists_.SelectPosition(Control::ListBox1, slot.item);
    } else {
        lists_.Highlight(Control::ListBox1, -1);
    }
    // Before the modifier: which modifiers the list shows follows the item.
    ItemHighlighted();
    if (slot.modifierEntry) {
        view_.SetText(Control::Edit3,
                      catalog::ModifierEntryForItem(*slot.modifierEntry, slot.itemEntry));
        lists_.SelectPosition(Control::ListBox3, slot.modifier);
    } else {
        lists_.Highlight(Control::ListBox3, -1);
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
        if (now.modifierEntry) {
            modifierText = catalog::ModifierEntryForItem(*now.modifierEntry, now.itemEntry);
        }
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
    // The replacement gives the save's name a new file; its other names keep
    // the old one. Said with the save's message, the one time it lands.
    const bool otherNames = platform::HasOtherNames(session_->SavePath());
    const bool written = session_->Store() == session::Stored::Written;
    SetEnabled(Control::Button1, false);
    session_->ReleaseImage();
    state_ = FormState::Finished;
    ShowSaveName();
    ShowSlotRows();
    std::string message(texts_.saved);
    if (otherNames && written) message.append("\n").append(texts_.otherNamesKeepOld);
    view_.ShowMessage(title_, message);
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
    // The highlighted entry stays highlighted while the filter shows it.
    if (!lists_.SetFilter(ListOfFilter(filter), text)) return;
    if (session_) ItemHighlighted();
}

void EditorForm::FilterEscape(Control filter) {
    view_.SetText(filter, "");
    FilterChanged(filter, "");
}

void EditorForm::FilterDown(Control filter) {
    const Control list = ListOfFilter(filter);
    if (lists_.ShownCount(list) == 0) return;
    if (view_.ItemIndex(list) < 0) view_.SetItemIndex(list, 0);
    lists_.RememberHighlight(list);
    if (session_) ItemHighlighted();
    view_.SetFocus(list);
}

void EditorForm::ListTyped(Control list, std::string_view character) {
    if (!session_ || character.empty()) return;
    const std::string& prefix = typed_.Add(static_cast<int>(list), character, clock_());
    const catalog::EntryList& entries = EntriesOf(list);
    const std::size_t count = list == Control::ListBox2 ? entries.size() : lists_.ShownCount(list);
    for (std::size_t row = 0; row < count; ++row) {
        const int position = PositionOfRow(list, static_cast<int>(row));
        if (!StartsWithFolded(entries[static_cast<std::size_t>(position)], prefix)) continue;
        view_.SetItemIndex(list, static_cast<int>(row));
        if (list == Control::ListBox2) {
            ListBox2Click();
        } else {
            lists_.RememberHighlight(list);
            ItemHighlighted();
        }
        return;
    }
}

void EditorForm::ItemHighlighted() {
    lists_.FollowItem(PositionOfRow(Control::ListBox1, view_.ItemIndex(Control::ListBox1)));
    ShowFacts();
}

void EditorForm::ShowFacts() {
    const int item = PositionOfRow(Control::ListBox1, view_.ItemIndex(Control::ListBox1));
    const int modifier = PositionOfRow(Control::ListBox3, view_.ItemIndex(Control::ListBox3));
    // The empty slot's item holds nothing whose facts would matter.
    if (item == kEmptySlotItem) {
        view_.SetText(Control::FactsLine, std::string(texts_.emptySlot));
        return;
    }
    view_.SetText(
        Control::FactsLine,
        item < 0 ? std::string()
                 : FactsLine(session_->Catalog(), item,
                             modifier < 0 ? std::nullopt : std::optional<std::int64_t>(modifier),
                             texts_));
}

void EditorForm::ListBox1Click() {
    if (!session_) return;
    lists_.RememberHighlight(Control::ListBox1);
    ItemHighlighted();
}

void EditorForm::ListBox3Click() {
    if (!session_) return;
    lists_.RememberHighlight(Control::ListBox3);
    ShowFacts();
}

void EditorForm::TypeChosen(int choice) {
    if (!session_ || !lists_.ChooseType(choice)) return;
    ItemHighlighted();
}

void EditorForm::OnlyAllowedClicked(bool checked) {
    lists_.SetOnlyFitting(checked);
    if (!session_) return;
    lists_.Refilter(Control::ListBox3);
    ShowFacts();
}

void EditorForm::ListEnter(Control list) {
    if (list == Control::ListBox1 || list == Control::ListBox3) Button2Click();
}

void EditorForm::Run(Command command, std::optional<Control> focus, std::string_view text) {
    switch (command) {
        case Command::Undo:
            Undo();
            break;
        case Command::Redo:
            Redo();
            break;
        case Command::ClearFilter:
            FilterEscape(*focus);
            break;
        case Command::IntoList:
            FilterDown(*focus);
            break;
        case Command::Modify:
            ListEnter(*focus);
            break;
        case Command::TypeInList:
            ListTyped(*focus, text);
            break;
        case Command::None:
            break;
    }
}

bool EditorForm::CloseQuery() {
    if (loading_) {
        closeAfterLoad_ = true;
        return false;
    }
    if (!session_ || state_ == FormState::Finished || !session_->HasUnsavedEdits()) return true;
    switch (AskAboutEdits(texts_.closeQuestion)) {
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

CloseAnswer EditorForm::AskAboutEdits(std::string_view question) {
    return view_.AskBeforeClose({.caption = title_,
                                 .text = std::string(question),
                                 .save = std::string(texts_.closeSave),
                                 .dontSave = std::string(texts_.closeDontSave),
                                 .cancel = std::string(texts_.closeCancel)});
}

}  // namespace form
