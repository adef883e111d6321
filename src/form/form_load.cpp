// The load's steps: the save given on the command line or dropped, the game's
// folder asked for where it is not known, the file dialog, the save and its
// catalog read away from the window's thread, and what the window shows once
// they are in.
#include <utility>

#include "catalog/entry_filter.h"
#include "catalog/folder_locations.h"
#include "catalog/game_folder.h"
#include "form/editor_form.h"
#include "form/on_failure.h"
#include "platform/messages.h"

namespace form {
namespace {

constexpr char kSaveFilePattern[] = "*.sav";

}  // namespace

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
        if (EnsureGameFolder() && MayLoadOver()) LoadFile(path);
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
    const std::optional<std::string> chosen = view_.ChooseFile(
        {.filterDescription = std::string(texts_.saveFilesFilter),
         .filterPattern = kSaveFilePattern,
         .startFolder = remembered_ ? remembered_->Folders().saveFolder : std::string()});
    if (chosen && MayLoadOver()) LoadFile(*chosen);
}

// Asked as closing asks; saving ends the run, as every save does, so the
// other save is not loaded then.
bool EditorForm::MayLoadOver() {
    if (!session_ || state_ == FormState::Finished || !session_->HasUnsavedEdits()) return true;
    const CloseAnswer answer = AskAboutEdits(texts_.reloadQuestion);
    if (answer == CloseAnswer::Save && IsEnabled(Control::Button3)) Save();
    return answer == CloseAnswer::DontSave;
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
    FilteredRows::Prepared items;
    FilteredRows::Prepared modifiers;
    bool moduleChanged = false;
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
        items = FilteredRows::Prepare(loaded->Catalog().items);
        modifiers = FilteredRows::Prepare(loaded->Catalog().modifiers);
        moduleChanged = loaded->ModuleChangedSinceWritten().value_or(false);
    });
    loading_ = false;
    ShowLoaded(std::move(*loaded), std::move(items), std::move(modifiers));
    // Its numbers may name other items now: the player is told before any edit.
    if (moduleChanged) view_.ShowMessage(title_, std::string(texts_.moduleChanged));
}

// The load's last step, on the window's thread: the save read whole and its
// catalog take the window's lists and fields.
void EditorForm::ShowLoaded(session::SaveSession loaded, FilteredRows::Prepared items,
                            FilteredRows::Prepared modifiers) {
    session_.emplace(std::move(loaded));
    steps_.Clear();
    if (remembered_) remembered_->RememberSaveFolder(catalog::FolderPartOf(session_->SavePath()));
    lists_.Show(session_->Catalog(), std::move(items), std::move(modifiers));
    slotRows_.Show(*session_, texts_);
    // Their rows are new: set, not repainted and measured a second time.
    view_.SetRows(Control::ListBox2, slotRows_);
    ShowSlotTips();
    view_.SetVisible(Control::ListBox2, true);
    view_.SetVisible(Control::ListBox1, true);
    view_.SetVisible(Control::ListBox3, true);
    for (Control c : kShownWithTheLists) view_.SetVisible(c, true);
    SetEnabled(Control::Button2, true);
    SetEnabled(Control::Button3, true);
    SetEnabled(Control::Button1, false);
    view_.SetVisible(Control::Label4, false);
    lists_.Highlight(Control::ListBox1, 0);
    lists_.Highlight(Control::ListBox3, 0);
    ItemHighlighted();
    // The fields showed a slot of the save before, if any.
    for (Control edit : {Control::Edit1, Control::Edit2, Control::Edit3}) view_.SetText(edit, "");
    state_ = FormState::Loaded;
    ShowSaveName();
    // Arrows and typed numbers choose a slot at once.
    view_.SetFocus(Control::ListBox2);
}

}  // namespace form
