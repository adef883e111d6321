/*
 * Checks the text of the slot list's rows, first by calling SlotRowText with hand-built slots,
 * then through a loaded form, where the rows must follow an edit, its undo and redo, and the save.
 * The form tests press the window's controls and read the result back from the view. The last test
 * turns to the facts line and the item list's tip, which share one wording for an empty slot in
 * each language.
 */
#include "form/slot_rows.h"

#include <gtest/gtest.h>

#include "demo_form.h"
#include "form_harness.h"

namespace {

using form::Control;
using formtest::FormHarness;
using Rows = std::vector<std::string>;

// A figure space before a number of one digit, as wide as a digit.
const std::string kPad = "\u2007";

// A slot is given as its number, item, modifier and pointers to the two names. For a nonzero
// number a null pointer makes the row print the number itself, as with 5000 and 99. Item 0 gives
// the dash and drops the modifier, even when both names are there.
TEST(SlotRows, ShowTheNumberRightAlignedThenWhatTheSlotHolds) {
    const form::WindowTexts& zh = form::WindowTextsIn(form::WindowLanguage::Chinese);
    const form::WindowTexts& en = form::WindowTextsIn(form::WindowLanguage::English);
    const std::string sword = "itm_sword 长剑";
    const std::string tempered = "imod_tempered 淬火的";
    const std::string plain = "imod_plain 普通";
    const std::string bare = "itm_club";
    const struct {
        session::SlotView slot;
        bool edited;
        const form::WindowTexts& texts;
        std::string row;
    } cases[] = {
        {{12, 3, 14, &sword, &tempered}, false, zh, "12  长剑 · 淬火的"},
        {{4, 3, 0, &sword, &plain}, false, zh, kPad + "4  长剑"},  // the first modifier is none
        {{96, 0, 0, nullptr, nullptr}, false, zh, "96  —"},
        {{7, 0, 5, &sword, &tempered}, false, en, kPad + "7  —"},  // empty, whatever its modifier
        {{12, 5000, 14, nullptr, &tempered}, false, zh, "12  5000 (不在列表中) · 淬火的"},
        {{12, 3, 99, &sword, nullptr}, true, en, "12  长剑 · 99 (not in the list) *"},
        {{1, 9, 0, &bare, &plain}, true, zh, kPad + "1  itm_club *"},  // no name: the identifier
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(form::SlotRowText(c.slot, c.edited, c.texts), c.row);
    }
}

TEST(FormSlotRows, FollowEveryEditAndLoseTheirMarkOnceSaved) {
    testsupport::FixtureContents contents;
    contents.records = {{1, 0, 0, 0, 0, 0, 0, 1}, {2, 0, 0, 0, 0, 0, 0, 2}};
    FormHarness h(contents);
    ASSERT_TRUE(h.Load());
    const Rows& rows = h.view.Entries(Control::ListBox2);
    ASSERT_EQ(rows.size(), 96u);
    EXPECT_EQ(Rows(rows.begin(), rows.begin() + 3),
              (Rows{kPad + "1  斧 · 锋利", kPad + "2  弓 · 生锈", kPad + "3  —"}));
    EXPECT_EQ(rows[95], "96  —");

    // Given a row from the form, the view draws it again in place.
    const form::ListRows* shown = h.view.Rows(Control::ListBox2);
    ASSERT_NE(shown, nullptr);
    // Counted before the edit, so that the load's own drawing cannot satisfy the check below.
    const int repaints = h.view.Repaints(Control::ListBox2);
    h.ChooseSlot(3);
    h.view.UserSelects(Control::ListBox1, 4);
    h.form.ListBox1Click();
    h.form.Button2Click();
    // Row 2 is slot 3, since rows count from 0 and slots from 1. The rows object was fetched
    // before the edit, so it must give the new text itself when asked again.
    EXPECT_EQ(shown->Text(2), kPad + "3  盾 *");
    EXPECT_GT(h.view.Repaints(Control::ListBox2), repaints);
    EXPECT_EQ(h.view.ItemIndex(Control::ListBox2), 2);
    // The slot field still shows the number alone.
    EXPECT_EQ(h.view.Text(Control::Edit1), "3");

    // The mark goes with the edit and returns with it. The redo also leaves an edit pending for
    // the save, after which the item stays and only the mark goes.
    h.form.Undo();
    EXPECT_EQ(shown->Text(2), kPad + "3  —");
    h.form.Redo();
    EXPECT_EQ(shown->Text(2), kPad + "3  盾 *");
    h.form.Button3Click();
    ASSERT_EQ(h.view.messages.size(), 1u);
    EXPECT_EQ(shown->Text(2), kPad + "3  盾");
}

TEST(FormEmptySlot, ItsFactsLineSaysSoInTheWindowsLanguageAndItsFieldsStayAsTheyWere) {
    for (const auto& [language, said] : {std::pair{form::WindowLanguage::Chinese, "空格"},
                                         std::pair{form::WindowLanguage::English, "Empty slot"}}) {
        formtest::DemoForm d(language);
        ASSERT_TRUE(d.Load());
        d.ChooseSlot(10);  // empty in the demo's save
        EXPECT_EQ(d.view.Text(Control::FactsLine), said);
        EXPECT_EQ(d.view.Text(Control::Edit1), "10");
        // Only the start is compared, so the item's name may follow in any wording.
        EXPECT_EQ(d.view.Text(Control::Edit2).rfind("itm_no_item", 0), 0u);
        // The item list's entry 0 is no weapon either, highlighted or hovered.
        EXPECT_EQ(d.view.Rows(Control::ListBox1)->Tip(0), said);
        d.ChooseSlot(1);
        // Without a slot that holds an item, a facts line stuck on the empty wording would pass.
        EXPECT_NE(d.view.Text(Control::FactsLine), said);
    }
}

}  // namespace
