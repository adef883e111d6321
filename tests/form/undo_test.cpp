#include <gtest/gtest.h>

#include <filesystem>
#include <utility>

#include "form_harness.h"

namespace {

using form::Control;
using formtest::FormHarness;
using Fields = std::vector<std::string>;
using Numbers = std::pair<int, int>;

// Slot 1 holds a stack of 7 axes (byte 2), which only the bytes as loaded
// keep; slot 2 a rusty bow.
testsupport::FixtureContents StackInSlot1() {
    testsupport::FixtureContents contents;
    contents.records = {{1, 0, 7, 0, 0, 0, 0, 1}, {2, 0, 0, 0, 0, 0, 0, 2}};
    return contents;
}

// The user chooses a slot, then an item and a modifier row (-1: the one that
// choosing the slot highlighted), and presses modify.
void Modify(FormHarness& h, int slot, int item, int modifier) {
    h.ChooseSlot(slot);
    if (item >= 0) h.view.UserSelects(Control::ListBox1, item);
    if (modifier >= 0) h.view.UserSelects(Control::ListBox3, modifier);
    h.form.Button2Click();
}

TEST(FormUndo, TakesBackThreeModifiesAndDoesThemAgainShowingEachSlot) {
    FormHarness h(StackInSlot1());
    ASSERT_TRUE(h.Load());
    const std::vector<std::uint8_t> loaded = testsupport::ReadBytes(h.game.savePath);
    Modify(h, 1, 3, -1);  // a sword, still sharp
    Modify(h, 2, -1, 0);  // the bow made plain
    Modify(h, 1, 4, 2);   // a rusty shield
    // The item that the first undo gives back is filtered out.
    h.form.FilterChanged(Control::ItemFilter, "弓");

    struct Case {
        const char* what;
        void (form::EditorForm::*key)();
        Numbers slot1;
        Numbers slot2;
        int chosenSlot;  // row in the slot list
        Fields fields;
        int itemRow;
        int modifierRow;
        const char* name;
    } cases[] = {
        {"undo 3",
         &form::EditorForm::Undo,
         {3, 1},
         {2, 0},
         0,
         {"1", "itm_sword 剑", "imod_sharp 锋利"},
         3,
         1,
         "slot1.sav (未保存)"},
        {"undo 2",
         &form::EditorForm::Undo,
         {3, 1},
         {2, 2},
         1,
         {"2", "itm_bow 弓", "imod_rusty 生锈"},
         2,
         2,
         "slot1.sav (未保存)"},
        {"undo 1",
         &form::EditorForm::Undo,
         {1, 1},
         {2, 2},
         0,
         {"1", "itm_axe 斧", "imod_sharp 锋利"},
         1,
         1,
         "slot1.sav"},
        {"nothing left to undo",
         &form::EditorForm::Undo,
         {1, 1},
         {2, 2},
         0,
         {"1", "itm_axe 斧", "imod_sharp 锋利"},
         1,
         1,
         "slot1.sav"},
        {"redo 1",
         &form::EditorForm::Redo,
         {3, 1},
         {2, 2},
         0,
         {"1", "itm_sword 剑", "imod_sharp 锋利"},
         3,
         1,
         "slot1.sav (未保存)"},
        {"redo 2",
         &form::EditorForm::Redo,
         {3, 1},
         {2, 0},
         1,
         {"2", "itm_bow 弓", "imod_plain 普通"},
         2,
         0,
         "slot1.sav (未保存)"},
        {"redo 3",
         &form::EditorForm::Redo,
         {4, 2},
         {2, 0},
         0,
         {"1", "itm_shield 盾", "imod_rusty 生锈"},
         4,
         2,
         "slot1.sav (未保存)"},
        {"nothing left to redo",
         &form::EditorForm::Redo,
         {4, 2},
         {2, 0},
         0,
         {"1", "itm_shield 盾", "imod_rusty 生锈"},
         4,
         2,
         "slot1.sav (未保存)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        (h.form.*c.key)();

        EXPECT_EQ(h.Numbers(1), c.slot1);
        EXPECT_EQ(h.Numbers(2), c.slot2);
        EXPECT_EQ(h.view.ItemIndex(Control::ListBox2), c.chosenSlot);
        EXPECT_EQ(h.view.Fields(), c.fields);
        EXPECT_EQ(h.view.ItemIndex(Control::ListBox1), c.itemRow);
        EXPECT_EQ(h.view.ItemIndex(Control::ListBox3), c.modifierRow);
        EXPECT_EQ(h.view.Text(Control::SaveName), c.name);
        EXPECT_EQ(h.view.ToolTips(Control::ListBox2)[c.chosenSlot],
                  c.fields[1] + "\n" + c.fields[2]);
    }
    // The filter that hid the slot's item was cleared to show it.
    EXPECT_EQ(h.view.Text(Control::ItemFilter), "");
    EXPECT_EQ(h.view.Entries(Control::ListBox1).size(), 5u);
    EXPECT_TRUE(h.view.errors.empty());
    EXPECT_EQ(testsupport::ReadBytes(h.game.savePath), loaded);
}

// Given back as loaded, the stack keeps its bytes: closing asks nothing and
// a save leaves the file as it was.
TEST(FormUndo, UndoingEveryModifyLeavesNothingToWrite) {
    FormHarness h(StackInSlot1());
    ASSERT_TRUE(h.Load());
    const std::vector<std::uint8_t> loaded = testsupport::ReadBytes(h.game.savePath);
    Modify(h, 1, 3, 2);
    Modify(h, 1, 4, 0);
    Modify(h, 2, 0, 1);
    for (int i = 0; i < 3; ++i) h.form.Undo();

    EXPECT_FALSE(h.form.Session()->HasUnsavedEdits());
    EXPECT_TRUE(h.form.CloseQuery());
    EXPECT_TRUE(h.view.closeQuestions.empty());
    h.form.Button3Click();
    EXPECT_TRUE(h.view.errors.empty());
    EXPECT_EQ(testsupport::ReadBytes(h.game.savePath), loaded);
}

TEST(FormUndo, ANewModifyAfterAnUndoDropsWhatCouldBeDoneAgain) {
    FormHarness h;
    ASSERT_TRUE(h.Load());
    Modify(h, 1, 3, -1);
    Modify(h, 2, 4, -1);
    h.form.Undo();
    Modify(h, 3, 2, -1);

    h.form.Redo();
    EXPECT_EQ(h.Numbers(2), Numbers(2, 2));
    EXPECT_EQ(h.view.Fields(), (Fields{"3", "itm_bow 弓", "imod_plain 普通"}));
    h.form.Undo();
    h.form.Undo();
    EXPECT_EQ(h.Numbers(3), Numbers(0, 0));
    EXPECT_EQ(h.Numbers(1), Numbers(1, 1));
    EXPECT_FALSE(h.form.Session()->HasUnsavedEdits());
    // A modify that changes nothing is no step, and drops none.
    Modify(h, 2, -1, -1);
    h.form.Redo();
    EXPECT_EQ(h.Numbers(1), Numbers(3, 1));
}

// A slot of a save of another module holds a number beyond the item list:
// undo gives it back, and shows it as choosing that slot does.
TEST(FormUndo, GivesBackANumberBeyondItsList) {
    testsupport::FixtureContents contents;
    contents.records = {{40, 0, 0, 0, 0, 0, 0, 1}};
    FormHarness h(contents);
    ASSERT_TRUE(h.Load());
    Modify(h, 1, 3, -1);
    ASSERT_EQ(h.view.errors.size(), 1u);  // choosing the slot

    h.form.Undo();

    EXPECT_EQ(h.Numbers(1), Numbers(40, 1));
    EXPECT_FALSE(h.form.Session()->HasUnsavedEdits());
    ASSERT_EQ(h.view.errors.size(), 2u);
    EXPECT_EQ(h.view.errors[1].text, "List index out of bounds (40)");
    EXPECT_EQ(h.view.Fields(), (Fields{"1", "", "imod_sharp 锋利"}));
    EXPECT_EQ(h.view.ItemIndex(Control::ListBox1), -1);
    h.form.Redo();
    EXPECT_EQ(h.Numbers(1), Numbers(3, 1));
}

// The steps belong to the version loaded: a refused save keeps them, a save
// that landed or a new load ends them.
TEST(FormUndo, TheStepsLastUntilASaveLandsOrASaveIsLoaded) {
    FormHarness h;
    h.form.Undo();  // nothing loaded
    h.form.Redo();
    ASSERT_TRUE(h.Load());
    Modify(h, 1, 3, -1);
    const std::filesystem::path folder = std::filesystem::path(h.game.savePath).parent_path();
    std::filesystem::path away = folder;
    away += ".away";
    std::filesystem::rename(folder, away);
    h.form.Button3Click();
    ASSERT_EQ(h.view.errors.size(), 1u);

    h.form.Undo();
    EXPECT_EQ(h.Numbers(1), Numbers(1, 1));
    h.form.Redo();
    EXPECT_EQ(h.Numbers(1), Numbers(3, 1));

    std::filesystem::rename(away, folder);
    h.form.Button3Click();
    ASSERT_EQ(h.view.messages.size(), 1u);
    h.form.Undo();
    EXPECT_EQ(h.Numbers(1), Numbers(3, 1));

    FormHarness again;
    ASSERT_TRUE(again.Load());
    Modify(again, 1, 3, -1);
    again.GameWritesTheSave(formtest::DefaultSaveWith({{1, {4, 0, 0, 0, 0, 0, 0, 0}}}));
    again.form.Button3Click();
    again.view.closeAnswer = form::CloseAnswer::DontSave;
    again.PressLoad(again.game.savePath);
    again.form.Undo();
    EXPECT_EQ(again.Numbers(1), Numbers(4, 0));
    EXPECT_FALSE(again.form.Session()->HasUnsavedEdits());
}

}  // namespace
