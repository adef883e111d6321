#pragma once

// What the files of TForm1 share: its constants and the measuring of texts
// in a control's font. Only for those files.

#include <algorithm>
#include <cstddef>
#include <string>

#include "form/look.h"
#include "form/rect.h"
#include "form/view.h"
#include "platform/messages.h"
#include "platform/native_file.h"
#include "platform/windows_api.h"

namespace win32::unit1 {

// How wide the lists' tooltip grows before it breaks a line, at the
// standard DPI.
constexpr int kTipWidth = 600;

constexpr std::size_t IndexOf(form::Control control) { return static_cast<std::size_t>(control); }
constexpr std::size_t IndexOf(form::Font font) { return static_cast<std::size_t>(font); }

constexpr bool IsList(form::Control control) {
    return control == form::Control::ListBox1 || control == form::Control::ListBox2 ||
           control == form::Control::ListBox3;
}

inline HINSTANCE ThisModule() { return GetModuleHandleW(nullptr); }

[[noreturn]] inline void ThrowCannotCreateWindow() {
    throw platform::CannotCreateWindow(platform::LastOsError().text);
}

inline std::wstring WindowText(HWND window) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    const int n = GetWindowTextW(window, text.data(), static_cast<int>(text.size()));
    text.resize(static_cast<std::size_t>(std::max(n, 0)));
    return text;
}

inline SIZE TextSize(HDC dc, const std::wstring& text) {
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    return size;
}

// What `measure` finds out with a control's font selected in its device
// context.
template <typename Measure>
auto InFontOf(HWND control, Measure measure) {
    HDC dc = GetDC(control);
    HGDIOBJ before =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
    const auto found = measure(dc);
    SelectObject(dc, before);
    ReleaseDC(control, dc);
    return found;
}

// A control just shown is asked to paint its frame as well as its inside.
// One that has no frame (its window as large as its inside) would only fetch
// and free a device context for it, a few round trips to Wine's server, so
// that request is taken back; its inside is still painted.
inline void SkipFramelessFramePaint(HWND control) {
    RECT outer{};
    RECT inner{};
    GetWindowRect(control, &outer);
    GetClientRect(control, &inner);
    if (outer.right - outer.left != inner.right || outer.bottom - outer.top != inner.bottom) return;
    const RECT nothing{};
    RedrawWindow(control, &nothing, nullptr, RDW_VALIDATE | RDW_NOFRAME | RDW_NOCHILDREN);
}

// The screen's DPI that a window which is not yet made opens at: that of the
// main monitor.
int SystemDpi();
// The DPI of the monitor that the window is on. Windows before 10 have no
// DPI per window; there the system's is the window's.
int WindowDpi(HWND window);
// The work area of the monitor that the window is on.
form::Rect WorkAreaOf(HWND window);

}  // namespace win32::unit1
