#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <new>
#include <set>
#include <utility>

#include "form/layout.h"
#include "form/look.h"
#include "platform/messages.h"
#include "platform/native_file.h"
#include "win32/windows_controls.h"
// clang-format off
#include <shlobj.h>  // DROPFILES, after <windows.h>
// clang-format on
#include "support/demo_game.h"
#include "support/temp_dir.h"
#include "window_driver.h"

namespace {

using form::Control;
using form::WindowLanguage;
using testsupport::CopyDemoGame;
using testsupport::DemoSave;
using win32test::ListPicture;
using win32test::LoadedDemo;
using win32test::TextOf;
using win32test::WindowDriver;

std::wstring ClassOf(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

bool HasStyle(HWND window, LONG_PTR style) {
    return (GetWindowLongPtrW(window, GWL_STYLE) & style) == style;
}

LONG FontHeight(HWND control) {
    HDC dc = GetDC(control);
    HGDIOBJ before =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, before);
    ReleaseDC(control, dc);
    return metrics.tmHeight;
}

bool Shown(HWND window) { return HasStyle(window, WS_VISIBLE); }

RECT PlaceInWindow(HWND control) {
    RECT r{};
    GetWindowRect(control, &r);
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

TEST(Win32Window, ShowsEveryTextInTheWindowsLanguage) {
    struct Case {
        WindowLanguage language;
        const char* slot;
        const char* item;
        const char* modifier;
        const char* load;
        const char* modify;
        const char* save;
        const char* onlyAllowed;
        const wchar_t* filter;  // as the file dialog gets it
        const wchar_t* hint;    // in the empty filter boxes
    } cases[] = {
        {WindowLanguage::Chinese, "箱子号", "物品", "前缀", "载入存档", "修改", "保存存档",
         "只显示可用修饰", L"存档\0*.sav\0", L"筛选:名称的任意部分"},
        {WindowLanguage::English, "Slot", "Item", "Modifier", "Load save", "Modify", "Save",
         "Only modifiers this item gets", L"Saves\0*.sav\0", L"Filter: any part of a name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.load);
        WindowDriver window("C:\\nowhere\\", c.language);
        EXPECT_EQ(TextOf(window.Form().Handle()), "Form1");
        EXPECT_EQ(ClassOf(window.Form().Handle()), L"TForm1");
        EXPECT_EQ(window.Text(Control::Label1), c.slot);
        EXPECT_EQ(window.Text(Control::Label2), c.item);
        EXPECT_EQ(window.Text(Control::Label3), c.modifier);
        EXPECT_EQ(window.Text(Control::Label4), "loading..");
        EXPECT_EQ(window.Text(Control::Button1), c.load);
        EXPECT_EQ(window.Text(Control::Button2), c.modify);
        EXPECT_EQ(window.Text(Control::Button3), c.save);
        EXPECT_EQ(window.Text(Control::OnlyAllowedBox), c.onlyAllowed);
        for (Control filter : {Control::ItemFilter, Control::ModifierFilter}) {
            wchar_t hint[64] = {};
            SendMessageW(window.Window(filter), EM_GETCUEBANNER, reinterpret_cast<WPARAM>(hint),
                         64);
            EXPECT_EQ(std::wstring(hint), c.hint);
        }
        window.PressLoad(std::nullopt);
        ASSERT_EQ(window.dialogFilters.size(), 1u);
        EXPECT_EQ(window.dialogFilters[0], std::wstring(c.filter, wcslen(c.filter) + 7));
        EXPECT_TRUE(window.errors.empty());
    }
}

// The system visits tab stops in stacking order.
std::vector<HWND> TabStopsAsStacked(WindowDriver& window) {
    std::vector<HWND> stops;
    for (HWND c = GetWindow(window.Form().Handle(), GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        if (HasStyle(c, WS_TABSTOP)) stops.push_back(c);
    }
    return stops;
}

// The window's controls in the look's tab order.
std::vector<HWND> InTabOrder(WindowDriver& window) {
    std::vector<HWND> tabOrder;
    for (Control c : form::kTabOrder) tabOrder.push_back(window.Window(c));
    return tabOrder;
}

TEST(Win32Window, StartsWithTheControlsOfItsDefinition) {
    WindowDriver window("C:\\nowhere\\");
    struct Expected {
        Control control;
        const wchar_t* windowClass;
        bool shown;
    } controls[] = {
        {Control::Label1, L"Static", true},        {Control::Label4, L"Static", false},
        {Control::ListBox1, L"ListBox", false},    {Control::ListBox2, L"ListBox", false},
        {Control::ListBox3, L"ListBox", false},    {Control::Button1, L"Button", true},
        {Control::Edit1, L"Edit", true},           {Control::ItemFilter, L"Edit", false},
        {Control::ModifierFilter, L"Edit", false}, {Control::SaveName, L"Static", true},
        {Control::TypeChoice, L"ComboBox", false}, {Control::OnlyAllowedBox, L"Button", false},
        {Control::FactsLine, L"Static", false},    {Control::SortChoice, L"ComboBox", false},
    };
    const auto at = form::LayoutFor(form::kFirstWindow.width, form::kFirstWindow.height);
    for (const Expected& e : controls) {
        SCOPED_TRACE(static_cast<int>(e.control));
        HWND control = window.Window(e.control);
        EXPECT_EQ(_wcsicmp(ClassOf(control).c_str(), e.windowClass), 0);
        EXPECT_EQ(Shown(control), e.shown);
        const form::Rect& want = at[static_cast<std::size_t>(e.control)];
        const RECT place = PlaceInWindow(control);
        EXPECT_EQ(place.left, want.left);
        EXPECT_EQ(place.top, want.top);
        if (e.control != Control::Label4) {
            EXPECT_EQ(place.right - place.left, want.width);
            EXPECT_EQ(place.bottom - place.top, want.height);
        }
    }
    EXPECT_EQ(window.EnabledButtons(), "1");
    for (Control list : {Control::ListBox1, Control::ListBox2, Control::ListBox3}) {
        HWND box = window.Window(list);
        // Owner-data lists: a row count, and the rows on the screen drawn.
        EXPECT_TRUE(HasStyle(box, LBS_NOTIFY | LBS_NODATA | LBS_OWNERDRAWFIXED));
        // Nothing wider than the list yet: no scroll bar sideways.
        EXPECT_FALSE(HasStyle(box, WS_HSCROLL));
        EXPECT_FALSE(HasStyle(box, LBS_HASSTRINGS));
        // No entries yet: nothing to scroll sideways over but the room after them.
        EXPECT_EQ(SendMessageW(box, LB_GETHORIZONTALEXTENT, 0, 0), 8);
        // 13, unless the font that stands in for the one asked for is taller.
        EXPECT_EQ(SendMessageW(box, LB_GETITEMHEIGHT, 0, 0), std::max(13L, FontHeight(box)));
    }
    for (Control edit : {Control::Edit1, Control::Edit2, Control::Edit3}) {
        EXPECT_TRUE(HasStyle(window.Window(edit), ES_READONLY));
    }
    EXPECT_FALSE(HasStyle(window.Window(Control::ItemFilter), ES_READONLY));
    EXPECT_TRUE(HasStyle(window.Window(Control::TypeChoice), CBS_DROPDOWNLIST));
    EXPECT_TRUE(HasStyle(window.Window(Control::OnlyAllowedBox), BS_AUTOCHECKBOX));
    EXPECT_TRUE(HasStyle(window.Window(Control::SortChoice), CBS_DROPDOWNLIST));
    // Breaks onto a second line rather than cutting.
    EXPECT_FALSE(HasStyle(window.Window(Control::FactsLine), SS_ENDELLIPSIS));
    const std::vector<HWND> tabOrder = InTabOrder(window);
    EXPECT_EQ(TabStopsAsStacked(window), tabOrder);
    RECT frame{};
    GetWindowRect(window.Form().Handle(), &frame);
    EXPECT_EQ(frame.right - frame.left, form::kFirstWindow.width);
    EXPECT_EQ(frame.bottom - frame.top, form::kFirstWindow.height);
}

// The controls that a load shows are made as it shows them, and still take
// their places in the tab order.
TEST(Win32Window, ALoadedWindowKeepsTheTabOrder) {
    LoadedDemo demo;
    ASSERT_TRUE(demo.window.errors.empty());
    const std::vector<HWND> tabOrder = InTabOrder(demo.window);
    EXPECT_EQ(TabStopsAsStacked(demo.window), tabOrder);
}

// The icon comes once the window is first painted, the big one and the
// small one of the title bar.
TEST(Win32Window, CarriesTheProgramsIconOnceShown) {
    WindowDriver window("C:\\nowhere\\");
    window.Form().Show();
    win32test::PumpMessages();
    HWND main = window.Form().Handle();
    EXPECT_NE(GetClassLongPtrW(main, GCLP_HICON), 0);
    EXPECT_NE(SendMessageW(main, WM_GETICON, ICON_BIG, 0), 0);
    EXPECT_NE(SendMessageW(main, WM_GETICON, ICON_SMALL, 0), 0);
}

TEST(Win32Window, ControlsAreMadeInTheFontsOfTheirKind) {
    WindowDriver window("C:\\nowhere\\");
    const struct {
        Control control;
        const wchar_t* face;
        LONG height;  // of the characters, which a negative height asks for
    } cases[] = {
        {Control::ListBox1, L"宋体", -13},
        {Control::ListBox3, L"宋体", -13},
        {Control::Label4, L"宋体", -24},
        {Control::ListBox2, L"宋体", -13},
        {Control::ItemFilter, L"MS Sans Serif", -11},
        {Control::Button3, L"MS Sans Serif", -11},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.control));
        LOGFONTW font{};
        const auto handle =
            reinterpret_cast<HFONT>(SendMessageW(window.Window(c.control), WM_GETFONT, 0, 0));
        ASSERT_NE(GetObjectW(handle, sizeof font, &font), 0);
        EXPECT_EQ(std::wstring(font.lfFaceName), c.face);
        EXPECT_EQ(font.lfHeight, c.height);
    }
}

TEST(Win32Window, ControlsFollowTheLayoutWhenTheWindowGrows) {
    WindowDriver window("C:\\nowhere\\");
    const int width = form::kFirstWindow.width + 200;
    const int height = form::kFirstWindow.height + 150;
    SetWindowPos(window.Form().Handle(), nullptr, 0, 0, width, height,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    const auto at = form::LayoutFor(width, height);
    // The type choice closed, as high as the filter box beside it.
    for (Control c :
         {Control::ListBox1, Control::ListBox3, Control::Button1, Control::ModifierFilter,
          Control::SaveName, Control::TypeChoice, Control::OnlyAllowedBox, Control::FactsLine}) {
        SCOPED_TRACE(static_cast<int>(c));
        const form::Rect& want = at[static_cast<std::size_t>(c)];
        const RECT place = PlaceInWindow(window.Window(c));
        EXPECT_EQ(place.left, want.left);
        EXPECT_EQ(place.top, want.top);
        EXPECT_EQ(place.right - place.left, want.width);
        EXPECT_EQ(place.bottom - place.top, want.height);
    }
}

LONG AskedFontHeight(HWND control) {
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)), sizeof font,
               &font);
    return font.lfHeight;
}

