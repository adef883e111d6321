#include <cstddef>
#include <exception>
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

LRESULT TForm1::HandleControlMessage(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
    const bool filter =
        control == Window(Control::ItemFilter) || control == Window(Control::ModifierFilter);
    const bool chooser =
        control == Window(Control::ListBox1) || control == Window(Control::ListBox3);
    const bool inList = chooser || control == Window(Control::ListBox2);
    // Which list, where `inList`.
    const Control list = control == Window(Control::ListBox1)   ? Control::ListBox1
                         : control == Window(Control::ListBox2) ? Control::ListBox2
                                                                : Control::ListBox3;
    const auto* key = reinterpret_cast<const MSG*>(lParam);
    switch (message) {
        case WM_GETDLGCODE:
            // Escape and Down are the filter's own, Enter the list's, not the
            // dialog keys of the window.
            if (key && key->message == WM_KEYDOWN &&
                ((filter && (key->wParam == VK_ESCAPE || key->wParam == VK_DOWN)) ||
                 (chooser && key->wParam == VK_RETURN))) {
                return ControlDefault(control, message, wParam, lParam) | DLGC_WANTMESSAGE;
            }
            break;
        case WM_KEYDOWN:
            if (filter && (wParam == VK_ESCAPE || wParam == VK_DOWN)) {
                const Control which = control == Window(Control::ItemFilter)
                                          ? Control::ItemFilter
                                          : Control::ModifierFilter;
                if (wParam == VK_ESCAPE) {
                    form_.FilterEscape(which);
                } else {
                    form_.FilterDown(which);
                }
                return 0;
            }
            if (chooser && wParam == VK_RETURN) {
                form_.ListEnter(list);
                return 0;
            }
            break;
        case WM_CHAR:
            // The keys handled above would beep as characters.
            if ((filter && wParam == 27) || (chooser && wParam == L'\r')) return 0;
            // A typed character goes to the form's prefix, not to the list
            // box's own search, which takes each character alone. Half of a
            // surrogate pair is no character.
            if (inList && wParam >= L' ' && (wParam < 0xD800 || wParam > 0xDFFF)) {
                form_.ListTyped(list,
                                platform::Utf8(std::wstring(1, static_cast<wchar_t>(wParam))));
                return 0;
            }
            break;
        case WM_MOUSEMOVE:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
        case WM_MBUTTONDOWN:
        case WM_MBUTTONUP:
            if (inList) MouseInList(list, message, wParam, lParam);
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
    return ControlDefault(control, message, wParam, lParam);
}

bool TForm1::TakeShortcut(const MSG& message) {
    if (message.message != WM_KEYDOWN || (message.wParam != 'Z' && message.wParam != 'Y')) {
        return false;
    }
    if (!window_ || (message.hwnd != window_ && !IsChild(window_, message.hwnd))) return false;
    if (message.hwnd == Window(Control::ItemFilter) ||
        message.hwnd == Window(Control::ModifierFilter)) {
        return false;
    }
    const bool control = GetKeyState(VK_CONTROL) < 0;
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    if (!control || GetKeyState(VK_MENU) < 0) return false;
    const bool undo = message.wParam == 'Z' && !shift;
    if (!undo && message.wParam == 'Y' && shift) return false;
    // As in the window's own messages, nothing may unwind into the loop.
    try {
        if (undo) {
            form_.Undo();
        } else {
            form_.Redo();
        }
    } catch (...) {
        ShowLastResort(std::current_exception());
    }
    return true;
}

}  // namespace win32
