/*
 * Drives the form's choice of a list row by typed characters and checks which row ends up selected
 * and scrolled to. Type sets the clock to each key's time and hands the key to ListTyped, and the
 * form reads that time back through the clock given to it in the constructor. A save has to be
 * loaded before keys have an effect, which the last test checks from the other side.
 */
#include "form/typed_prefix.h"

#include <gtest/gtest.h>

#include "form_harness.h"

namespace {

using form::Control;
using formtest::FormHarness;
using std::chrono::milliseconds;

struct Key {
    Control list;
    // May hold several characters, as "mod_r" does, passed in one call.
    const char* character;
    int atMs;  // since the first key
};

// A form whose clock reads what the test sets, so that no test waits.
struct TypingHarness : FormHarness {
    TypingHarness() {
        // The lambda reads now through this, so the harness must stay where it was built.
        form.SetClock([this] { return std::chrono::steady_clock::time_point{} + now; });
    }
    void Type(const std::vector<Key>& keys) {
        for (const Key& k : keys) {
            now = milliseconds(1000000 + k.atMs);
            form.ListTyped(k.list, k.character);
        }
    }
    milliseconds now{0};
};

TEST(FormTypedPrefix, CharactersTypedWithinThePauseChooseTheFirstRowThatStartsWithThem) {
    // The pause is 500 ms: a gap of 499 still makes the prefix "42" and gives row 41, while at 500
    // the "2" stands alone and gives row 1, slot 2.
    struct Case {
        const char* what;
        std::vector<Key> keys;
        Control list;
        int row;                // selected afterwards
        std::string slotField;  // the slot field: the slot list's click shows its slot
    } cases[] = {
        {"4 then 2",
         {{Control::ListBox2, "4", 0}, {Control::ListBox2, "2", 100}},
         Control::ListBox2,
         41,
         "42"},
        {"just within the pause",
         {{Control::ListBox2, "4", 0}, {Control::ListBox2, "2", 499}},
         Control::ListBox2,
         41,
         "42"},
        {"after the pause a new prefix",
         {{Control::ListBox2, "4", 0}, {Control::ListBox2, "2", 500}},
         Control::ListBox2,
         1,
         "2"},
        {"a prefix that no row has leaves the row",
         {{Control::ListBox2, "9", 0}, {Control::ListBox2, "7", 10}},
         Control::ListBox2,
         8,
         "9"},
        {"another list starts its own prefix",
         {{Control::ListBox2, "4", 0}, {Control::ListBox1, "i", 10}, {Control::ListBox2, "2", 20}},
         Control::ListBox2,
         1,
         "2"},
        {"either case, no click in the item list",
         {{Control::ListBox1, "I", 0},
          {Control::ListBox1, "tM_", 10},
          {Control::ListBox1, "S", 20}},
         Control::ListBox1,
         3,
         ""},
        {"Chinese names",
         {{Control::ListBox3, "i", 0}, {Control::ListBox3, "mod_r", 10}},
         Control::ListBox3,
         2,
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new form for each case, so no prefix or selection carries over.
        TypingHarness h;
        ASSERT_TRUE(h.Load());
        h.Type(c.keys);
        EXPECT_EQ(h.view.ItemIndex(c.list), c.row);
        EXPECT_EQ(h.view.ScrolledTo(c.list), c.row);
        EXPECT_EQ(h.view.Text(Control::Edit1), c.slotField);
        EXPECT_TRUE(h.view.errors.empty());
    }
}

// In a filtered list the prefix chooses among the rows shown, and modify
// writes the entry's own position.
TEST(FormTypedPrefix, InAFilteredListChoosesAmongTheRowsShown) {
    TypingHarness h;
    ASSERT_TRUE(h.Load());
    h.ChooseSlot(3);
    h.form.FilterChanged(Control::ItemFilter, "s");  // the sword and the shield
    h.Type({{Control::ListBox1, "itm_sh", 0}});
    EXPECT_EQ(h.view.ItemIndex(Control::ListBox1), 1);
    h.form.Button2Click();
    // The shield is row 1 of the two shown but entry 4 of the whole list, so writing the shown row
    // would store 1.
    EXPECT_EQ(h.Numbers(3).first, 4);
}

TEST(FormTypedPrefix, NothingHappensBeforeASaveIsLoaded) {
    TypingHarness h;
    h.Type({{Control::ListBox2, "4", 0}});
    // -1 means that no row is selected.
    EXPECT_EQ(h.view.ItemIndex(Control::ListBox2), -1);
    EXPECT_TRUE(h.view.errors.empty());
}

}  // namespace
