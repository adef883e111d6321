#include <algorithm>
#include <array>
#include <cstddef>
#include <string>

#include "form/layout.h"
#include "form/look.h"
#include "platform/native_file.h"
#include "win32/unit1.h"
#include "win32/window_support.h"
#include "win32/windows_controls.h"

// The window at its monitor's DPI: its first frame, its fonts, the rows of
// its lists, and what changes when the DPI does.
namespace win32 {
namespace {

using form::Control;
using unit1::IndexOf;
using unit1::InFontOf;
using unit1::IsList;
using unit1::kTipWidth;
using unit1::TextSize;
using unit1::WindowText;

// A negative height asks for the height of the characters, as the look
// gives it; the system's font mapper stands in for a missing family.
HFONT MakeFont(form::Font font, int dpi) {
    const form::FontFace face = form::FaceOf(font, dpi);
    return CreateFontW(-face.pixelHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_DONTCARE, platform::Wide(face.family).c_str());
}

SIZE TextSize(HWND control, const std::wstring& text) {
    return InFontOf(control, [&](HDC dc) { return TextSize(dc, text); });
}

// The height of a font's characters, which is the height the system gives
// the rows of a list of strings in that font.
int FontHeight(HWND control) {
    return InFontOf(control, [](HDC dc) {
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        return static_cast<int>(metrics.tmHeight);
    });
}

// The room beside an entry of the open type choice.
constexpr int kChoiceMargins = 8;

// The screen's area that the task bar leaves free where the window opens.
form::Rect AvailableArea(POINT at) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (!GetMonitorInfoW(MonitorFromPoint(at, MONITOR_DEFAULTTONEAREST), &info)) {
        return {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    }
    const RECT& a = info.rcWork;
    return {a.left, a.top, a.right - a.left, a.bottom - a.top};
}

}  // namespace

namespace unit1 {

form::Rect WorkAreaOf(HWND window) {
    RECT frame{};
    GetWindowRect(window, &frame);
    return AvailableArea({(frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2});
}

int SystemDpi() {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : form::kStandardDpi;
}

int WindowDpi(HWND window) {
    using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
    static const auto getDpiForWindow =
        reinterpret_cast<GetDpiForWindowFunction>(reinterpret_cast<void (*)()>(
            GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    const int dpi = getDpiForWindow ? static_cast<int>(getDpiForWindow(window)) : 0;
    return dpi > 0 ? dpi : SystemDpi();
}

}  // namespace unit1

form::Rect TForm1::FirstPlace() {
    const form::Rect first = form::ScaledToDpi(form::kFirstWindow, dpi_);
    firstArea_ = AvailableArea({first.left, first.top});
    return form::FirstWindowOn(firstArea_, dpi_);
}

form::Rect TForm1::WorkArea() const {
    // Asking the system for the monitor is a round trip to it (Wine's
    // server), and the window is asked its least size several times as it is
    // made: until it shows, it stands where its first place put it.
    return IsWindowVisible(window_) ? unit1::WorkAreaOf(window_) : firstArea_;
}

void TForm1::MakeFonts() {
    for (std::size_t i = 0; i < form::kFontCount; ++i)
        fonts_[i] = MakeFont(static_cast<form::Font>(i), dpi_);
}

void TForm1::SetLookedFont(Control control, BOOL redraw) {
    HWND window = Window(control);
    SendMessageW(window, WM_SETFONT,
                 reinterpret_cast<WPARAM>(fonts_[IndexOf(form::FontOf(control))]), redraw);
    if (IsList(control)) {
        // An owner-drawn list's rows are as high as it is told.
        SendMessageW(window, LB_SETITEMHEIGHT, 0, form::ListItemHeight(FontHeight(window), dpi_));
    }
    if (form::SizedToItsText(control)) {
        // Unlike the captions, this label takes the size of its text.
        const SIZE size = TextSize(window, WindowText(window));
        SetWindowPos(window, nullptr, 0, 0, size.cx, size.cy,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void TForm1::FitChoiceHeight(Control choice, int height) {
    HWND box = Window(choice);
    auto closedHeight = [box] {
        RECT closed{};
        GetWindowRect(box, &closed);
        return static_cast<int>(closed.bottom - closed.top);
    };
    int now = closedHeight();
    // The selection field is what the frame is drawn around. Wine makes it
    // two pixels higher than asked, so the frame is measured after each
    // try rather than foreseen.
    int asked = static_cast<int>(SendMessageW(box, CB_GETITEMHEIGHT, WPARAM(-1), 0));
    for (int tries = 0; tries < 3 && now != height; ++tries) {
        asked = std::max(1, asked + height - now);
        SendMessageW(box, CB_SETITEMHEIGHT, WPARAM(-1), asked);
        now = closedHeight();
    }
}

void TForm1::FitChoiceWidth(Control choice) {
    HWND box = Window(choice);
    const auto count = static_cast<int>(SendMessageW(box, CB_GETCOUNT, 0, 0));
    HFONT font = fonts_[IndexOf(form::FontOf(choice))];
    int widest = 0;
    for (int i = 0; i < count; ++i) {
        std::wstring entry(static_cast<std::size_t>(SendMessageW(box, CB_GETLBTEXTLEN, i, 0)) + 1,
                           L'\0');
        entry.resize(static_cast<std::size_t>(
            SendMessageW(box, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(entry.data()))));
        widest = std::max(widest, widths_.Width(font, platform::Utf8(entry)));
    }
    // Narrower than the box it never is; the entries' margins and the
    // scroll bar come on top of the text.
    SendMessageW(box, CB_SETDROPPEDWIDTH,
                 static_cast<WPARAM>(widest + form::ScaledToDpi(kChoiceMargins, dpi_) +
                                     GetSystemMetrics(SM_CXVSCROLL)),
                 0);
}

void TForm1::ChangeDpi(int dpi, const RECT& suggested) {
    dpi_ = dpi;
    const std::array<HFONT, form::kFontCount> before = fonts_;
    MakeFonts();
    // A control made later takes the fonts of its time.
    for (std::size_t i = 0; i < form::kControlCount; ++i) {
        if (IsMade(static_cast<Control>(i))) SetLookedFont(static_cast<Control>(i), TRUE);
    }
    // What was measured in the old fonts no longer holds, and a device
    // context must not hold a font that is deleted.
    widths_.Forget();
    for (HFONT font : before) {
        if (font) DeleteObject(font);
    }
    for (Control list : {Control::ListBox1, Control::ListBox2, Control::ListBox3}) {
        if (IsMade(list)) MeasureExtent(list);
    }
    for (Control choice : {Control::TypeChoice, Control::SortChoice}) {
        if (IsMade(choice)) FitChoiceWidth(choice);
    }
    if (tips_) SendMessageW(tips_, TTM_SETMAXTIPWIDTH, 0, form::ScaledToDpi(kTipWidth, dpi_));
    // The frame that the system suggests keeps the window where it was on
    // the monitor it moved to; the same size places nothing anew.
    SetWindowPos(window_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    PlaceControls();
}
}  // namespace win32
