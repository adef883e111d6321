#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "form/view.h"
#include "platform/native_file.h"
#include "window_driver.h"

// What the window shows of the slots and the keys and menus that reach it:
// the slot rows, the slot list's menu, the Tab walk, the tips after a scroll,
// the sort choice.
namespace {

using form::Control;
using win32test::LoadedDemo;
using win32test::WindowDriver;

const std::string kPad = "\u2007";

TEST(Win32Window, SlotRowsShowWhatEachSlotHoldsAndMarkEditsUntilSaved) {
    LoadedDemo demo;
    WindowDriver& window = demo.window;
    ASSERT_TRUE(window.errors.empty());
    const std::vector<std::string> rows = window.Entries(Control::ListBox2);
    ASSERT_EQ(rows.size(), 96u);
    EXPECT_EQ(rows[0], kPad + "1  长剑 · 淬火的");
    EXPECT_EQ(rows[9], "10  —");
    // Wide enough for those rows: no scroll bar sideways.
    HWND slots = window.Window(Control::ListBox2);
    RECT client{};
    GetClientRect(slots, &client);
    EXPECT_LE(SendMessageW(slots, LB_GETHORIZONTALEXTENT, 0, 0), client.right);
    window.ChooseRow(Control::ListBox2, 9);
    window.ChooseRow(Control::ListBox1, 13);
    window.Click(Control::Button2);
    EXPECT_EQ(window.Form().RowText(Control::ListBox2, 9), "10  长剑 *");
    EXPECT_EQ(SendMessageW(slots, LB_GETCURSEL, 0, 0), 9);
    EXPECT_EQ(window.Text(Control::Edit1), "10");
}

TEST(Win32Window, TheSlotListsMenuActsOnTheRowUnderTheMouseAndGreysWhatDoesNothing) {
    LoadedDemo demo;
    WindowDriver& window = demo.window;
    ASSERT_TRUE(window.errors.empty());
    std::vector<std::vector<form::MenuEntry>> menus;
    int answer = 2;  // empty this slot
    window.Form().MenuChooser = [&](HWND, POINT, const std::vector<form::MenuEntry>& entries) {
        menus.push_back(entries);
        return answer;
    };
    HWND slots = window.Window(Control::ListBox2);
    RECT row{};
    SendMessageW(slots, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&row));
    POINT at = {row.left + 5, (row.top + row.bottom) / 2};
    ClientToScreen(slots, &at);
    SendMessageW(window.Form().Handle(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(slots),
                 MAKELPARAM(at.x, at.y));
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus[0],
              (std::vector<form::MenuEntry>{
                  {"撤销", "Ctrl+Z", false}, {"重做", "Ctrl+Y", false}, {"清空此格", "", true}}));
    EXPECT_EQ(SendMessageW(slots, LB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(window.Form().RowText(Control::ListBox2, 1), kPad + "2  — *");
    // By keys: the chosen slot, whose emptying is taken back.
    answer = 0;
    SendMessageW(window.Form().Handle(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(slots), -1);
    ASSERT_EQ(menus.size(), 2u);
    EXPECT_EQ(menus[1][0].enabled, true);
    EXPECT_EQ(menus[1][2].enabled, false);
    EXPECT_EQ(window.Form().RowText(Control::ListBox2, 1), kPad + "2  鸢盾 · 加固的");
    EXPECT_TRUE(window.errors.empty());
}

// Tab from the slot list goes once round every control that takes keys, in
// reading order, past the disabled load button.
TEST(Win32Window, TabWalksTheControlsOnceRoundInReadingOrder) {
    LoadedDemo demo;
    WindowDriver& window = demo.window;
    ASSERT_TRUE(window.errors.empty());
    HWND main = window.Form().Handle();
    window.Form().Show();
    win32test::PumpMessages();
    std::vector<HWND> order;
    for (Control c :
         {Control::ItemFilter, Control::TypeChoice, Control::SortChoice, Control::ListBox1,
          Control::ModifierFilter, Control::OnlyAllowedBox, Control::ListBox3, Control::Edit1,
          Control::Edit2, Control::Edit3, Control::Button2, Control::Button3, Control::ListBox2}) {
        order.push_back(window.Window(c));
    }
    // Tab moves to the next control that the dialog manager finds, the walk
    // that IsDialogMessage makes; asked directly, so that a window of another
    // test on the same display cannot take the focus from under the walk.
    std::vector<HWND> visited;
    HWND at = window.Window(Control::ListBox2);
    for (std::size_t i = 0; i < order.size(); ++i) {
        at = GetNextDlgTabItem(main, at, FALSE);
        visited.push_back(at);
    }
    EXPECT_EQ(visited, order);
}

// The mouse rests on the slot list's first row while typed numbers scroll
// it: the tip is that of the row now under the mouse.
TEST(Win32Window, ATipFollowsTheRowUnderTheMouseAfterAScroll) {
    LoadedDemo demo;
    WindowDriver& window = demo.window;
    ASSERT_TRUE(window.errors.empty());
    window.Form().Form().SetClock([] { return std::chrono::steady_clock::time_point{}; });
    const std::string first = window.HoverRow(Control::ListBox2, 0);
    HWND slots = window.Window(Control::ListBox2);
    SendMessageW(slots, WM_CHAR, L'9', 0);
    SendMessageW(slots, WM_CHAR, L'6', 0);
    const auto top = static_cast<int>(SendMessageW(slots, LB_GETTOPINDEX, 0, 0));
    ASSERT_GT(top, 0);
    const std::string now = window.TipText(Control::ListBox2);
    EXPECT_NE(now, first);
    EXPECT_EQ(now, window.HoverRow(Control::ListBox2, top));
}

TEST(Win32Window, TheSortChoiceOrdersTheItemsAndModifyWritesTheRealPosition) {
    LoadedDemo demo;
    WindowDriver& window = demo.window;
    ASSERT_TRUE(window.errors.empty());
    const form::WindowTexts& texts = window.Form().Form().Texts();
    EXPECT_EQ(window.Choices(Control::SortChoice),
              std::vector<std::string>(texts.sortNames.begin(), texts.sortNames.end()));
    window.ChooseEntry(Control::SortChoice, 1);  // by price
    EXPECT_EQ(window.Form().RowText(Control::ListBox1, 0).rfind("itm_scale_armor", 0), 0u);
    window.ChooseRow(Control::ListBox2, 0);
    window.ChooseRow(Control::ListBox1, 0);
    window.Click(Control::Button2);
    EXPECT_EQ(window.Form().Form().Session()->Slot(1).item, 29);
    EXPECT_TRUE(window.errors.empty());
}

}  // namespace
