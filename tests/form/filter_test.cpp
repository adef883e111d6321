/*
 * Tests the filter boxes above the item and the modifier list: which entries they leave, and what
 * becomes of the highlight, the focus and the chosen slot. A filtered list's row numbers differ
 * from the positions that a slot stores, and the tests check that the form translates between the
 * two. UserSelects changes only the fake view, so a test then calls the handler that the toolkit
 * would call. The fixture's items stand at positions 0 to 4: no item, axe, bow, sword, shield.
 */
#include <gtest/gtest.h>

#include "form_harness.h"

namespace {

using form::Control;
using formtest::FormHarness;
using Entries = std::vector<std::string>;

TEST(FormFilter, ShowsTheEntriesThatContainEveryWordAndModifyWritesTheirRealPosition) {
    FormHarness h;
    ASSERT_TRUE(h.Load());
    EXPECT_TRUE(h.view.Visible(Control::ItemFilter));
    EXPECT_TRUE(h.view.Visible(Control::ModifierFilter));

    // The rows cover matching without regard to case, matching in the name as well as the
    // identifier, and several words that must all occur: "itm s" leaves sword and shield, while
    // "sword 盾" finds no entry with both. The empty text comes last among the item filters and
    // brings back all five.
    struct Case {
        Control filter;
        Control list;
        std::string text;
        Entries shown;
    } cases[] = {
        {Control::ItemFilter, Control::ListBox1, "SWORD", {"itm_sword 剑"}},
        {Control::ItemFilter, Control::ListBox1, "盾", {"itm_shield 盾"}},
        {Control::ItemFilter, Control::ListBox1, "itm s", {"itm_sword 剑", "itm_shield 盾"}},
        {Control::ItemFilter, Control::ListBox1, "sword 盾", {"无匹配"}},
        {Control::ModifierFilter, Control::ListBox3, "imod 锋", {"imod_sharp 锋利"}},
        {Control::ItemFilter,
         Control::ListBox1,
         "",
         {"itm_no_item 无", "itm_axe 斧", "itm_bow 弓", "itm_sword 剑", "itm_shield 盾"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        h.form.FilterChanged(c.filter, c.text);
        EXPECT_EQ(h.view.Entries(c.list), c.shown);
    }

    // The one row of a filtered list is the entry's position in the full one.
    h.form.FilterChanged(Control::ItemFilter, "盾");
    h.form.FilterChanged(Control::ModifierFilter, "rusty");
    // Slot 1 holds entries that both filters hide, so choosing it clears them; that is why the two
    // filters are applied again below.
    h.ChooseSlot(1);
    ASSERT_EQ(h.view.Text(Control::ItemFilter), "");  // slot 1's axe and sharp were filtered out
    h.form.FilterChanged(Control::ItemFilter, "盾");
    h.form.FilterChanged(Control::ModifierFilter, "rusty");
    // Row 0 is the only row in both lists. Had the form stored row numbers, the slot would get
    // item 0 and modifier 0; the expected pair is 4 and 2, the positions of shield and rusty in
    // the full lists.
    h.view.UserSelects(Control::ListBox1, 0);
    h.view.UserSelects(Control::ListBox3, 0);
    h.form.Button2Click();
    EXPECT_EQ(h.Numbers(1), std::make_pair(4, 2));
    EXPECT_EQ(h.view.Fields(), (Entries{"1", "itm_shield 盾", "imod_rusty 生锈"}));
    EXPECT_TRUE(h.view.errors.empty());
}

TEST(FormFilter, ChoosingASlotClearsOnlyAFilterThatHidesItsEntry) {
    FormHarness h;
    ASSERT_TRUE(h.Load());
    h.form.FilterChanged(Control::ItemFilter, "bow");        // slot 2 holds the bow
    h.form.FilterChanged(Control::ModifierFilter, "sharp");  // and the rusty modifier
    // FilterChanged tells the form what was typed but stands apart from the text in the box.
    // Setting that text too lets the checks below tell a box that the form cleared from one it
    // left alone.
    h.view.SetText(Control::ItemFilter, "bow");
    h.view.SetText(Control::ModifierFilter, "sharp");

    h.ChooseSlot(2);

    EXPECT_EQ(h.view.Text(Control::ItemFilter), "bow");
    EXPECT_EQ(h.view.Entries(Control::ListBox1), (Entries{"itm_bow 弓"}));
    EXPECT_EQ(h.view.ItemIndex(Control::ListBox1), 0);
    EXPECT_EQ(h.view.Text(Control::ModifierFilter), "");
    EXPECT_EQ(h.view.Entries(Control::ListBox3).size(), 3u);
    // With the filter gone the list has its three rows again, and rusty is highlighted at its full
    // position, 2.
    EXPECT_EQ(h.view.ItemIndex(Control::ListBox3), 2);
}

TEST(FormFilter, KeepsTheHighlightWhileShownAndTheKeysOfTheFilterBox) {
    FormHarness h;
    ASSERT_TRUE(h.Load());
    h.view.UserSelects(Control::ListBox1, 4);  // the shield
    // The click handler makes the shield known to the form as the highlighted entry, which must
    // then follow the filter: row 4 of the full list becomes row 1 of the two that contain "s".
    h.form.ListBox1Click();
    h.form.FilterChanged(Control::ItemFilter, "s");
    EXPECT_EQ(h.view.Entries(Control::ListBox1), (Entries{"itm_sword 剑", "itm_shield 盾"}));
    EXPECT_EQ(h.view.ItemIndex(Control::ListBox1), 1);
    h.form.FilterChanged(Control::ItemFilter, "sword");
    // The shield is no longer shown, so nothing is highlighted, not even the one row that is left.
    EXPECT_EQ(h.view.ItemIndex(Control::ListBox1), -1);

    // Down goes into the list, with its first row highlighted when none was.
    h.form.FilterDown(Control::ItemFilter);
    EXPECT_EQ(h.view.Focused(), Control::ListBox1);
    EXPECT_EQ(h.view.ItemIndex(Control::ListBox1), 0);

    h.view.SetText(Control::ItemFilter, "sword");
    // Escape empties the box and restores the full list. The highlight set by Down moves from row
    // 0 to row 3.
    h.form.FilterEscape(Control::ItemFilter);
    EXPECT_EQ(h.view.Text(Control::ItemFilter), "");
    EXPECT_EQ(h.view.Entries(Control::ListBox1).size(), 5u);
    EXPECT_EQ(h.view.ItemIndex(Control::ListBox1), 3);  // the sword, still highlighted
}

// A filter that matches nothing says so in the list's place; that row is no
// entry, and the list takes no choice until the filter shows entries again.
TEST(FormFilter, NoMatchTakesTheListsPlaceUntilEntriesShowAgain) {
    FormHarness h(testsupport::FixtureContents{}, form::WindowLanguage::English);
    ASSERT_TRUE(h.Load());
    h.ChooseSlot(1);
    h.form.FilterChanged(Control::ItemFilter, "spear");
    EXPECT_EQ(h.view.Entries(Control::ListBox1), (Entries{"No match"}));
    EXPECT_FALSE(h.view.Enabled(Control::ListBox1));
    // The message fills row 0, yet it maps to no position, so it cannot be written to a slot as an
    // item.
    EXPECT_EQ(h.form.PositionOfRow(Control::ListBox1, 0), -1);
    h.form.FilterDown(Control::ItemFilter);
    EXPECT_EQ(h.view.ItemIndex(Control::ListBox1), -1);
    // Down must not move the focus into a list that is disabled.
    EXPECT_NE(h.view.Focused(), Control::ListBox1);

    // Of the five entries only the axe contains an "a".
    h.form.FilterChanged(Control::ItemFilter, "a");
    EXPECT_EQ(h.view.Entries(Control::ListBox1), (Entries{"itm_axe 斧"}));
    EXPECT_TRUE(h.view.Enabled(Control::ListBox1));
    h.form.FilterDown(Control::ItemFilter);
    EXPECT_EQ(h.view.ItemIndex(Control::ListBox1), 0);
}

TEST(FormFilter, EnterInAListModifiesTheChosenSlot) {
    FormHarness h;
    ASSERT_TRUE(h.Load());
    h.ChooseSlot(3);
    h.view.UserSelects(Control::ListBox1, 2);
    // No click handler ran for row 2, so Enter has to take the row from the view itself.
    h.form.ListEnter(Control::ListBox1);
    EXPECT_EQ(h.Numbers(3).first, 2);
    // Another row is selected first, so that a wrongful modify would show as item 4 in slot 3.
    h.view.UserSelects(Control::ListBox1, 4);
    h.form.ListEnter(Control::ListBox2);  // Enter in the slot list is no modify
    EXPECT_EQ(h.Numbers(3).first, 2);
}

}  // namespace
