#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "form/layout.h"
#include "platform/native_file.h"
#include "support/demo_game.h"
#include "support/temp_dir.h"
#include "window_driver.h"

namespace {

using form::Control;

std::uint32_t Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (std::size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

void PutBigEndian(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void PutChunk(std::vector<std::uint8_t>& out, const char* type,
              const std::vector<std::uint8_t>& data) {
    PutBigEndian(out, static_cast<std::uint32_t>(data.size()));
    std::vector<std::uint8_t> typed(type, type + 4);
    typed.insert(typed.end(), data.begin(), data.end());
    out.insert(out.end(), typed.begin(), typed.end());
    PutBigEndian(out, Crc32(typed.data(), typed.size()));
}

// An RGB picture as a PNG file, its pixel rows in uncompressed deflate blocks:
// a screenshot for a person to look at needs no compression.
std::vector<std::uint8_t> Png(int width, int height, const std::vector<std::uint8_t>& rgb) {
    std::vector<std::uint8_t> raw;
    const std::size_t stride = static_cast<std::size_t>(width) * 3;
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);  // no filter
        raw.insert(raw.end(), rgb.begin() + static_cast<std::ptrdiff_t>(y * stride),
                   rgb.begin() + static_cast<std::ptrdiff_t>((y + 1) * stride));
    }
    std::vector<std::uint8_t> z = {0x78, 0x01};
    for (std::size_t at = 0; at < raw.size() || at == 0;) {
        const std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
        z.push_back(at + n == raw.size() ? 1 : 0);
        z.push_back(static_cast<std::uint8_t>(n));
        z.push_back(static_cast<std::uint8_t>(n >> 8));
        z.push_back(static_cast<std::uint8_t>(~n));
        z.push_back(static_cast<std::uint8_t>(~n >> 8));
        z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
                 raw.begin() + static_cast<std::ptrdiff_t>(at + n));
        at += n;
        if (n == 0) break;
    }
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    PutBigEndian(z, (b << 16) | a);
    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    PutBigEndian(header, static_cast<std::uint32_t>(width));
    PutBigEndian(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", z);
    PutChunk(png, "IEND", {});
    return png;
}

// What the screen shows of the window, frame included; a maximised window's
// frame lies past the screen's edges, which the picture stops at. With
// `wholeScreen`, all of the screen, so that what lies past it shows missing.
bool SaveWindowPicture(HWND window, const std::string& path, bool wholeScreen) {
    RECT frame{};
    GetWindowRect(window, &frame);
    const RECT display = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    RECT r = display;
    if (!wholeScreen) IntersectRect(&r, &frame, &display);
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ before = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, r.left, r.top, SRCCOPY);
    GdiFlush();
    std::vector<std::uint8_t> rgb;
    const auto* bgrx = static_cast<const std::uint8_t*>(bits);
    for (int i = 0; i < width * height; ++i) {
        rgb.insert(rgb.end(), {bgrx[4 * i + 2], bgrx[4 * i + 1], bgrx[4 * i]});
    }
    SelectObject(memory, before);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    const std::vector<std::uint8_t> png = Png(width, height, rgb);
    std::ofstream out(platform::FsPath(path), std::ios::binary);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    return static_cast<bool>(out);
}

std::string Setting(const wchar_t* name) {
    wchar_t value[1024] = {};
    const DWORD n = GetEnvironmentVariableW(name, value, 1024);
    return n == 0 || n >= 1024 ? std::string() : platform::Utf8(value);
}

