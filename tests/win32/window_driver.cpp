/*
 * Drives a real form with window messages in place of a user and reads back what its controls
 * show. The constructor replaces the form's dialogs and message boxes with callbacks that record
 * each question and return a prepared answer, so an answer has to be in place before the action
 * that asks for it. Actions send their messages directly and then drain the queue, except for Ctrl
 * keys, which are posted through the program's own message loop. Colours are read from a picture
 * that a list paints into memory.
 */
#include "window_driver.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "platform/native_file.h"
#include "support/demo_game.h"
#include "win32/windows_controls.h"

namespace win32test {

using form::Control;

WindowDriver::WindowDriver(std::optional<std::string> gameFolder, form::WindowLanguage language)
    : form_(std::move(gameFolder), language) {
    // The callbacks hold this driver's address, so it must not be copied or moved while the form
    // lives. The form is the last member declared and so the first destroyed, and the records and
    // answers outlast it.
    form_.FolderDialog = [this](HWND, const std::string& caption) {
        folderCaptions.push_back(caption);
        return folderAnswers.Next();
    };
    form_.ErrorBox = [this](HWND, const std::string& caption, const std::string& text) {
        errors.push_back({caption, text});
    };
    form_.MessageDialog = [this](HWND, const std::string& caption, const std::string& text) {
        messages.push_back({caption, text});
    };
    form_.CloseQuestion = [this](HWND, const std::string& caption, const std::string& text,
                                 const std::string& save, const std::string& dontSave,
                                 const std::string& cancel) {
        questions.push_back({caption, text, save, dontSave, cancel});
        return closeAnswer;
    };
    form_.OpenDialog1.Choose = [this](HWND, const std::wstring& filter, const std::wstring&) {
        dialogFilters.push_back(filter);
        return answers_.Next();
    };
}

void WindowDriver::PressLoad(std::optional<std::string> answer) {
    // Queued first, because the dialog can ask for its answer while the click is still being sent.
    answers_.Queue(std::move(answer));
    Click(Control::Button1);
}

void WindowDriver::Click(Control button) {
    SendMessageW(Window(button), BM_CLICK, 0, 0);
    PumpMessages();
}

void WindowDriver::ChooseRow(Control list, int row) {
    Choose(list, LB_SETCURSEL, row, LBN_SELCHANGE);
}

void WindowDriver::ChooseEntry(Control choice, int entry) {
    Choose(choice, CB_SETCURSEL, entry, CBN_SELCHANGE);
}

void WindowDriver::Choose(Control control, UINT select, int index, WORD notification) {
    HWND box = Window(control);
    SendMessageW(box, select, static_cast<WPARAM>(index), 0);
    SendMessageW(form_.Handle(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(box), notification),
                 reinterpret_cast<LPARAM>(box));
    PumpMessages();
}

void WindowDriver::ClickRow(Control list, int row) {
    HWND box = Window(list);
    RECT r{};
    SendMessageW(box, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r));
    // Item rectangles and mouse messages both use the list's client coordinates, so nothing is
    // converted. A row from 13 to 26 is clicked at y = 19.
    const LPARAM at = MAKELPARAM(r.left + 4, (r.top + r.bottom) / 2);
    SendMessageW(box, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(box, WM_LBUTTONUP, 0, at);
    PumpMessages();
}

void WindowDriver::PressKey(Control control, WPARAM key) {
    SendMessageW(Window(control), WM_KEYDOWN, key, 1);
    PumpMessages();
}

void WindowDriver::PressWithCtrl(Control control, WPARAM key, bool shift) {
    BYTE before[256] = {};
    GetKeyboardState(before);
    BYTE held[256];
    std::copy(std::begin(before), std::end(before), std::begin(held));
    held[VK_CONTROL] = held[VK_LCONTROL] = 0x80;
    // Shift is set either way, so a Shift key already down cannot turn Ctrl+key into
    // Ctrl+Shift+key.
    held[VK_SHIFT] = held[VK_LSHIFT] = shift ? 0x80 : 0;
    SetKeyboardState(held);
    // Bits 16 to 23 of the parameter carry the scan code and the low word the repeat count: scan
    // code 0x2C gives 0x002C0001.
    const LPARAM scanCode = static_cast<LPARAM>(MapVirtualKeyW(static_cast<UINT>(key), 0)) << 16;
    PostMessageW(Window(control), WM_KEYDOWN, key, scanCode | 1);
    // Taken once the posted key is handled.
    PostQuitMessage(0);
    win32::RunMessageLoop(form_.Handle());
    // Without this, later keys on this thread would still see Ctrl held.
    SetKeyboardState(before);
}

std::string WindowDriver::Text(Control control) const { return TextOf(Window(control)); }

std::vector<std::string> WindowDriver::Entries(Control list) const {
    // The list holds a count only; its rows show what the window draws them from.
    std::vector<std::string> entries;
    const auto count = static_cast<int>(SendMessageW(Window(list), LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) entries.push_back(form_.RowText(list, i));
    return entries;
}

std::vector<std::string> WindowDriver::Choices(Control choice) const {
    std::vector<std::string> choices;
    HWND box = Window(choice);
    const auto count = static_cast<int>(SendMessageW(box, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        // The reported length leaves out the terminating null, which CB_GETLBTEXT also writes:
        // three characters need room for four, and the resize then drops the null again.
        std::wstring entry(static_cast<std::size_t>(SendMessageW(box, CB_GETLBTEXTLEN, i, 0)) + 1,
                           L'\0');
        entry.resize(static_cast<std::size_t>(
            SendMessageW(box, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(entry.data()))));
        choices.push_back(platform::Utf8(entry));
    }
    return choices;
}

std::string WindowDriver::HoverRow(Control list, int row) {
    HWND box = Window(list);
    RECT r{};
    SendMessageW(box, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r));
    SendMessageW(box, WM_MOUSEMOVE, 0, MAKELPARAM(r.left + 5, (r.top + r.bottom) / 2));
    return TipText(list);
}

std::string WindowDriver::TipText(Control list) const {
    HWND box = Window(list);
    wchar_t text[1024] = {};
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.hwnd = form_.Handle();
    // The tooltip finds its tool by owner window and id together, and the id here is the list's
    // own handle.
    tool.uId = reinterpret_cast<UINT_PTR>(box);
    tool.lpszText = text;
    SendMessageW(form_.RowTips(), TTM_GETTEXTW, std::size(text), reinterpret_cast<LPARAM>(&tool));
    return platform::Utf8(text);
}

std::string WindowDriver::EnabledButtons() const {
    std::string enabled;
    if (IsWindowEnabled(Window(Control::Button1))) enabled += '1';
    if (IsWindowEnabled(Window(Control::Button2))) enabled += '2';
    if (IsWindowEnabled(Window(Control::Button3))) enabled += '3';
    return enabled;
}

// The folder is declared before the window, so it exists before the copy is made and is destroyed
// after the window. A failed load is not reported here; tests check window.errors first.
LoadedDemo::LoadedDemo(const std::string& folder)
    : game(testsupport::CopyDemoGame(dir, folder)), window(game) {
    window.PressLoad(testsupport::DemoSave(game));
}

ListPicture::ListPicture(HWND list) : list_(list) {
    RECT client{};
    GetClientRect(list, &client);
    width_ = client.right;
    height_ = client.bottom;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width_;
    // A negative height stores the top row first, so pixel (x, y) is at y * width_ + x. At 32 bits
    // a pixel, rows have no padding and can be copied as one block.
    info.bmiHeader.biHeight = -height_;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    HDC dc = CreateCompatibleDC(nullptr);
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ before = SelectObject(dc, bitmap);
    SendMessageW(list, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT | PRF_ERASEBKGND);
    // GDI may batch its drawing, which must be finished before the bits are read directly.
    GdiFlush();
    const auto* p = static_cast<const std::uint32_t*>(bits);
    // Copied now, since the bits go away with the bitmap.
    pixels_.assign(p, p + static_cast<std::ptrdiff_t>(width_) * height_);
    SelectObject(dc, before);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

std::set<COLORREF> ListPicture::RowColours(int row) const {
    RECT r{};
    SendMessageW(list_, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r));
    std::set<COLORREF> colours;
    // The row's place is asked for now but the pixels date from construction, so a list scrolled
    // since then needs a new picture. Clipping to the picture means a row wholly outside it gives
    // an empty set.
    for (int y = std::max(0L, r.top); y < std::min<LONG>(height_, r.bottom); ++y) {
        for (int x = std::max(0L, r.left); x < std::min<LONG>(width_, r.right); ++x) {
            const std::uint32_t bgrx = pixels_[static_cast<std::size_t>(y * width_ + x)];
            // The bitmap keeps red in the high byte and a COLORREF in the low one: 0x00336699
            // becomes 0x00996633.
            colours.insert(RGB((bgrx >> 16) & 0xFF, (bgrx >> 8) & 0xFF, bgrx & 0xFF));
        }
    }
    return colours;
}

std::string TextOf(HWND window) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return platform::Utf8(text);
}

bool HasStyle(HWND window, LONG_PTR style) {
    // Every bit asked for must be set; one missing out of several gives false.
    return (GetWindowLongPtrW(window, GWL_STYLE) & style) == style;
}

// Reads the window's own flag. IsWindowVisible would also need its parents visible, and so fail
// for each control of a form that was never shown.
bool Shown(HWND window) { return HasStyle(window, WS_VISIBLE); }

void PumpMessages() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        // A closed window ends no run here.
        if (message.message == WM_QUIT) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

}  // namespace win32test
