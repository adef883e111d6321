#include <functional>
#include <optional>
#include <string>

#include "platform/native_file.h"
#include "win32/background_work.h"
#include "win32/unit1.h"
#include "win32/window_support.h"
#include "win32/windows_controls.h"

// What the form asks of the window that is not the lists': the controls'
// state and texts, the dialogs, painting and the background work.
namespace win32 {
namespace {

using form::Control;
using namespace unit1;

}  // namespace

void TForm1::SetEnabled(Control control, bool enabled) {
    EnableWindow(Window(control), enabled ? TRUE : FALSE);
    // Whether a drop would load follows the controls; refused, a dragged
    // file shows no drop cursor over the window. Changed only when it
    // changes: each change of the window's style is a round trip to the
    // system (Wine's server), and this runs at every filter keystroke.
    const bool takes = form_.TakesDrops();
    const bool took = (GetWindowLongPtrW(window_, GWL_EXSTYLE) & WS_EX_ACCEPTFILES) != 0;
    if (takes != took) DragAcceptFiles(window_, takes ? TRUE : FALSE);
}

void TForm1::SetVisible(Control control, bool visible) {
    // A control not yet made is hidden already.
    if (!visible && !IsMade(control)) return;
    if (!visible) {
        ShowWindow(Window(control), SW_HIDE);
        return;
    }
    HWND shown = Window(control);
    if ((GetWindowLongPtrW(shown, GWL_STYLE) & WS_VISIBLE) != 0) return;
    // Its frame and background are drawn with the rest of it at the next
    // paint, not at once and again: under Wine, each is a few round trips.
    SetWindowPos(
        shown, nullptr, 0, 0, 0, 0,
        SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_DEFERERASE);
    SkipFramelessFramePaint(shown);
}

void TForm1::SetText(Control control, const std::string& text) {
    // A control not made yet shows no text already.
    if (text.empty() && !IsMade(control)) return;
    const std::wstring wide = platform::Wide(text);
    if (WindowText(Window(control)) != wide) SetWindowTextW(Window(control), wide.c_str());
}

void TForm1::SetFocus(Control control) { ::SetFocus(Window(control)); }

void TForm1::SetChoices(Control choice, const std::vector<std::string>& choices, int chosen) {
    HWND box = Window(choice);
    // A few entries: one message each costs nothing here.
    SendMessageW(box, CB_RESETCONTENT, 0, 0);
    for (const std::string& entry : choices)
        SendMessageW(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(platform::Wide(entry).c_str()));
    // Tells no one; -1 chooses none.
    SendMessageW(box, CB_SETCURSEL, static_cast<WPARAM>(chosen), 0);
    FitChoiceWidth(choice);
}

void TForm1::SetChecked(Control check, bool checked) {
    // Tells no one, unlike a click.
    SendMessageW(Window(check), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

std::optional<std::string> TForm1::ChooseFile(const form::FileChoice& choice) {
    OpenDialog1.FilterDescription = choice.filterDescription;
    OpenDialog1.FilterPattern = choice.filterPattern;
    OpenDialog1.InitialDir = choice.startFolder;
    if (!OpenDialog1.Execute(window_)) return std::nullopt;
    return OpenDialog1.FileName;
}

std::optional<std::string> TForm1::ChooseFolder(const std::string& caption) {
    return FolderDialog(window_, caption);
}

void TForm1::ShowMessage(const std::string& caption, const std::string& text) {
    MessageDialog(window_, caption, text);
}

void TForm1::ShowError(const std::string& caption, const std::string& text) {
    ErrorBox(window_, caption, text);
}

form::CloseAnswer TForm1::AskBeforeClose(const form::CloseQuestion& question) {
    return CloseQuestion(window_, question.caption, question.text, question.save, question.dontSave,
                         question.cancel);
}

void TForm1::PaintNow() { UpdateWindow(Window(Control::Label4)); }

void TForm1::RunInBackground(const std::function<void(const ToWindow&)>& work) {
    win32::RunInBackground(window_, work);
}

// Posted: the window is not destroyed inside the handler that asks.
void TForm1::Close() { PostMessageW(window_, WM_CLOSE, 0, 0); }

}  // namespace win32
