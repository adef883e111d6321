#include "form/list_filters.h"

#include <gtest/gtest.h>

#include <map>

#include "fake_view.h"

namespace {

using catalog::ItemFacts;
using catalog::ItemType;
using form::Control;
using Entries = std::vector<std::string>;

ItemFacts Facts(ItemType type, std::uint64_t modifierBits) {
    ItemFacts facts;
    facts.type = type;
    facts.modifierBits = modifierBits;
    return facts;
}

// Three items, two of them shields; every item gets the plain modifier, the
// sword also the sharp one, the shields the thick one.
struct Lists {
    Lists() {
        catalog.items = {"itm_sword", "itm_buckler", "itm_board"};
        catalog.itemFacts = {Facts(ItemType::OneHanded, 0b010), Facts(ItemType::Shield, 0b100),
                             Facts(ItemType::Shield, 0b100)};
        catalog.modifiers = {"imod_plain", "imod_sharp", "imod_thick"};
        catalog.modifierFacts.resize(3);
        lists.Show(catalog, form::FilteredRows::Prepare(catalog.items),
                   form::FilteredRows::Prepare(catalog.modifiers));
    }
    // The choice that shows only the shields: all, one-handed, shields.
    static constexpr int kShields = 2;

    formtest::FakeView view;
    std::map<Control, bool> enabled;
    catalog::Catalog catalog;
    form::ListFilters lists{view, form::WindowTextsIn(form::WindowLanguage::English),
                            [this](Control list, bool on) { enabled[list] = on; }};
};

TEST(ListFilters, KeepsTheHighlightWhileShownAndDisablesAListThatMatchesNothing) {
    Lists l;
    l.lists.Highlight(Control::ListBox1, 2);  // the board
    EXPECT_TRUE(l.lists.SetFilter(Control::ListBox1, "b"));
    EXPECT_EQ(l.view.Entries(Control::ListBox1), (Entries{"itm_buckler", "itm_board"}));
    EXPECT_EQ(l.lists.PositionOfRow(Control::ListBox1, l.view.ItemIndex(Control::ListBox1)), 2);
    EXPECT_FALSE(l.lists.SetFilter(Control::ListBox1, "b"));

    EXPECT_TRUE(l.lists.SetFilter(Control::ListBox1, "nothing like it"));
    EXPECT_EQ(l.lists.ShownCount(Control::ListBox1), 0U);
    EXPECT_EQ(l.view.Entries(Control::ListBox1).size(), 1U);  // the row that says so
    EXPECT_FALSE(l.enabled[Control::ListBox1]);
    l.lists.SetFilter(Control::ListBox1, "");
    EXPECT_TRUE(l.enabled[Control::ListBox1]);
    EXPECT_EQ(l.lists.ShownCount(Control::ListBox1), 3U);
}

TEST(ListFilters, SelectingAHiddenEntryEndsOnlyWhatHidesIt) {
    Lists l;
    ASSERT_TRUE(l.lists.ChooseType(Lists::kShields));
    // As the player's pick leaves the choice box.
    l.view.SetChoices(Control::TypeChoice, l.view.Choices(Control::TypeChoice), Lists::kShields);
    ASSERT_EQ(l.view.Entries(Control::ListBox1), (Entries{"itm_buckler", "itm_board"}));
    l.lists.SetFilter(Control::ListBox1, "board");
    l.view.SetText(Control::ItemFilter, "board");

    // The buckler is a shield: the filter goes, the type choice stays.
    l.lists.SelectPosition(Control::ListBox1, 1);
    EXPECT_EQ(l.view.Text(Control::ItemFilter), "");
    EXPECT_EQ(l.view.Chosen(Control::TypeChoice), Lists::kShields);
    EXPECT_EQ(l.lists.PositionOfRow(Control::ListBox1, l.view.ItemIndex(Control::ListBox1)), 1);

    // The sword is no shield: the type choice ends, and the filter that
    // shows the sword stays.
    l.lists.SetFilter(Control::ListBox1, "s");
    l.view.SetText(Control::ItemFilter, "s");
    l.lists.SelectPosition(Control::ListBox1, 0);
    EXPECT_EQ(l.view.Chosen(Control::TypeChoice), 0);
    EXPECT_EQ(l.view.Text(Control::ItemFilter), "s");
    EXPECT_EQ(l.lists.PositionOfRow(Control::ListBox1, l.view.ItemIndex(Control::ListBox1)), 0);

    EXPECT_FALSE(l.lists.ChooseType(99));
}

TEST(ListFilters, TheModifiersFollowTheHighlightedItem) {
    Lists l;
    l.lists.FollowItem(1);  // the buckler: the sharp one is grey
    EXPECT_EQ(l.view.Repaints(Control::ListBox3), 1);
    EXPECT_EQ(l.view.GreyRows(Control::ListBox3), (std::vector<int>{1}));
    l.lists.FollowItem(1);  // the same item: nothing to draw again
    EXPECT_EQ(l.view.Repaints(Control::ListBox3), 1);

    l.lists.SetOnlyFitting(true);
    l.lists.Refilter(Control::ListBox3);
    EXPECT_EQ(l.view.Entries(Control::ListBox3), (Entries{"imod_plain", "imod_thick"}));
    l.lists.FollowItem(0);  // the sword
    EXPECT_EQ(l.view.Entries(Control::ListBox3), (Entries{"imod_plain", "imod_sharp"}));

    // Selecting a modifier that the check box hides ends the check box.
    l.lists.SelectPosition(Control::ListBox3, 2);
    EXPECT_FALSE(l.view.Checked(Control::OnlyAllowedBox));
    EXPECT_EQ(l.view.Entries(Control::ListBox3).size(), 3U);
    EXPECT_EQ(l.lists.PositionOfRow(Control::ListBox3, l.view.ItemIndex(Control::ListBox3)), 2);
}

}  // namespace
