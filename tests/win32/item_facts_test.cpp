#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "catalog/catalog.h"
#include "form/facts_line.h"
#include "form/list_rows.h"
#include "win32/windows_controls.h"
#include "window_driver.h"

// What the window shows of what each item is: the type choice, the check box,
// the facts line, grey rows and the rows' tips.
namespace {

using form::Control;
using win32test::ListPicture;
using win32test::LoadedDemo;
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

// The positions in its full list of the entries that a list shows.
std::vector<int> Positions(WindowDriver& window, Control list) {
    std::vector<int> positions;
    const auto rows = static_cast<int>(SendMessageW(window.Window(list), LB_GETCOUNT, 0, 0));
    for (int row = 0; row < rows; ++row)
        positions.push_back(window.Form().Form().PositionOfRow(list, row));
    return positions;
}

// What the form makes of the highlighted item and modifier, shown as it is.
std::string ExpectedFacts(WindowDriver& window) {
    const form::EditorForm& form = window.Form().Form();
    const int modifier =
        form.PositionOfRow(Control::ListBox3, window.Form().ItemIndex(Control::ListBox3));
    return form::FactsLine(
        form.Session()->Catalog(),
        form.PositionOfRow(Control::ListBox1, window.Form().ItemIndex(Control::ListBox1)),
        modifier < 0 ? std::nullopt : std::optional<std::int64_t>(modifier), form.Texts());
}

// On the demo: the shields chosen in the type choice, the item list shows
// them only; a highlighted shield's facts stand below the fields and in its
// row's tip, the modifiers it does not get are grey, and the check box hides
// them.
TEST(Win32Window, TheTypeChoiceTheCheckBoxAndTheFactsLineReachTheForm) {
    LoadedDemo demo;
    WindowDriver& window = demo.window;
    ASSERT_TRUE(window.errors.empty());
    const catalog::Catalog& catalog = window.Form().Form().Session()->Catalog();
    HWND choice = window.Window(Control::TypeChoice);
    const std::vector<std::string> choices = window.Choices(Control::TypeChoice);
    ASSERT_FALSE(choices.empty());
    EXPECT_EQ(choices[0], "全部类型");
    EXPECT_EQ(SendMessageW(choice, CB_GETCURSEL, 0, 0), 0);
    const auto shields = std::find_if(choices.begin(), choices.end(),
                                      [](const std::string& c) { return c.starts_with("盾牌 ("); });
    ASSERT_NE(shields, choices.end());

    window.ChooseEntry(Control::TypeChoice, static_cast<int>(shields - choices.begin()));
    const std::vector<int> items = Positions(window, Control::ListBox1);
    EXPECT_EQ(*shields, "盾牌 (" + std::to_string(items.size()) + ")");
    ASSERT_GE(items.size(), 2u);
    for (const int item : items) {
        const auto& facts = catalog::FactsOfItem(catalog, item);
        ASSERT_TRUE(facts);
        EXPECT_EQ(facts->type, catalog::ItemType::Shield);
    }

    // Highlighted by the mouse, then by a key.
    window.Form().Show();
    window.ClickRow(Control::ListBox1, 0);
    EXPECT_NE(window.Text(Control::FactsLine), "");
    EXPECT_EQ(window.Text(Control::FactsLine), ExpectedFacts(window));
    window.PressKey(Control::ListBox1, VK_DOWN);
    ASSERT_EQ(window.Form().ItemIndex(Control::ListBox1), 1);
    EXPECT_EQ(window.Text(Control::FactsLine), ExpectedFacts(window));
    EXPECT_EQ(window.HoverRow(Control::ListBox1, 1),
              form::FactsLine(catalog, items[1], std::nullopt, window.Form().Form().Texts()));

    // The modifiers the shield does not get are grey; the check box hides them.
    HWND modifierList = window.Window(Control::ListBox3);
    const std::vector<int> modifiers = Positions(window, Control::ListBox3);
    const auto& shield = catalog::FactsOfItem(catalog, items[1]);
    RECT client{};
    GetClientRect(modifierList, &client);
    const auto onScreen = static_cast<std::size_t>(
        client.bottom / SendMessageW(modifierList, LB_GETITEMHEIGHT, 0, 0));
    std::vector<int> gets;
    for (std::size_t row = 0; row < modifiers.size(); ++row) {
        const bool fits =
            catalog::ItemGetsModifier(shield, static_cast<std::size_t>(modifiers[row]));
        if (fits) gets.push_back(modifiers[row]);
        if (row >= onScreen || static_cast<int>(row) == window.Form().ItemIndex(Control::ListBox3))
            continue;
        SCOPED_TRACE(row);
        EXPECT_EQ(TextColours(modifierList, static_cast<int>(row)),
                  std::set<int>{fits ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT});
    }
    ASSERT_LT(gets.size(), modifiers.size());
    window.Click(Control::OnlyAllowedBox);
    EXPECT_EQ(SendMessageW(window.Window(Control::OnlyAllowedBox), BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(Positions(window, Control::ListBox3), gets);
    window.Click(Control::OnlyAllowedBox);
    EXPECT_EQ(Positions(window, Control::ListBox3), modifiers);

    // The keys of a combo box: Home chooses the first entry, F4 opens it.
    window.PressKey(Control::TypeChoice, VK_HOME);
    EXPECT_EQ(SendMessageW(choice, CB_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(Positions(window, Control::ListBox1).size(), catalog.items.size());
    SetFocus(choice);
    window.PressKey(Control::TypeChoice, VK_F4);
    EXPECT_TRUE(SendMessageW(choice, CB_GETDROPPEDSTATE, 0, 0));
    window.PressKey(Control::TypeChoice, VK_ESCAPE);
    EXPECT_FALSE(SendMessageW(choice, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_TRUE(window.errors.empty());
}

}  // namespace
