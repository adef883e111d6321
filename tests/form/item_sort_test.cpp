/*
 * Drives a loaded demo form through its sort choice and reads back which items the list shows, in
 * what order and which one is highlighted. Sorting, type choice and text filter act on the same
 * list, so each step builds on the state that the previous one left.
 */
#include <gtest/gtest.h>

#include "demo_form.h"

namespace {

using form::Control;
using formtest::DemoForm;
using namespace formtest::demo;

constexpr int kByPrice = 1;
constexpr int kByArmor = 3;

TEST(FormItemSort, OrdersTheRowsUnderTheFilterAndTheTypeAndModifyWritesTheRealPosition) {
    DemoForm d;
    ASSERT_TRUE(d.Load());
    const form::WindowTexts& texts = form::WindowTextsIn(form::WindowLanguage::Chinese);
    EXPECT_EQ(d.view.Choices(Control::SortChoice),
              std::vector<std::string>(texts.sortNames.begin(), texts.sortNames.end()));
    EXPECT_EQ(d.view.Chosen(Control::SortChoice), 0);
    d.ChooseSlot(2);

    d.form.SortChosen(kByPrice);
    // Shown gives item positions, not row numbers: 29 in row 0 means that item 29 sorts first.
    const std::vector<int> rows = d.Shown(Control::ListBox1);
    ASSERT_EQ(rows.size(), 42u);
    // Scale armour 1240, the courser 1100, the star amulet 900.
    EXPECT_EQ(std::vector<int>(rows.begin(), rows.begin() + 3), (std::vector<int>{29, 41, 35}));
    EXPECT_EQ(rows.back(), 0);  // nothing, at price 0
    // The slot's shield stays highlighted where it now stands.
    EXPECT_EQ(d.Highlighted(Control::ListBox1), kKiteShield);

    d.form.TypeChosen(kShields);
    EXPECT_EQ(d.Shown(Control::ListBox1), (std::vector<int>{kKiteShield, kBuckler}));
    d.form.TypeChosen(0);
    d.form.FilterChanged(Control::ItemFilter, "boots");
    EXPECT_EQ(d.Shown(Control::ListBox1), (std::vector<int>{31, 30}));  // riding, leather
    // The order changes while "boots" still hides most rows; clearing the filter must then show
    // the whole list in the new order.
    d.form.SortChosen(kByArmor);
    d.form.FilterChanged(Control::ItemFilter, "");
    EXPECT_EQ(d.Shown(Control::ListBox1).front(), 29);

    // Row 0 is the scale armour; modify gives the slot its position.
    d.Highlight(Control::ListBox1, 0);
    d.form.Button2Click();
    EXPECT_EQ(d.Numbers(2).first, 29);
    EXPECT_TRUE(d.view.errors.empty());

    // Back in the unsorted order item 29 has left row 0, so the highlight must follow the item and
    // not the row.
    d.form.SortChosen(0);
    EXPECT_EQ(d.Shown(Control::ListBox1).front(), 0);
    EXPECT_EQ(d.Highlighted(Control::ListBox1), 29);
}

}  // namespace
