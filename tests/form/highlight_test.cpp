#include <gtest/gtest.h>

#include <algorithm>

#include "demo_form.h"

namespace {

using form::Control;
using formtest::DemoForm;
using namespace formtest::demo;

int ChoiceStartingWith(const DemoForm& d, const std::string& start) {
    const std::vector<std::string>& choices = d.view.Choices(Control::TypeChoice);
    const auto at = std::find_if(choices.begin(), choices.end(),
                                 [&](const std::string& c) { return c.rfind(start, 0) == 0; });
    return at == choices.end() ? -1 : static_cast<int>(at - choices.begin());
}

std::vector<int> Everything(int count) {
    std::vector<int> all(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) all[static_cast<std::size_t>(i)] = i;
    return all;
}

// The chosen slot holds a kite shield, reinforced: whatever hides it for a
// while, the highlights come back to it, and what follows from the item
// highlight (the modifiers it gets, the facts) comes back with them.
TEST(FormHighlights, AFilterOrATypeThatHidTheChosenSlotsEntriesGivesThemBackOnceCleared) {
    DemoForm d;
    ASSERT_TRUE(d.Load());
    d.ChooseSlot(2);
    ASSERT_EQ(d.Highlighted(Control::ListBox1), kKiteShield);
    const std::string facts = d.view.Text(Control::FactsLine);
    d.form.TypeChosen(kShields);
    d.form.OnlyAllowedClicked(true);
    ASSERT_EQ(d.Shown(Control::ListBox3), kShieldModifiers);

    // No item highlighted: the check box hides nothing and greys nothing.
    d.form.FilterChanged(Control::ItemFilter, "wood");
    EXPECT_EQ(d.Highlighted(Control::ListBox1), -1);
    EXPECT_EQ(d.Shown(Control::ListBox3), Everything(30));
    EXPECT_TRUE(d.view.GreyRows(Control::ListBox3).empty());
    EXPECT_EQ(d.Highlighted(Control::ListBox3), kReinforced);
    EXPECT_EQ(d.view.Text(Control::FactsLine), "");

    d.view.SetText(Control::ItemFilter, "wood");
    d.form.FilterEscape(Control::ItemFilter);
    EXPECT_EQ(d.Highlighted(Control::ListBox1), kKiteShield);
    EXPECT_EQ(d.Shown(Control::ListBox3), kShieldModifiers);
    EXPECT_EQ(d.Highlighted(Control::ListBox3), kReinforced);
    EXPECT_EQ(d.view.Text(Control::FactsLine), facts);

    // A type that hides the shield, then all types again.
    const int bows = ChoiceStartingWith(d, "弓");
    ASSERT_GT(bows, 0);
    d.form.TypeChosen(bows);
    EXPECT_EQ(d.Highlighted(Control::ListBox1), -1);
    d.form.TypeChosen(0);
    EXPECT_EQ(d.Highlighted(Control::ListBox1), kKiteShield);
    EXPECT_EQ(d.view.Text(Control::FactsLine), facts);

    // The same for the modifier filter.
    d.form.FilterChanged(Control::ModifierFilter, "zzz");
    EXPECT_EQ(d.Highlighted(Control::ListBox3), -1);
    d.form.FilterEscape(Control::ModifierFilter);
    EXPECT_EQ(d.Highlighted(Control::ListBox3), kReinforced);

    // Modify writes what the lists show highlighted: the slot unchanged.
    d.form.Button2Click();
    EXPECT_EQ(d.Numbers(2), std::make_pair(kKiteShield, kReinforced));
    EXPECT_TRUE(d.view.errors.empty());
}

TEST(FormHighlights, ThePlayersOwnHighlightComesBackAsTheChosenSlotsDoes) {
    DemoForm d;
    ASSERT_TRUE(d.Load());
    d.ChooseSlot(2);
    d.Highlight(Control::ListBox1, kLongSword);
    d.form.FilterChanged(Control::ItemFilter, "shield");
    EXPECT_EQ(d.Highlighted(Control::ListBox1), -1);
    d.form.FilterEscape(Control::ItemFilter);
    EXPECT_EQ(d.Highlighted(Control::ListBox1), kLongSword);
    // Another slot's item takes the highlight's place.
    d.ChooseSlot(1);
    d.form.FilterChanged(Control::ItemFilter, "shield");
    d.form.FilterEscape(Control::ItemFilter);
    EXPECT_EQ(d.Highlighted(Control::ListBox1), d.Numbers(1).first);
}

}  // namespace