SIZE FrameSize(HWND window) {
    RECT frame{};
    GetWindowRect(window, &frame);
    return {frame.right - frame.left, frame.bottom - frame.top};
}

// The look and layout at a DPI, as the window shows them: its frame, the load
// button's place, the lists' font and rows, their sideways extent while they
// hold nothing, and the smallest frame it can be given.
struct ScaledLook {
    int dpi;
    SIZE frame;
    RECT loadButton;
    LONG listFont;
    LRESULT listRowAtLeast;
    LRESULT extent;
    POINT smallest;
};

constexpr ScaledLook kScaledLooks[] = {
    {96, {783, 625}, {624, 508, 761, 541}, -13, 13, 8, {783, 344}},
    {144, {1174, 937}, {936, 762, 1142, 812}, -20, 20, 12, {1174, 515}},
    {192, {1566, 1250}, {1248, 1016, 1522, 1082}, -26, 26, 16, {1566, 688}},
};

void ExpectLook(WindowDriver& window, const ScaledLook& look) {
    SCOPED_TRACE(look.dpi);
    HWND form = window.Form().Handle();
    const SIZE frame = FrameSize(form);
    const RECT button = PlaceInWindow(window.Window(Control::Button1));
    // A frame larger than the screen is cut to what it holds, and the
    // controls stand where the layout puts them in that frame.
    const SIZE largest = {GetSystemMetrics(SM_CXMAXTRACK), GetSystemMetrics(SM_CYMAXTRACK)};
    if (look.frame.cx <= largest.cx && look.frame.cy <= largest.cy) {
        EXPECT_EQ(frame.cx, look.frame.cx);
        EXPECT_EQ(frame.cy, look.frame.cy);
        EXPECT_EQ(button.left, look.loadButton.left);
        EXPECT_EQ(button.top, look.loadButton.top);
        EXPECT_EQ(button.right, look.loadButton.right);
        EXPECT_EQ(button.bottom, look.loadButton.bottom);
    } else {
        EXPECT_LE(frame.cx, largest.cx);
        EXPECT_LE(frame.cy, largest.cy);
        const form::Rect at = form::LayoutFor(frame.cx, frame.cy,
                                              look.dpi)[static_cast<std::size_t>(Control::Button1)];
        EXPECT_EQ(button.left, at.left);
        EXPECT_EQ(button.top, at.top);
    }
    for (Control list : {Control::ListBox1, Control::ListBox3}) {
        HWND box = window.Window(list);
        EXPECT_EQ(AskedFontHeight(box), look.listFont);
        EXPECT_GE(SendMessageW(box, LB_GETITEMHEIGHT, 0, 0), look.listRowAtLeast);
        if (SendMessageW(box, LB_GETCOUNT, 0, 0) == 0) {
            EXPECT_EQ(SendMessageW(box, LB_GETHORIZONTALEXTENT, 0, 0), look.extent);
        }
    }
    // The type choice, closed, as high as the layout says, whatever its font.
    const RECT choice = PlaceInWindow(window.Window(Control::TypeChoice));
    EXPECT_EQ(
        choice.bottom - choice.top,
        form::LayoutFor(frame.cx, frame.cy, look.dpi)[static_cast<std::size_t>(Control::TypeChoice)]
            .height);
    MINMAXINFO limits{};
    SendMessageW(form, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    // No smaller than the screen's work area, where that is smaller.
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    EXPECT_EQ(limits.ptMinTrackSize.x, std::min<LONG>(look.smallest.x, work.right - work.left));
    EXPECT_EQ(limits.ptMinTrackSize.y, std::min<LONG>(look.smallest.y, work.bottom - work.top));
}

// At 150 % the load button stands at one and a half times its place, and so
// on; the system's DPI is the registry's, which scripts/test-windows sets to
// 144 and 192 for a second and third run of this test.
TEST(Win32Window, OpensScaledToTheSystemsDpi) {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    const auto* look = std::find_if(std::begin(kScaledLooks), std::end(kScaledLooks),
                                    [dpi](const ScaledLook& l) { return l.dpi == dpi; });
    if (look == std::end(kScaledLooks)) GTEST_SKIP() << "no expected look at " << dpi << " dpi";
    WindowDriver window("C:\\nowhere\\");
    ExpectLook(window, *look);
}

// Moved onto a monitor of another DPI, the window takes the frame that the
// system suggests and scales its look; back again, it is as it was.
TEST(Win32Window, ADpiChangeScalesTheLookIntoTheSuggestedFrame) {
    testsupport::TempDir dir;
    const std::string game = CopyDemoGame(dir);
    WindowDriver window(game);
    window.PressLoad(DemoSave(game));
    ASSERT_TRUE(window.errors.empty());
    HWND form = window.Form().Handle();
    // "loading.." takes the size of its text, which grows with its font.
    const RECT loading = PlaceInWindow(window.Window(Control::Label4));
    const double loadingWidth = loading.right - loading.left;
    for (const ScaledLook& look : {kScaledLooks[1], kScaledLooks[2], kScaledLooks[0]}) {
        RECT suggested = {40, 30, 40 + look.frame.cx, 30 + look.frame.cy};
        SendMessageW(form, WM_DPICHANGED, MAKEWPARAM(look.dpi, look.dpi),
                     reinterpret_cast<LPARAM>(&suggested));
        ExpectLook(window, look);
        RECT frame{};
        GetWindowRect(form, &frame);
        EXPECT_EQ(frame.left, 40);
        EXPECT_EQ(frame.top, 30);
        const RECT label = PlaceInWindow(window.Window(Control::Label4));
        EXPECT_NEAR(label.right - label.left, loadingWidth * look.dpi / 96, loadingWidth * 0.15);
    }
    // The loaded lists keep their entries, and the form its state.
    EXPECT_EQ(window.Entries(Control::ListBox1).size(), 42u);
    window.ChooseRow(Control::ListBox2, 0);
    EXPECT_EQ(window.Text(Control::Edit2), "itm_long_sword 长剑");
}

// Controls moved by a new size would otherwise keep the pixels of their old
// place: every control is painted again.
TEST(Win32Window, MaximisingAndResizingPaintEveryControlAgain) {
    const struct {
        const char* change;
        void (*apply)(HWND window);
    } cases[] = {
        {"maximise", [](HWND w) { ShowWindow(w, SW_MAXIMIZE); }},
        {"resize",
         [](HWND w) {
             SetWindowPos(w, nullptr, 0, 0, form::kFirstWindow.width + 120,
                          form::kFirstWindow.height + 90,
                          SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        LoadedDemo demo;
        WindowDriver& window = demo.window;
        ASSERT_TRUE(window.errors.empty());
        HWND main = window.Form().Handle();
        window.Form().Show();
        win32test::PumpMessages();
        RedrawWindow(main, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        c.apply(main);
        for (int i = 0; i < form::kControlCount; ++i) {
            const auto control = static_cast<Control>(i);
            if (!Shown(window.Window(control))) continue;
            SCOPED_TRACE(i);
            EXPECT_TRUE(GetUpdateRect(window.Window(control), nullptr, FALSE));
        }
    }
}

TEST(Win32Window, LoadsTheDemoSaveFromAChineseFolder) {
    LoadedDemo demo("游戏 文件夹");
    WindowDriver& window = demo.window;
    ASSERT_TRUE(window.errors.empty()) << window.errors[0].text;
    EXPECT_EQ(window.Entries(Control::ListBox1).size(), 42u);
    EXPECT_EQ(window.Entries(Control::ListBox3).size(), 30u);
    EXPECT_EQ(window.Entries(Control::ListBox1)[1], "itm_bread 面包");
    const std::vector<std::string> slots = window.Entries(Control::ListBox2);
    ASSERT_EQ(slots.size(), 96u);
    EXPECT_EQ(slots.front(), "\u20071  长剑 · 淬火的");
    EXPECT_EQ(slots.back(), "96  —");
    EXPECT_EQ(SendMessageW(window.Window(Control::ListBox2), LB_GETCURSEL, 0, 0), LB_ERR);
    EXPECT_EQ(SendMessageW(window.Window(Control::ListBox1), LB_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(SendMessageW(window.Window(Control::ListBox3), LB_GETCURSEL, 0, 0), 0);
    for (Control c : {Control::ListBox1, Control::ListBox2, Control::ListBox3, Control::ItemFilter,
                      Control::ModifierFilter}) {
        EXPECT_TRUE(Shown(window.Window(c)));
    }
    EXPECT_FALSE(Shown(window.Window(Control::Label4)));
    EXPECT_EQ(window.EnabledButtons(), "23");
    EXPECT_EQ(window.Text(Control::SaveName), "demo.sav");
}

TEST(Win32Window, TheUsersChoiceOfASlotShowsItAndAChoiceFromCodeDoesNot) {
    LoadedDemo demo;
    WindowDriver& window = demo.window;
    ASSERT_TRUE(window.errors.empty());

    window.Form().SetItemIndex(Control::ListBox2, 4);
    EXPECT_EQ(window.Text(Control::Edit1), "");

    window.ChooseRow(Control::ListBox2, 0);
    EXPECT_EQ(window.Text(Control::Edit1), "1");
    EXPECT_EQ(window.Text(Control::Edit2), "itm_long_sword 长剑");
    EXPECT_EQ(window.Text(Control::Edit3), "imod_tempered 淬火的");

    // The list itself tells of a selection that a key makes.
    window.PressKey(Control::ListBox2, VK_DOWN);
    EXPECT_EQ(window.Text(Control::Edit1), "2");
}

TEST(Win32Window, ModifiedSlotIsSavedAndLoadsBack) {
    testsupport::TempDir dir;
    const std::string game = CopyDemoGame(dir, "存档 测试");
    std::string chosenItem;
    {
        WindowDriver window(game);
        window.PressLoad(DemoSave(game));
        ASSERT_TRUE(window.errors.empty());
        window.ChooseRow(Control::ListBox2, 4);
        window.Form().SetItemIndex(Control::ListBox1, 3);
        window.Form().SetItemIndex(Control::ListBox3, 2);
        window.Click(Control::Button2);
        chosenItem = window.Entries(Control::ListBox1)[3];
        EXPECT_EQ(window.Text(Control::Edit1), "5");
        EXPECT_EQ(window.Text(Control::Edit2), chosenItem);
        EXPECT_EQ(window.Text(Control::SaveName), "demo.sav (未保存)");
        window.Click(Control::Button3);
        ASSERT_TRUE(window.errors.empty()) << window.errors[0].text;
        const win32test::ShownBox saved = {"win32_tests", "ok保存成功,请关闭修改器进行游戏"};
        EXPECT_EQ(window.messages, std::vector<win32test::ShownBox>{saved});
        EXPECT_EQ(window.EnabledButtons(), "");
        EXPECT_EQ(window.Text(Control::SaveName), "demo.sav");
    }
    WindowDriver again(game);
    again.PressLoad(DemoSave(game));
    ASSERT_TRUE(again.errors.empty());
    again.ChooseRow(Control::ListBox2, 4);
    EXPECT_EQ(again.Text(Control::Edit2), chosenItem);
    EXPECT_EQ(again.Text(Control::Edit3), again.Entries(Control::ListBox3)[2]);
}

TEST(Win32Window, AFailureIsShownCaptionedWithTheTitle) {
    testsupport::TempDir dir;
    const std::string game = CopyDemoGame(dir);
    const std::string notASave = dir.Write("game\\User\\Saves\\Demo\\short.sav", "short");
    WindowDriver window(game);
    window.PressLoad(notASave);
    const win32test::ShownBox shown = {"win32_tests", "Stream read error."};
    EXPECT_EQ(window.errors, std::vector<win32test::ShownBox>{shown});
    EXPECT_EQ(window.EnabledButtons(), "1");
}

// A failure that escapes even the form's guard (here its error display runs
// out of memory once) is told by the window's last net, in its language.
TEST(Win32Window, AFailureThatEscapesTheFormIsToldByTheLastNetInTheWindowsLanguage) {
    testsupport::TempDir dir;
    const std::string game = CopyDemoGame(dir);
    const std::string notASave = dir.Write("game\\User\\Saves\\Demo\\short.sav", "short");
    WindowDriver window(game, WindowLanguage::Chinese);
    bool failedOnce = false;
    window.Form().ErrorBox = [&window, &failedOnce](HWND, const std::string& caption,
                                                    const std::string& text) {
        if (!std::exchange(failedOnce, true)) throw std::bad_alloc();
        window.errors.push_back({caption, text});
    };
    window.PressLoad(notASave);
    const win32test::ShownBox shown = {"win32_tests", "内存不足."};
    EXPECT_EQ(window.errors, std::vector<win32test::ShownBox>{shown});
    EXPECT_EQ(window.EnabledButtons(), "1");
}

TEST(Win32Window, FilterBoxesAndKeysReachTheForm) {
    LoadedDemo demo;
    WindowDriver& window = demo.window;
    ASSERT_TRUE(window.errors.empty());

    SetWindowTextW(window.Window(Control::ItemFilter), L"剑");
    const std::vector<std::string> swords = window.Entries(Control::ListBox1);
    ASSERT_FALSE(swords.empty());
    EXPECT_LT(swords.size(), 42u);
    for (const std::string& entry : swords) EXPECT_NE(entry.find("剑"), std::string::npos);

    window.PressKey(Control::ItemFilter, VK_ESCAPE);
    EXPECT_EQ(window.Text(Control::ItemFilter), "");
    EXPECT_EQ(window.Entries(Control::ListBox1).size(), 42u);

    // The keys are the boxes' own, not the window's dialog keys.
    MSG escape = {window.Window(Control::ModifierFilter), WM_KEYDOWN, VK_ESCAPE, 1, 0, {0, 0}};
    EXPECT_TRUE(SendMessageW(window.Window(Control::ModifierFilter), WM_GETDLGCODE, VK_ESCAPE,
                             reinterpret_cast<LPARAM>(&escape)) &
                DLGC_WANTMESSAGE);

    // Enter in the item list presses modify.
    window.ChooseRow(Control::ListBox2, 9);
    window.Form().SetItemIndex(Control::ListBox1, 2);
    window.PressKey(Control::ListBox1, VK_RETURN);
    EXPECT_EQ(window.Text(Control::Edit1), "10");
    EXPECT_EQ(window.Text(Control::Edit2), window.Entries(Control::ListBox1)[2]);
}

// What undo and redo do is the form's; the window's message loop hands it
// the keys, except in a filter box, whose own undo takes back its text.
TEST(Win32Window, UndoAndRedoKeysReachTheFormOutsideTheFilterBoxes) {
    LoadedDemo demo;
    WindowDriver& window = demo.window;
    window.ChooseRow(Control::ListBox2, 4);
    const std::string before = window.Text(Control::Edit2);
    window.Form().SetItemIndex(Control::ListBox1, 3);
    window.Click(Control::Button2);
    const std::string after = window.Text(Control::Edit2);
    ASSERT_NE(after, before);

    struct Case {
        Control where;
        WPARAM key;
        bool shift;
        const std::string& item;  // in slot 5 then
        const char* name;
    } cases[] = {
        {Control::ListBox1, 'Z', false, before, "demo.sav"},
        {Control::ListBox2, 'Y', false, after, "demo.sav (未保存)"},
        {Control::Button2, 'Z', false, before, "demo.sav"},
        {Control::Edit2, 'Z', true, after, "demo.sav (未保存)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window.PressWithCtrl(c.where, c.key, c.shift);
        EXPECT_EQ(window.Text(Control::Edit2), c.item);
        EXPECT_EQ(SendMessageW(window.Window(Control::ListBox2), LB_GETCURSEL, 0, 0), 4);
        EXPECT_EQ(window.Text(Control::SaveName), c.name);
    }

    SendMessageW(window.Window(Control::ItemFilter), WM_CHAR, L's', 1);
    ASSERT_EQ(window.Text(Control::ItemFilter), "s");
    window.PressWithCtrl(Control::ItemFilter, 'Z');
    EXPECT_EQ(window.Text(Control::ItemFilter), "");
    EXPECT_EQ(window.Text(Control::Edit2), after);
    window.PressWithCtrl(Control::ListBox1, 'Z');
    ASSERT_EQ(window.Text(Control::Edit2), before);
    window.PressWithCtrl(Control::ItemFilter, 'Y');
    window.PressWithCtrl(Control::ItemFilter, 'Z', true);
    EXPECT_EQ(window.Text(Control::Edit2), before);
    EXPECT_TRUE(window.errors.empty());
}

// The demo's tide saber is "潮 汐 弯 刀" in its table; a filter that matches
// nothing says so in the list's place.
TEST(Win32Window, FilterFindsNamesWithoutTheirSpacesAndSaysWhenNothingMatches) {
    LoadedDemo demo;
    WindowDriver& window = demo.window;
    ASSERT_TRUE(window.errors.empty());
    SetWindowTextW(window.Window(Control::ItemFilter), L"弯刀");
    EXPECT_EQ(window.Entries(Control::ListBox1),
              std::vector<std::string>{"itm_tide_saber 潮 汐 弯 刀"});
    SetWindowTextW(window.Window(Control::ItemFilter), L"zzz");
    EXPECT_EQ(window.Entries(Control::ListBox1), std::vector<std::string>{"无匹配"});
    EXPECT_FALSE(IsWindowEnabled(window.Window(Control::ListBox1)));
}

// Each row is painted as the system paints a list of strings: the window's
// colours, the selection's for the selected row, grey text for the one row
// that says nothing matches.
TEST(Win32Window, ListsPaintTheirRowsAsTheSystemsListsDo) {
    LoadedDemo demo;
    WindowDriver& window = demo.window;
    ASSERT_TRUE(window.errors.empty());
    HWND items = window.Window(Control::ListBox1);
    window.Form().SetItemIndex(Control::ListBox1, 2);
    const struct {
        const wchar_t* filter;
        int row;
        int background;
        int text;
        int notText;  // a colour that the row's text must not take
    } cases[] = {
        {L"", 1, COLOR_WINDOW, COLOR_WINDOWTEXT, COLOR_HIGHLIGHT},
        {L"", 2, COLOR_HIGHLIGHT, COLOR_HIGHLIGHTTEXT, COLOR_WINDOWTEXT},
        {L"zzz", 0, COLOR_WINDOW, COLOR_GRAYTEXT, COLOR_WINDOWTEXT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        SetWindowTextW(window.Window(Control::ItemFilter), c.filter);
        const std::set<COLORREF> colours = ListPicture(items).RowColours(c.row);
        EXPECT_TRUE(colours.count(GetSysColor(c.background)));
        EXPECT_TRUE(colours.count(GetSysColor(c.text)));
        EXPECT_FALSE(colours.count(GetSysColor(c.notText)));
    }
}

// A click on row k of a filtered list chooses the entry that row shows, and
// modify writes that entry's own position in the full list.
TEST(Win32Window, AClickOnARowChoosesTheEntryItShows) {
    LoadedDemo demo;
    WindowDriver& window = demo.window;
    ASSERT_TRUE(window.errors.empty());
    window.Form().Show();
    const std::vector<std::string> all = window.Entries(Control::ListBox1);

    window.ClickRow(Control::ListBox2, 6);
    EXPECT_EQ(window.Text(Control::Edit1), "7");

    SetWindowTextW(window.Window(Control::ItemFilter), L"剑");
    const std::vector<std::string> swords = window.Entries(Control::ListBox1);
    ASSERT_GE(swords.size(), 2u);
    EXPECT_EQ(SendMessageW(window.Window(Control::ListBox1), LB_GETCOUNT, 0, 0),
              static_cast<LRESULT>(swords.size()));
    window.ClickRow(Control::ListBox1, 1);
    EXPECT_EQ(SendMessageW(window.Window(Control::ListBox1), LB_GETCURSEL, 0, 0), 1);
    window.Click(Control::Button2);
    EXPECT_EQ(window.Text(Control::Edit2), swords[1]);
    const auto position = std::find(all.begin(), all.end(), swords[1]) - all.begin();
    ASSERT_NE(window.Form().Form().Session(), nullptr);
    EXPECT_EQ(window.Form().Form().Session()->Slot(7).item, position);
}

// The list box's own search takes 4, then 2 as a search for "2" alone; the
// form's prefix takes them as one (its clock stands still here).
TEST(Win32Window, TypingASlotsNumberInTheSlotListChoosesAndShowsIt) {
    LoadedDemo demo;
    WindowDriver& window = demo.window;
    ASSERT_TRUE(window.errors.empty());
    window.Form().Form().SetClock([] { return std::chrono::steady_clock::time_point{}; });
    HWND slots = window.Window(Control::ListBox2);
    SendMessageW(slots, WM_CHAR, L'4', 0);
    SendMessageW(slots, WM_CHAR, L'2', 0);
    EXPECT_EQ(SendMessageW(slots, LB_GETCURSEL, 0, 0), 41);
    EXPECT_EQ(window.Text(Control::Edit1), "42");
    EXPECT_EQ(window.Text(Control::Edit2), "itm_no_item 无");
    for (const wchar_t c : std::wstring(L"ITM_TI")) {
        SendMessageW(window.Window(Control::ListBox1), WM_CHAR, c, 0);
    }
    EXPECT_EQ(SendMessageW(window.Window(Control::ListBox1), LB_GETCURSEL, 0, 0), 14);
}

TEST(Win32Window, HoveringASlotShowsWhatItHolds) {
    LoadedDemo demo;
    WindowDriver& window = demo.window;
    ASSERT_TRUE(window.errors.empty());
    EXPECT_EQ(window.HoverRow(Control::ListBox2, 0), "itm_long_sword 长剑\nimod_tempered 淬火的");
}

// A file dropped from the shell: the block that WM_DROPFILES hands over.
HGLOBAL DropOf(const std::wstring& path) {
    const std::size_t bytes = sizeof(DROPFILES) + (path.size() + 2) * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GHND, bytes);
    auto* drop = static_cast<DROPFILES*>(GlobalLock(memory));
    drop->pFiles = sizeof(DROPFILES);
    drop->fWide = TRUE;
    auto* names = reinterpret_cast<wchar_t*>(reinterpret_cast<char*>(drop) + sizeof(DROPFILES));
    path.copy(names, path.size());
    GlobalUnlock(memory);
    return memory;
}

// Without a game folder the window asks the folder picker first, in its
// language, and refuses a folder without Modules.
TEST(Win32Window, TheFolderPickerGivesTheGameBeforeTheFileDialog) {
    testsupport::TempDir dir;
    const std::string game = CopyDemoGame(dir, "游戏");
    WindowDriver window(std::nullopt);
    window.folderAnswers.Queue(game + "User");
    window.PressLoad(DemoSave(game));
    ASSERT_EQ(window.errors.size(), 1u);
    EXPECT_EQ(window.errors[0].text,
              platform::FormatMessage(window.Form().Form().Texts().notAGameFolder, game + "User"));
    EXPECT_TRUE(window.dialogFilters.empty());

    window.folderAnswers.Queue(game);
    window.PressLoad(DemoSave(game));
    EXPECT_EQ(window.errors.size(), 1u);
    EXPECT_EQ(
        window.folderCaptions,
        std::vector<std::string>(2, std::string(window.Form().Form().Texts().chooseGameFolder)));
    EXPECT_EQ(window.Entries(Control::ListBox1).size(), 42u);
    EXPECT_EQ(window.EnabledButtons(), "23");
}

TEST(Win32Window, ADroppedSaveLoads) {
    testsupport::TempDir dir;
    const std::string game = CopyDemoGame(dir, "拖放");
    WindowDriver window(game);
    EXPECT_TRUE(GetWindowLongPtrW(window.Form().Handle(), GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
    SendMessageW(window.Form().Handle(), WM_DROPFILES,
                 reinterpret_cast<WPARAM>(DropOf(platform::Wide(DemoSave(game)))), 0);
    ASSERT_TRUE(window.errors.empty());
    EXPECT_TRUE(window.dialogFilters.empty());
    EXPECT_EQ(window.Entries(Control::ListBox1).size(), 42u);
    EXPECT_EQ(window.EnabledButtons(), "23");
    // Loaded, a further drop would do nothing: the window takes none.
    EXPECT_FALSE(GetWindowLongPtrW(window.Form().Handle(), GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
}

TEST(Win32Window, ClosingWithUnsavedEditsAsksFirst) {
    struct Case {
        form::CloseAnswer answer;
        bool closed;
    } cases[] = {
        {form::CloseAnswer::Cancel, false},
        {form::CloseAnswer::DontSave, true},
        {form::CloseAnswer::Save, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        testsupport::TempDir dir;
        const std::string game = CopyDemoGame(dir);
        WindowDriver window(game);
        window.closeAnswer = c.answer;
        window.PressLoad(DemoSave(game));
        window.ChooseRow(Control::ListBox2, 0);
        window.Form().SetItemIndex(Control::ListBox1, 5);
        window.Click(Control::Button2);
        SendMessageW(window.Form().Handle(), WM_CLOSE, 0, 0);
        win32test::PumpMessages();
        const std::vector<std::string> asked = {
            "win32_tests", "存档有尚未保存的修改。关闭前保存吗?", "保存", "不保存", "取消"};
        EXPECT_EQ(window.questions, std::vector<std::vector<std::string>>{asked});
        EXPECT_EQ(window.Form().Handle() == nullptr, c.closed);
        EXPECT_EQ(window.messages.size(), c.answer == form::CloseAnswer::Save ? 1u : 0u);
    }
}

TEST(Win32Window, ClosingWithoutEditsAsksNothing) {
    WindowDriver window("C:\\nowhere\\");
    SendMessageW(window.Form().Handle(), WM_CLOSE, 0, 0);
    win32test::PumpMessages();
    EXPECT_TRUE(window.questions.empty());
    EXPECT_EQ(window.Form().Handle(), nullptr);
}

}  // namespace
