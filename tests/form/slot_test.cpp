/*
 * Checks how a chosen slot fills the window's fields and list highlights, and how the modify
 * button turns those highlights back into the slot's numbers. The two directions depend on each
 * other: choosing a slot moves the item and modifier lists to its entries, and modify then stores
 * whatever is highlighted, so a wrong highlight would become a wrong edit. The cases therefore
 * cover numbers outside the lists, filtered rows, lists without entries and numbers too large for
 * a record. Edits stay in the session here, as no test presses save.
 */
#include <gtest/gtest.h>

#include <functional>

#include "form_harness.h"

namespace {

using form::Control;
using formtest::FormHarness;
using Fields = std::vector<std::string>;

TEST(FormSlot, ChoosingASlotShowsItAndHighlightsItsItemAndModifier) {
    testsupport::FixtureContents contents;
    // resize keeps the records that the fixture already has, so slots 1 and 2 still hold the axe
    // and the bow. Only the added records get the 255 bytes, which read as empty slots, and the
    // last one is then replaced to test slot 96.
    contents.records.resize(96, {255, 255, 255, 255, 0, 0, 0, 0});
    contents.records[95] = {4, 0, 0, 0, 0, 0, 0, 2};
    FormHarness h(contents);
    ASSERT_TRUE(h.Load());

    // With no filter set, a row equals the item or modifier number. Slot 96 holds item 4 and
    // modifier 2, so its rows are 4 and 2. Neighbouring cases differ in their rows, so highlights
    // left over from the slot before would fail.
    struct Case {
        int slot;
        Fields shown;
        int itemRow;
        int modifierRow;
    } cases[] = {
        {2, {"2", "itm_bow 弓", "imod_rusty 生锈"}, 2, 2},
        {1, {"1", "itm_axe 斧", "imod_sharp 锋利"}, 1, 1},
        // An empty slot reads as item 0.
        {3, {"3", "itm_no_item 无", "imod_plain 普通"}, 0, 0},
        {96, {"96", "itm_shield 盾", "imod_rusty 生锈"}, 4, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        const auto before = h.Numbers(c.slot);

        h.ChooseSlot(c.slot);

        EXPECT_EQ(h.view.Fields(), c.shown);
        EXPECT_EQ(h.view.ItemIndex(Control::ListBox1), c.itemRow);
        EXPECT_EQ(h.view.ItemIndex(Control::ListBox3), c.modifierRow);
        EXPECT_EQ(h.view.ScrolledTo(Control::ListBox1), c.itemRow);
        EXPECT_EQ(h.view.ScrolledTo(Control::ListBox3), c.modifierRow);
        EXPECT_FALSE(h.form.Session()->HasUnsavedEdits());

        // Modify, pressed at once, writes back what the slot holds.
        h.form.Button2Click();
        // The highlights match the slot's numbers, so modify changes nothing. For slot 3 this also
        // shows that giving item 0 and modifier 0 to an empty record does not count as an edit.
        EXPECT_EQ(h.view.Fields(), c.shown);
        EXPECT_EQ(h.Numbers(c.slot), before);
        EXPECT_FALSE(h.form.Session()->HasUnsavedEdits());
    }
    EXPECT_TRUE(h.view.errors.empty());
}

// The list that does not hold the slot's number highlights nothing, the
// other moves to the slot's entry; modify then replaces nothing unasked.
TEST(FormSlot, NumberBeyondItsListShowsTheErrorAndClearsThatListsHighlight) {
    // Item and modifier fail differently on modify. With item 40 no item is highlighted, so modify
    // refuses and asks for one. With modifier 9 the item is highlighted but no modifier is, so
    // modify succeeds without a message and keeps the 9. In both cases the slot's numbers must
    // come through unchanged.
    struct Case {
        savefile::SlotRecord record;
        std::string error;
        Fields shown;
        int itemRow;
        int modifierRow;
        std::string modifyError;  // empty: none
    } cases[] = {
        {{40, 0, 0, 0, 0, 0, 0, 0},
         "List index out of bounds (40)",
         {"1", "", "imod_plain 普通"},
         -1,
         0,
         "请先在物品列表中选择一个物品."},
        {{1, 0, 0, 0, 0, 0, 0, 9},
         "List index out of bounds (9)",
         {"1", "itm_axe 斧", ""},
         1,
         -1,
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        testsupport::FixtureContents contents;
        contents.records = {c.record, {2, 0, 0, 0, 0, 0, 0, 2}};
        FormHarness h(contents);
        ASSERT_TRUE(h.Load());
        // Slot 2 first puts both highlights on row 2 and fills all three fields. The checks after
        // slot 1 then show that the list without a matching entry was cleared, not merely never
        // set.
        h.ChooseSlot(2);
        ASSERT_EQ(h.view.Fields(), (Fields{"2", "itm_bow 弓", "imod_rusty 生锈"}));

        h.ChooseSlot(1);

        ASSERT_EQ(h.view.errors.size(), 1u);
        EXPECT_EQ(h.view.errors[0], (formtest::ShownBox{formtest::kTitle, c.error}));
        EXPECT_EQ(h.view.Fields(), c.shown);
        EXPECT_EQ(h.view.ItemIndex(Control::ListBox1), c.itemRow);
        EXPECT_EQ(h.view.ItemIndex(Control::ListBox3), c.modifierRow);
        // Byte 0 is enough for the item here, because 40 and 1 fit in one byte and the next byte
        // is 0. Byte 7 holds the modifier.
        EXPECT_EQ(h.Numbers(1), std::make_pair(int{c.record[0]}, int{c.record[7]}));
        EXPECT_FALSE(h.form.Session()->HasUnsavedEdits());

        // Drops the error from choosing the slot, so that the count below covers modify alone.
        h.view.errors.clear();
        h.form.Button2Click();
        if (c.modifyError.empty()) {
            EXPECT_TRUE(h.view.errors.empty());
        } else {
            ASSERT_EQ(h.view.errors.size(), 1u);
            EXPECT_EQ(h.view.errors[0].text, c.modifyError);
            EXPECT_EQ(h.view.Fields(), c.shown);
        }
        EXPECT_EQ(h.Numbers(1), std::make_pair(int{c.record[0]}, int{c.record[7]}));
        EXPECT_FALSE(h.form.Session()->HasUnsavedEdits());
    }
}

// Each case prepares the window, presses modify once and compares the fields and the numbers of
// one slot. Choosing a slot also highlights its current entries, which is why changing only the
// item of slot 2 gives {4, 2}: modifier 2 was already highlighted. Without a chosen slot the empty
// slot field is reported as an invalid number and slot 1 keeps {1, 1}.
TEST(FormModify, GivesTheChosenSlotTheHighlightedEntries) {
    struct Case {
        const char* what;
        std::function<void(FormHarness&)> choose;
        std::string error;  // empty: none
        Fields shown;
        int slot;  // whose numbers are checked
        std::pair<int, int> numbers;
    } cases[] = {
        {"no slot chosen",
         [](FormHarness&) {},
         "'' is not a valid integer value.",
         Fields{"", "", ""},
         1,
         {1, 1}},
        {"other item and modifier",
         [](FormHarness& h) {
             h.ChooseSlot(5);
             h.view.UserSelects(Control::ListBox1, 3);
             h.view.UserSelects(Control::ListBox3, 2);
         },
         "",
         Fields{"5", "itm_sword 剑", "imod_rusty 生锈"},
         5,
         {3, 2}},
        {"other item only",
         [](FormHarness& h) {
             h.ChooseSlot(2);
             h.view.UserSelects(Control::ListBox1, 4);
         },
         "",
         Fields{"2", "itm_shield 盾", "imod_rusty 生锈"},
         2,
         {4, 2}},
        // The fields show what the slot holds, also an item whose row the
        // filter hides.
        {"modifier only, the slot's item filtered out",
         [](FormHarness& h) {
             h.ChooseSlot(1);
             h.form.FilterChanged(Control::ItemFilter, "bow");
             h.view.UserSelects(Control::ListBox3, 2);
         },
         "",
         Fields{"1", "itm_axe 斧", "imod_rusty 生锈"},
         1,
         {1, 2}},
        // Without its click the slot's entries are not highlighted: right
        // after the load the first ones are.
        {"slot selected without its click",
         [](FormHarness& h) { h.view.UserSelects(Control::ListBox2, 1); },
         "",
         Fields{"2", "itm_no_item 无", "imod_plain 普通"},
         2,
         {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FormHarness h;
        ASSERT_TRUE(h.Load());
        // Read before the edit, to show at the end that modify changes the session and leaves the
        // file alone.
        const auto onDisk = testsupport::ReadBytes(h.game.savePath);
        c.choose(h);

        h.form.Button2Click();

        if (c.error.empty()) {
            EXPECT_TRUE(h.view.errors.empty());
        } else {
            ASSERT_EQ(h.view.errors.size(), 1u);
            EXPECT_EQ(h.view.errors[0], (formtest::ShownBox{formtest::kTitle, c.error}));
            EXPECT_FALSE(h.form.Session()->HasUnsavedEdits());
        }
        EXPECT_EQ(h.view.Fields(), c.shown);
        EXPECT_EQ(h.Numbers(c.slot), c.numbers);
        EXPECT_EQ(testsupport::ReadBytes(h.game.savePath), onDisk);  // nothing written yet
    }
}

// Both numbers are one past the largest that is accepted: 255 + 1 for the modifier and 65279 + 1
// for the item. Rows count from 0, so a list needs 257 entries to offer row 256, and 65281 entries
// to offer row 65280. The other number in each case is valid, so the error can only come from the
// one under test.
TEST(FormModify, RefusesAPositionThatARecordCannotHoldAndChangesNothing) {
    struct Case {
        const char* what;
        int items;
        int modifiers;
        int item;
        int modifier;
        std::string error;
    } cases[] = {
        {"modifier 256", 5, 257, 3, 256, "1号箱子：前缀编号 256 无法存入(0 到 255)"},
        {"item 65280", 65281, 3, 65280, 2, "1号箱子：物品编号 65280 无法存入(0 到 65279)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::FixtureContents contents;
        contents.items.clear();
        for (int i = 0; i < c.items; ++i)
            contents.items.push_back({"itm_" + std::to_string(i), ""});
        contents.modifiers.clear();
        for (int i = 0; i < c.modifiers; ++i) {
            contents.modifiers.push_back({"imod_" + std::to_string(i), ""});
        }
        FormHarness h(contents);
        ASSERT_TRUE(h.Load());
        h.ChooseSlot(1);
        // Taken before the new entries are selected, because a refused modify must leave the
        // fields on what the slot still holds.
        const Fields shown = h.view.Fields();
        h.view.UserSelects(Control::ListBox1, c.item);
        h.view.UserSelects(Control::ListBox3, c.modifier);

        h.form.Button2Click();

        ASSERT_EQ(h.view.errors.size(), 1u);
        EXPECT_EQ(h.view.errors[0].text, c.error);
        // The valid half of the pair must not be stored either: slot 1 keeps both its item and its
        // modifier.
        EXPECT_EQ(h.Numbers(1), std::make_pair(1, 1));
        EXPECT_EQ(h.view.Fields(), shown);
    }
}

// A list without entries has no selection: modify then leaves the slot's
// number for that list alone, and with neither list it stores nothing.
TEST(FormModify, AListWithoutEntriesLeavesTheSlotsNumberForIt) {
    // Slot 1 starts as {1, 1}. With items but no modifiers, choosing item 3 gives {3, 1}: the old
    // modifier stays although its field is blank. With both lists empty, modify returns without an
    // error even when no slot is chosen, unlike the same press with filled lists.
    struct Case {
        const char* what;
        bool noItems;
        bool chooseSlot;
        Fields shown;
        std::pair<int, int> numbers;
    } cases[] = {
        {"no modifiers", false, true, {"1", "itm_sword 剑", ""}, {3, 1}},
        {"no items nor modifiers", true, true, {"1", "", ""}, {1, 1}},
        {"no items nor modifiers, no slot", true, false, {"", "", ""}, {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::FixtureContents contents;
        contents.modifiers.clear();
        if (c.noItems) contents.items.clear();
        FormHarness h(contents);
        ASSERT_TRUE(h.Load());
        // The cases rest on this: an empty list has no highlighted row after the load, not row 0.
        ASSERT_EQ(h.view.ItemIndex(Control::ListBox3), -1);
        if (c.chooseSlot) h.view.UserSelects(Control::ListBox2, 0);
        if (!c.noItems) h.view.UserSelects(Control::ListBox1, 3);

        h.form.Button2Click();

        EXPECT_TRUE(h.view.errors.empty());
        EXPECT_EQ(h.view.Fields(), c.shown);
        EXPECT_EQ(h.Numbers(1), c.numbers);
    }
}

}  // namespace

namespace {

// Real tables name modifiers as templates for the item's name.
TEST(FormSlot, ModifierTemplatesAreFilledForTheSlotsItemAndShowAnEllipsisInTheList) {
    // The %s in a modifier's name is the place for the item's name. The modifier list belongs to
    // no item, so it shows an ellipsis there, while the slot's row, tip and field put in the name
    // of the item that the slot holds.
    testsupport::FixtureContents contents;
    contents.modifiers = {
        {"imod_plain", "普 通"}, {"imod_bent", "弯 曲 的 %s"}, {"imod_rusty", "生 锈 %s"}};
    contents.records = {{1, 0, 0, 0, 0, 0, 0, 1}};  // the axe, bent
    FormHarness h(contents);
    ASSERT_TRUE(h.Load());

    EXPECT_EQ(h.view.Entries(Control::ListBox3)[1], "imod_bent 弯 曲 的 …");
    EXPECT_EQ(h.view.ToolTips(Control::ListBox2)[0], "itm_axe 斧\nimod_bent 弯 曲 的 斧");
    EXPECT_NE(h.view.Entries(Control::ListBox2)[0].find("斧 · 弯 曲 的 斧"), std::string::npos);

    h.ChooseSlot(1);
    EXPECT_EQ(h.view.Fields(), (Fields{"1", "itm_axe 斧", "imod_bent 弯 曲 的 斧"}));

    // Both entries change at once, so the template must be filled with the new item: modifier 2 on
    // the bow reads with the bow's name, and the axe's name must be gone from the field and the
    // tip.
    h.view.UserSelects(Control::ListBox1, 2);
    h.view.UserSelects(Control::ListBox3, 2);
    h.form.Button2Click();
    EXPECT_EQ(h.view.Fields(), (Fields{"1", "itm_bow 弓", "imod_rusty 生 锈 弓"}));
    EXPECT_EQ(h.view.ToolTips(Control::ListBox2)[0], "itm_bow 弓\nimod_rusty 生 锈 弓");
    EXPECT_TRUE(h.view.errors.empty());
}

}  // namespace
