#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <new>
#include <set>
#include <utility>
#include <vector>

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

// How the window looks: its texts, its controls and their fonts, tab order
// and icon, and their places as the window grows, is maximised or changes DPI.
namespace {

using form::Control;
using form::WindowLanguage;
using testsupport::CopyDemoGame;
using testsupport::DemoSave;
using win32test::ListPicture;
using win32test::LoadedDemo;
using win32test::TextOf;
using win32test::WindowDriver;

using win32test::HasStyle;
using win32test::Shown;

std::wstring ClassOf(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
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
// The program's icon, the big one and the small one of the title bar, which
// the window has from its class, from its start.
TEST(Win32Window, CarriesTheProgramsIcon) {
    WindowDriver window("C:\\nowhere\\");
    HWND main = window.Form().Handle();
    EXPECT_NE(GetClassLongPtrW(main, GCLP_HICON), 0);
    EXPECT_NE(GetClassLongPtrW(main, GCLP_HICONSM), 0);
}

std::vector<HWND> ChildrenOf(HWND window) {
    std::vector<HWND> children;
    EnumChildWindows(
        window,
        [](HWND child, LPARAM found) {
            reinterpret_cast<std::vector<HWND>*>(found)->push_back(child);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&children));
    return children;
}

// A control that waits for a load is not made before one: the start shows
// none of them, nor the save's name, which it has none of. Their events must
// not make them either, nor a right click.
TEST(Win32Window, NoControlThatWaitsForALoadIsMadeBeforeIt) {
    WindowDriver window("C:\\nowhere\\");
    window.Form().Show();
    win32test::PumpMessages();
    HWND main = window.Form().Handle();
    // Each control that takes the focus tells the window so.
    for (HWND child : ChildrenOf(main)) SetFocus(child);
    SendMessageW(main, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(main), MAKELPARAM(10, 10));
    win32test::PumpMessages();
    for (HWND child : ChildrenOf(main)) {
        SCOPED_TRACE(GetDlgCtrlID(child));
        EXPECT_TRUE(Shown(child));
    }
    // The three labels, buttons and slot fields.
    EXPECT_EQ(ChildrenOf(main).size(), 9U);
}

// Once the program is idle, the window makes them, hidden, each in its place
// in the tab order; a load then shows them.
TEST(Win32Window, AnIdleWindowMakesTheControlsThatWaitHidden) {
    WindowDriver window("C:\\nowhere\\");
    window.Form().Show();
    win32test::PumpMessages();
    int steps = 0;
    while (window.Form().DoIdleStep()) ++steps;
    EXPECT_EQ(steps, 11);
    const std::vector<HWND> children = ChildrenOf(window.Form().Handle());
    EXPECT_EQ(children.size(), static_cast<std::size_t>(form::kControlCount));
    // Those of the start and the save's name, empty.
    EXPECT_EQ(std::count_if(children.begin(), children.end(), Shown), 10);
    EXPECT_EQ(TabStopsAsStacked(window), InTabOrder(window));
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
    // So do the entries a list scrolls sideways over, measured anew.
    const auto itemsExtent = [&window] {
        return static_cast<double>(
            SendMessageW(window.Window(Control::ListBox1), LB_GETHORIZONTALEXTENT, 0, 0));
    };
    const double extent = itemsExtent();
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
        EXPECT_NEAR(itemsExtent(), extent * look.dpi / 96, extent * 0.15);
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

}  // namespace
