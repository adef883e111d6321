#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "form/view.h"
#include "platform/windows_api.h"

namespace win32 {

// A modal message box as the window shows it. The window holds its boxes as
// such functions so that tests can take their place and no modal window opens.
// Texts are UTF-8.
using MessageBoxFunction =
    std::function<void(HWND owner, const std::string& caption, const std::string& text)>;

// The system's message box with one OK button, which answers Enter and Esc:
// the error display with the stop icon, the message dialog without an icon.
void ShowErrorBox(HWND owner, const std::string& caption, const std::string& text);
void ShowMessageDialog(HWND owner, const std::string& caption, const std::string& text);

// The modal question with three buttons (save, don't save, cancel), asked
// before the window closes with edits not yet saved. Texts are UTF-8.
using CloseQuestionFunction = std::function<form::CloseAnswer(
    HWND owner, const std::string& caption, const std::string& text, const std::string& save,
    const std::string& dontSave, const std::string& cancel)>;

// The menu that pops up at a point of the screen, its entries greyed where
// they do nothing; the entry chosen, -1 for none.
using MenuFunction =
    std::function<int(HWND owner, POINT at, const std::vector<form::MenuEntry>& entries)>;
int PopUpMenu(HWND owner, POINT at, const std::vector<form::MenuEntry>& entries);

// The system's task dialog with the three texts on its buttons; where the
// system has none (no current common controls), a message box with Yes, No
// and Cancel in the system's own language. Esc and closing it cancel.
form::CloseAnswer AskCloseQuestion(HWND owner, const std::string& caption, const std::string& text,
                                   const std::string& save, const std::string& dontSave,
                                   const std::string& cancel);

// The file-open dialog of the window: one filter, one file, and the name of
// the file last chosen. Showing it goes through `Choose`, so that tests can
// answer in place of a user.
class TOpenDialog {
  public:
    // Shows a modal dialog with the filter (description and pattern, each
    // ended by a NUL, as the system takes them), starting in `initialDir`
    // (the system's choice when empty), and returns the chosen file's path in
    // UTF-8, or nothing when the user cancels.
    using Chooser = std::function<std::optional<std::string>(HWND owner, const std::wstring& filter,
                                                             const std::wstring& initialDir)>;

    TOpenDialog();

    // True when a file was chosen; it is then the `FileName`. A cancel leaves
    // `FileName` as it was, empty before the first choice.
    bool Execute(HWND owner);

    std::string FilterDescription;
    std::string FilterPattern;
    std::string InitialDir;
    std::string FileName;
    Chooser Choose;
};

// The system's dialog. A typed name of a file that does not exist is accepted
// and no extension is added; nothing else is set (no title).
std::optional<std::string> ChooseFileToOpen(HWND owner, const std::wstring& filter,
                                            const std::wstring& initialDir);

// The system's folder picker (the shell's file dialog choosing folders),
// captioned `caption` (UTF-8); the chosen folder's path in UTF-8, or nothing
// when the user cancels. Needs COM, which the program entry starts.
using FolderChooser =
    std::function<std::optional<std::string>(HWND owner, const std::string& caption)>;
std::optional<std::string> ChooseFolderToOpen(HWND owner, const std::string& caption);

}  // namespace win32
