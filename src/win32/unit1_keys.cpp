#include <cstddef>
#include <exception>
#include <optional>
#include <string>

#include "platform/native_file.h"
#include "win32/unit1.h"
#include "win32/window_support.h"
#include "win32/windows_controls.h"

// The keys that the window takes from its controls and before them: what
// the filters, the lists and the undo and redo shortcuts do.
namespace win32 {
namespace {

using form::Control;
using namespace unit1;

// The form's name of a virtual key.
form::Key KeyOf(WPARAM key) {
    switch (key) {
        case VK_ESCAPE:
            return form::Key::Escape;
        case VK_DOWN:
            return form::Key::Down;
        case VK_RETURN:
            return form::Key::Enter;
        case 'Z':
            return form::Key::Z;
        case 'Y':
            return form::Key::Y;
        default:
            return form::Key::Other;
    }
}

// The key that sends a character as well, Escape's and Enter's.
form::Key KeyOfCharacter(WPARAM character) {
    if (character == 27) return form::Key::Escape;
    return character == L'\r' ? form::Key::Enter : form::Key::Other;
}

// The modifiers held as the message being handled was sent.
form::KeyModifiers ModifiersHeld() {
    return {.control = GetKeyState(VK_CONTROL) < 0,
            .shift = GetKeyState(VK_SHIFT) < 0,
            .alt = GetKeyState(VK_MENU) < 0,
            .meta = GetKeyState(VK_LWIN) < 0 || GetKeyState(VK_RWIN) < 0};
}

// The filters', the lists' and Enter's own keys, which the control's
// WM_KEYDOWN runs.
bool IsControlsOwn(form::Command command) {
    return command == form::Command::ClearFilter || command == form::Command::IntoList ||
           command == form::Command::Modify;
}

}  // namespace

// A watched control runs ControlProc in place of its class's procedure,
// which it then calls; the window is found from the control's user data.
// Not a subclass of the common controls: that finds its data through a
// window property, which under Wine is a round trip to the server twice for
// every message, some 40 for each letter typed into a filter.
void TForm1::Watch(Control control) {
    HWND window = Window(control);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    ownProcs_[IndexOf(control)] = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TForm1::ControlProc)));
}

void TForm1::Unwatch(std::size_t control) noexcept {
    if (!ownProcs_[control]) return;
    SetWindowLongPtrW(controls_[control], GWLP_WNDPROC,
                      reinterpret_cast<LONG_PTR>(ownProcs_[control]));
    SetWindowLongPtrW(controls_[control], GWLP_USERDATA, 0);
    ownProcs_[control] = nullptr;
}

LRESULT TForm1::ControlDefault(HWND control, UINT message, WPARAM wParam, LPARAM lParam) const {
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        if (controls_[i] == control && ownProcs_[i]) {
            return CallWindowProcW(ownProcs_[i], control, message, wParam, lParam);
        }
    }
    return DefWindowProcW(control, message, wParam, lParam);
}

LRESULT CALLBACK TForm1::ControlProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<TForm1*>(GetWindowLongPtrW(control, GWLP_USERDATA));
    if (!self) return DefWindowProcW(control, message, wParam, lParam);
    try {
        return self->HandleControlMessage(control, message, wParam, lParam);
    } catch (...) {
        self->ShowLastResort(std::current_exception());
    }
    return 0;
}

std::optional<Control> TForm1::ControlOf(HWND window) const {
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        if (controls_[i] == window) return static_cast<Control>(i);
    }
    return std::nullopt;
}

LRESULT TForm1::HandleControlMessage(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
    const std::optional<Control> which = ControlOf(control);
    const bool inList =
        which == Control::ListBox1 || which == Control::ListBox2 || which == Control::ListBox3;
    const auto* key = reinterpret_cast<const MSG*>(lParam);
    switch (message) {
        case WM_GETDLGCODE:
            // Escape and Down are the filter's own, Enter the list's, not the
            // dialog keys of the window.
            if (key && key->message == WM_KEYDOWN &&
                IsControlsOwn(form::CommandForKey(which, {KeyOf(key->wParam), {}, {}}))) {
                return ControlDefault(control, message, wParam, lParam) | DLGC_WANTMESSAGE;
            }
            break;
        case WM_KEYDOWN:
            if (const form::Command command =
                    form::CommandForKey(which, {KeyOf(wParam), ModifiersHeld(), {}});
                IsControlsOwn(command)) {
                form_.Run(command, which);
                return 0;
            }
            break;
        case WM_CHAR: {
            // The keys handled above would beep as characters.
            if (IsControlsOwn(form::CommandForKey(which, {KeyOfCharacter(wParam), {}, {}}))) {
                return 0;
            }
            // A typed character goes to the form's prefix, not to the list
            // box's own search, which takes each character alone. Half of a
            // surrogate pair is no character. The character is what the
            // keyboard made of the keys held, AltGr's too.
            if (!inList || (wParam >= 0xD800 && wParam <= 0xDFFF)) break;
            const std::string typed = platform::Utf8(std::wstring(1, static_cast<wchar_t>(wParam)));
            if (const form::Command command =
                    form::CommandForKey(which, {form::Key::Other, {}, typed});
                command == form::Command::TypeInList) {
                form_.Run(command, which, typed);
                return 0;
            }
            break;
        }
        case WM_MOUSEMOVE:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
        case WM_MBUTTONDOWN:
        case WM_MBUTTONUP:
            if (inList) MouseInList(*which, message, wParam, lParam);
            break;
        case WM_NCDESTROY:
            // The control's last message: its own procedure takes it back.
            for (std::size_t i = 0; i < controls_.size(); ++i) {
                if (controls_[i] != control || !ownProcs_[i]) continue;
                const WNDPROC own = ownProcs_[i];
                Unwatch(i);
                return CallWindowProcW(own, control, message, wParam, lParam);
            }
            break;
        default:
            break;
    }
    if (!inList || (message != WM_KEYDOWN && message != WM_VSCROLL && message != WM_MOUSEWHEEL)) {
        return ControlDefault(control, message, wParam, lParam);
    }
    // Scrolled by its bar, the wheel or the keys: the tip follows.
    const LRESULT top = SendMessageW(control, LB_GETTOPINDEX, 0, 0);
    const LRESULT result = ControlDefault(control, message, wParam, lParam);
    if (SendMessageW(control, LB_GETTOPINDEX, 0, 0) != top) ForgetHoveredRow(*which);
    return result;
}

bool TForm1::TakeShortcut(const MSG& message) {
    if (message.message != WM_KEYDOWN || !window_) return false;
    // A child that is none of the controls is the window's own.
    const form::Command command =
        form::CommandForKey(ControlOf(message.hwnd), {KeyOf(message.wParam), ModifiersHeld(), {}});
    if (command != form::Command::Undo && command != form::Command::Redo) return false;
    if (message.hwnd != window_ && !IsChild(window_, message.hwnd)) return false;
    // As in the window's own messages, nothing may unwind into the loop.
    try {
        form_.Run(command, std::nullopt);
    } catch (...) {
        ShowLastResort(std::current_exception());
    }
    return true;
}

}  // namespace win32
