#include "form/editor_form.h"

#include <utility>

#include "form/on_failure.h"
#include "platform/error.h"
#include "platform/int_text.h"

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

EditorForm::EditorForm(View& view, std::string gameFolder, std::string title,
                       platform::WindowLanguage language)
    : view_(view),
      gameFolder_(std::move(gameFolder)),
      title_(std::move(title)),
      texts_(platform::WindowTextsIn(language)) {
    // Every button starts enabled, as the controls are made.
    enabled_.fill(true);
}

bool EditorForm::IsEnabled(Control control) const { return enabled_[IndexOf(control)]; }

void EditorForm::SetEnabled(Control control, bool enabled) {
    enabled_[IndexOf(control)] = enabled;
    view_.SetEnabled(control, enabled);
}

void EditorForm::Guarded(void (EditorForm::*body)()) {
    try {
        (this->*body)();
    } catch (const platform::Error& error) {
        view_.ShowError(title_, ErrorDisplayText(error.Message()));
    }
}

std::string EditorForm::EntryText(Control list, int row) const {
    const std::vector<std::string>* entries = &SlotNumberTexts();
    if (list != Control::ListBox2) {
        if (!session_) throw platform::ListIndexOutOfBounds(row);
        entries =
            list == Control::ListBox1 ? &session_->Catalog().items : &session_->Catalog().modifiers;
    }
    if (row < 0 || static_cast<std::size_t>(row) >= entries->size()) {
        throw platform::ListIndexOutOfBounds(row);
    }
    return (*entries)[static_cast<std::size_t>(row)];
}

void EditorForm::FormCreate() {
    SetEnabled(Control::Button2, false);
    SetEnabled(Control::Button3, false);
    view_.SetVisible(Control::ListBox3, false);
    view_.SetVisible(Control::ListBox2, false);
    view_.SetVisible(Control::ListBox1, false);
    view_.SetVisible(Control::Label4, false);
    state_ = FormState::Waiting;
}

void EditorForm::Button1Click() {
    if (IsEnabled(Control::Button1)) Guarded(&EditorForm::Load);
}

void EditorForm::Load() {
    // A cancelled dialog ends the command with nothing changed.
    const std::optional<std::string> chosen =
        view_.ChooseFile(std::string(texts_.saveFilesFilter), kSaveFilePattern);
    if (!chosen) return;
    // Nothing may start a second load in the middle of this one.
    SetEnabled(Control::Button1, false);
    const FormState before = state_;
    bool labelShown = false;
    const OnFailure brokenOff([&] {
        SetEnabled(Control::Button1, true);
        if (session_) {
            // A save stays loaded (its save was refused); it is still edited.
            view_.SetVisible(Control::Label4, false);
            state_ = before;
        } else if (labelShown) {
            state_ = FormState::BrokenOff;
        }
    });

    // Read whole before the window changes: a load that fails leaves the
    // save that was loaded as it was.
    session::SaveSession loaded =
        session::SaveSession::Open(gameFolder_, *chosen, session::MissingSave::NoBlock, [&] {
            view_.SetVisible(Control::Label4, true);
            labelShown = true;
            state_ = FormState::Loading;
            // The rest of the load does not return to the event loop.
            view_.PaintNow();
        });
    session_.emplace(std::move(loaded));

    view_.SetEntries(Control::ListBox1, session_->Catalog().items);
    view_.SetEntries(Control::ListBox3, session_->Catalog().modifiers);
    view_.SetEntries(Control::ListBox2, SlotNumberTexts());
    view_.SetVisible(Control::ListBox2, true);
    view_.SetVisible(Control::ListBox1, true);
    view_.SetVisible(Control::ListBox3, true);
    SetEnabled(Control::Button2, true);
    SetEnabled(Control::Button3, true);
    SetEnabled(Control::Button1, false);
    view_.SetVisible(Control::Label4, false);
    view_.SetItemIndex(Control::ListBox1, 0);
    view_.SetItemIndex(Control::ListBox3, 0);
    // The fields showed a slot of the save before, if any.
    for (Control edit : {Control::Edit1, Control::Edit2, Control::Edit3}) view_.SetText(edit, "");
    state_ = FormState::Loaded;
}

void EditorForm::ListBox2Click() {
    if (session_) Guarded(&EditorForm::ShowSlot);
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
    // changes nothing the player did not choose.
    if (!slot.itemEntry) throw platform::ListIndexOutOfBounds(slot.item);
    view_.SetText(Control::Edit2, *slot.itemEntry);
    view_.SetItemIndex(Control::ListBox1, slot.item);
    if (!slot.modifierEntry) throw platform::ListIndexOutOfBounds(slot.modifier);
    view_.SetText(Control::Edit3, *slot.modifierEntry);
    view_.SetItemIndex(Control::ListBox3, slot.modifier);
}

void EditorForm::Button2Click() {
    if (IsEnabled(Control::Button2) && session_) Guarded(&EditorForm::ModifySlot);
}

void EditorForm::ModifySlot() {
    std::string slotText;
    std::string itemText;
    std::string modifierText;
    const int k = view_.ItemIndex(Control::ListBox2);
    if (k >= 0) slotText = EntryText(Control::ListBox2, k);
    const int item = view_.ItemIndex(Control::ListBox1);
    const int modifier = view_.ItemIndex(Control::ListBox3);
    if (item >= 0 || modifier >= 0) {
        const int slot = platform::StrToInt(slotText);
        if (item >= 0) itemText = EntryText(Control::ListBox1, item);
        if (modifier >= 0) modifierText = EntryText(Control::ListBox3, modifier);
        session_->Assign(slot, item >= 0 ? std::optional<std::int32_t>(item) : std::nullopt,
                         modifier >= 0 ? std::optional<std::int32_t>(modifier) : std::nullopt);
    }
    view_.SetText(Control::Edit1, slotText);
    view_.SetText(Control::Edit2, itemText);
    view_.SetText(Control::Edit3, modifierText);
}

void EditorForm::Button3Click() {
    if (IsEnabled(Control::Button3) && session_) Guarded(&EditorForm::Save);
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
    view_.ShowMessage(title_, std::string(texts_.saved));
}

}  // namespace form