// Shows the demo window on the screen, loaded, slot 1 chosen, and writes
// what the screen shows to INVEDITOR_SCREENSHOT (a .png) for a person to look
// at; the game's language from INVEDITOR_SCREENSHOT_LANGUAGE (cns, en), the
// window's from INVEDITOR_LANG; INVEDITOR_SCREENSHOT_FILTER, when set, is
// typed into the item list's filter; INVEDITOR_SCREENSHOT_TYPE, when set, is
// the start of the type choice's entry that is chosen, and the first item
// of that type is then highlighted; INVEDITOR_SCREENSHOT_ONLY_ALLOWED, when
// set, then checks the check box; INVEDITOR_SCREENSHOT_SIZE, "max" or
// "WIDTHxHEIGHT", maximises or resizes the window once it is loaded;
// INVEDITOR_SCREENSHOT_SCREEN, when set, pictures the whole screen. Skipped
// without the first; it needs a
// display. INVEDITOR_SCREENSHOT_GAME and INVEDITOR_SCREENSHOT_SAVE name
// another game folder and save in place of a copy of the demo game; they are
// only read.
TEST(Win32Window, Screenshot) {
    const std::string target = Setting(L"INVEDITOR_SCREENSHOT");
    if (target.empty()) GTEST_SKIP() << "set INVEDITOR_SCREENSHOT to a .png path";
    std::string language = Setting(L"INVEDITOR_SCREENSHOT_LANGUAGE");
    if (language.empty()) language = "cns";
    std::string game = Setting(L"INVEDITOR_SCREENSHOT_GAME");
    std::string save = Setting(L"INVEDITOR_SCREENSHOT_SAVE");
    testsupport::TempDir dir;
    if (game.empty()) {
        game = testsupport::CopyDemoGame(dir, "游戏", language);
        save = testsupport::DemoSave(game);
    }
    win32test::WindowDriver window(game, win32::SystemWindowLanguage());
    window.Form().Show();
    window.PressLoad(save);
    ASSERT_TRUE(window.errors.empty()) << window.errors[0].text;
    window.ChooseRow(Control::ListBox2, 0);
    // Highlighted as the player does, so that the facts line follows.
    window.ChooseRow(Control::ListBox1, 3);
    window.Click(Control::Button2);
    const std::string filter = Setting(L"INVEDITOR_SCREENSHOT_FILTER");
    if (!filter.empty()) {
        SetWindowTextW(window.Window(Control::ItemFilter), platform::Wide(filter).c_str());
    }
    const std::string type = Setting(L"INVEDITOR_SCREENSHOT_TYPE");
    if (!type.empty()) {
        const std::vector<std::string> choices = window.Choices(Control::TypeChoice);
        const auto chosen = std::find_if(choices.begin(), choices.end(),
                                         [&](const std::string& c) { return c.starts_with(type); });
        ASSERT_NE(chosen, choices.end()) << "no type choice starts with " << type;
        window.ChooseEntry(Control::TypeChoice, static_cast<int>(chosen - choices.begin()));
        window.ChooseRow(Control::ListBox1, 0);
    }
    if (!Setting(L"INVEDITOR_SCREENSHOT_ONLY_ALLOWED").empty())
        window.Click(Control::OnlyAllowedBox);
    SetForegroundWindow(window.Form().Handle());
    // Painted first at its first size, so that the picture shows what a new
    // size leaves of the old pixels.
    const std::string size = Setting(L"INVEDITOR_SCREENSHOT_SIZE");
    if (!size.empty()) {
        win32test::PumpMessages();
        UpdateWindow(window.Form().Handle());
        int width = 0;
        int height = 0;
        if (size == "max") {
            ShowWindow(window.Form().Handle(), SW_MAXIMIZE);
        } else if (std::sscanf(size.c_str(), "%dx%d", &width, &height) == 2) {
            SetWindowPos(window.Form().Handle(), nullptr, 0, 0, width, height,
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        } else {
            FAIL() << "INVEDITOR_SCREENSHOT_SIZE is \"max\" or WIDTHxHEIGHT, not " << size;
        }
    }
    // With INVEDITOR_SCREENSHOT_HOVER, the mouse rests on slot 2, whose
    // tooltip then shows; the picture is of the window's place on the screen.
    // Otherwise it rests in a corner, away from every list, so that no
    // tooltip of an earlier picture shows.
    if (Setting(L"INVEDITOR_SCREENSHOT_HOVER").empty()) {
        SetCursorPos(0, 0);
    } else {
        HWND slots = window.Window(Control::ListBox2);
        RECT row{};
        SendMessageW(slots, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&row));
        POINT at = {row.left + 8, (row.top + row.bottom) / 2};
        ClientToScreen(slots, &at);
        SetCursorPos(at.x, at.y - 1);
        win32test::PumpMessages();
        SetCursorPos(at.x, at.y);
    }
    // The display draws what the window painted.
    for (int i = 0; i < 30; ++i) {
        win32test::PumpMessages();
        Sleep(50);
    }
    // Every control on the screen: the window lies inside its work area.
    RECT frame{};
    GetWindowRect(window.Form().Handle(), &frame);
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    if (!IsZoomed(window.Form().Handle())) {
        EXPECT_GE(frame.left, work.left);
        EXPECT_GE(frame.top, work.top);
        EXPECT_LE(frame.right, work.right);
        EXPECT_LE(frame.bottom, work.bottom);
    }
    // Every control stands where the layout puts it in the frame the window
    // has, which on a small screen is less than its first size.
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    const auto at = form::LayoutFor(frame.right - frame.left, frame.bottom - frame.top, dpi);
    for (int i = 0; i < form::kControlCount; ++i) {
        HWND control = window.Window(static_cast<Control>(i));
        if (!IsWindowVisible(control)) continue;
        RECT place{};
        GetWindowRect(control, &place);
        MapWindowPoints(nullptr, window.Form().Handle(), reinterpret_cast<POINT*>(&place), 2);
        EXPECT_EQ(place.left, at[static_cast<std::size_t>(i)].left) << "control " << i;
        EXPECT_EQ(place.top, at[static_cast<std::size_t>(i)].top) << "control " << i;
    }
    EXPECT_TRUE(SaveWindowPicture(window.Form().Handle(), target,
                                  !Setting(L"INVEDITOR_SCREENSHOT_SCREEN").empty()));
}

}  // namespace
