#include <gtest/gtest.h>

#include <cstddef>
#include <set>
#include <string>
#include <vector>

#include "form/list_rows.h"
#include "win32/windows_controls.h"
#include "window_driver.h"

// What the window shows of what each item is: the type choice, the check box,
// the facts line, grey rows and the rows' tips.
namespace {

using form::Control;
using win32test::ListPicture;
using win32test::WindowDriver;

// Rows of the test's own: "NAME i", grey where `grey` says, each with a tip
// that names it.
class Rows final : public form::ListRows {
  public:
    explicit Rows(std::size_t count, const std::string& name = "row") {
        for (std::size_t i = 0; i < count; ++i) texts_.push_back(name + " " + std::to_string(i));
    }
    std::size_t Count() const override { return texts_.size(); }
    const std::string& Text(std::size_t row) const override { return texts_[row]; }
    bool Grey(std::size_t row) const override { return grey.count(row) != 0; }
    std::string Tip(std::size_t row) const override { return "tip of " + texts_[row]; }

    std::set<std::size_t> grey;

  private:
    std::vector<std::string> texts_;
};

// The colours that a row's text is drawn in, among those the test tells
// apart: those of the row that are not its background.
std::set<int> TextColours(HWND list, int row) {
    const std::set<COLORREF> drawn = ListPicture(list).RowColours(row);
    const COLORREF background =
        GetSysColor(drawn.count(GetSysColor(COLOR_HIGHLIGHT)) ? COLOR_HIGHLIGHT : COLOR_WINDOW);
    std::set<int> found;
    for (int colour : {COLOR_WINDOWTEXT, COLOR_GRAYTEXT, COLOR_HIGHLIGHTTEXT}) {
        if (GetSysColor(colour) != background && drawn.count(GetSysColor(colour)))
            found.insert(colour);
    }
    return found;
}

// A grey row is drawn in the system's grey text, except when selected; a
// repaint draws what the rows say now and leaves the list where it was.
TEST(Win32Window, GreyRowsAreDrawnGreyUnlessSelectedAndRepaintKeepsTheList) {
    WindowDriver window("C:\\nowhere\\");
    window.Form().Show();
    window.Form().SetVisible(Control::ListBox3, true);
    HWND list = window.Window(Control::ListBox3);
    Rows rows(200);
    rows.grey = {0, 2, 150};
    window.Form().SetRows(Control::ListBox3, rows);
    window.Form().SetItemIndex(Control::ListBox3, 2);
    const struct {
        int row;
        std::set<int> text;
    } cases[] = {
        {0, {COLOR_GRAYTEXT}},
        {1, {COLOR_WINDOWTEXT}},
        {2, {COLOR_HIGHLIGHTTEXT}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(TextColours(list, c.row), c.text);
    }

    window.Form().SetItemIndex(Control::ListBox3, 160);
    const LRESULT top = SendMessageW(list, LB_GETTOPINDEX, 0, 0);
    ASSERT_GT(top, 0);
    win32test::PumpMessages();
    UpdateWindow(list);
    rows.grey = {static_cast<std::size_t>(top) + 1};
    window.Form().RepaintRows(Control::ListBox3);
    RECT dirty{};
    EXPECT_TRUE(GetUpdateRect(list, &dirty, FALSE));
    EXPECT_EQ(SendMessageW(list, LB_GETCOUNT, 0, 0), 200);
    EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 160);
    EXPECT_EQ(SendMessageW(list, LB_GETTOPINDEX, 0, 0), top);
    EXPECT_EQ(TextColours(list, static_cast<int>(top) + 1), std::set<int>{COLOR_GRAYTEXT});
    EXPECT_EQ(TextColours(list, static_cast<int>(top)), std::set<int>{COLOR_WINDOWTEXT});
}

// The tooltip takes the tip of the row under the mouse wherever the list is
// scrolled, the new rows' after a change of rows, and tips given for the
// whole list over the rows' own.
TEST(Win32Window, RowTipsAreTheHoveredRowsWhereverTheListIsScrolled) {
    WindowDriver window("C:\\nowhere\\");
    for (const Control listed : {Control::ListBox1, Control::ListBox3}) {
        SCOPED_TRACE(static_cast<int>(listed));
        window.Form().SetVisible(listed, true);
        HWND list = window.Window(listed);
        Rows many(500, "many");
        window.Form().SetRows(listed, many);
        SendMessageW(list, LB_SETTOPINDEX, 300, 0);
        EXPECT_EQ(window.HoverRow(listed, 303), "tip of many 303");
        SendMessageW(list, LB_SETTOPINDEX, 0, 0);
        EXPECT_EQ(window.HoverRow(listed, 3), "tip of many 3");

        // The same row under the mouse, of other rows.
        Rows few(10, "few");
        window.Form().SetRows(listed, few);
        EXPECT_EQ(window.HoverRow(listed, 3), "tip of few 3");
        window.Form().SetToolTips(listed, {"given 0", "given 1", "given 2", "given 3"});
        EXPECT_EQ(window.HoverRow(listed, 3), "given 3");
    }
}

}  // namespace
