#pragma once

#include <optional>
#include <string>

namespace form {

// What the file-open dialog shows: its one filter, and the folder it starts
// in (the system's choice when empty).
struct FileChoice {
    std::string filterDescription;
    std::string filterPattern;
    std::string startFolder;
};

// The player's answer when the window is closed with edits not yet saved.
enum class CloseAnswer { Save, DontSave, Cancel };

// The question asked then: its caption, its text, and a text for each of
// its three buttons.
struct CloseQuestion {
    std::string caption;
    std::string text;
    std::string save;
    std::string dontSave;
    std::string cancel;
};

// The window's modal dialogs, as the form asks for them. Texts are UTF-8;
// each returns once the user has answered.
class Dialogs {
  public:
    virtual ~Dialogs() = default;

    // The chosen file's full path, or nothing when the user cancels.
    virtual std::optional<std::string> ChooseFile(const FileChoice& choice) = 0;
    // The system's folder chooser, captioned `caption`; the chosen folder's
    // full path, or nothing when the user cancels.
    virtual std::optional<std::string> ChooseFolder(const std::string& caption) = 0;
    // The message dialog (no icon) and the error display (stop icon), each
    // with one OK button.
    virtual void ShowMessage(const std::string& caption, const std::string& text) = 0;
    virtual void ShowError(const std::string& caption, const std::string& text) = 0;
    // The question with three buttons, asked before the window closes.
    virtual CloseAnswer AskBeforeClose(const CloseQuestion& question) = 0;
};

}  // namespace form
