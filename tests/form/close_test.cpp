/*
 * Checks how the form guards unsaved edits when the window closes or another load begins, and how
 * it shows the open save and takes dropped files. The tests use a FormHarness, whose view records
 * questions, errors and texts and gives the prepared answer, so no real window is needed. Most
 * follow one path: load, give slot 1 the shield, perhaps save or let the game write the file
 * meanwhile, then act. The outcome is read from the view, the session and the bytes on disk.
 */
#include <gtest/gtest.h>

#include "form_harness.h"
#include "support/temp_dir.h"

namespace {

using form::CloseAnswer;
using form::Control;
using formtest::FormHarness;

// The user gives slot 1 the shield.
void EditSlotOne(FormHarness& h) {
    // The slot must be chosen first, as Button2Click changes the chosen slot. Slots count from 1
    // but list rows from 0, and row 4 is item 4, the shield.
    h.ChooseSlot(1);
    h.view.UserSelects(Control::ListBox1, 4);
    h.form.Button2Click();
}

TEST(FormClose, AsksOnlyWithUnsavedEditsAndDoesWhatTheAnswerSays) {
    // How far the session has come when the window is closed. Saved and
    // EditedTheGameWroteMeanwhile both include the edit.
    enum class Before { NotLoaded, Loaded, Edited, Saved, EditedTheGameWroteMeanwhile };
    struct Case {
        const char* name;
        Before before;
        CloseAnswer answer;
        bool asked;
        bool closes;
        // 1 is the axe the fixture starts with, 4 the shield of the edit and 3 what the game
        // writes in between.
        int itemOnDisk;  // slot 1's item in the file afterwards
    } cases[] = {
        {"nothing loaded", Before::NotLoaded, CloseAnswer::Cancel, false, true, 1},
        {"nothing changed", Before::Loaded, CloseAnswer::Cancel, false, true, 1},
        {"after a save", Before::Saved, CloseAnswer::Cancel, false, true, 4},
        {"cancel", Before::Edited, CloseAnswer::Cancel, true, false, 1},
        {"don't save", Before::Edited, CloseAnswer::DontSave, true, true, 1},
        {"save", Before::Edited, CloseAnswer::Save, true, true, 4},
        {"save refused", Before::EditedTheGameWroteMeanwhile, CloseAnswer::Save, true, false, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FormHarness h;
        if (c.before != Before::NotLoaded) {
            ASSERT_TRUE(h.Load());
        }
        if (c.before != Before::NotLoaded && c.before != Before::Loaded) EditSlotOne(h);
        if (c.before == Before::Saved) h.form.Button3Click();
        if (c.before == Before::EditedTheGameWroteMeanwhile) {
            // Changes the file behind the form's back after the load, so a save is refused and the
            // game's version is kept.
            h.GameWritesTheSave(formtest::DefaultSaveWith({{1, {3, 0, 0, 0, 0, 0, 0, 0}}}));
        }
        h.view.closeAnswer = c.answer;

        // False keeps the window open. That is so for a cancel, and also when the player chose to
        // save and the save failed: closing then would lose the edit.
        EXPECT_EQ(h.form.CloseQuery(), c.closes);

        if (c.asked) {
            ASSERT_EQ(h.view.closeQuestions.size(), 1u);
            EXPECT_EQ(h.view.closeQuestions[0],
                      "Inveditor|存档有尚未保存的修改。关闭前保存吗?|保存|不保存|取消");
        } else {
            EXPECT_TRUE(h.view.closeQuestions.empty());
        }
        const auto onDisk = testsupport::ReadBytes(h.game.savePath);
        // Slot 1's item is read at byte 2000 - 856 = 1144 of the file.
        EXPECT_EQ(onDisk.at(2000 - 856), c.itemOnDisk);
        // A cancel must leave the edit in place, so that it can still be saved.
        if (c.answer == CloseAnswer::Cancel && c.asked) {
            EXPECT_TRUE(h.form.Session()->HasUnsavedEdits());
        }
        EXPECT_EQ(h.view.errors.size(), c.before == Before::EditedTheGameWroteMeanwhile ? 1u : 0u);
    }
}

TEST(FormClose, TheQuestionSpeaksTheWindowsLanguage) {
    FormHarness h({}, form::WindowLanguage::English);
    ASSERT_TRUE(h.Load());
    EditSlotOne(h);
    h.view.closeAnswer = CloseAnswer::DontSave;
    EXPECT_TRUE(h.form.CloseQuery());
    ASSERT_EQ(h.view.closeQuestions.size(), 1u);
    EXPECT_EQ(h.view.closeQuestions[0],
              "Inveditor|The save has edits that are not saved yet. Save them before "
              "closing?|Save|Don't save|Cancel");
}

// The game wrote the save after an edit, so the save was refused and the
// load button may be pressed again: loading the game's version would drop
// the edit, so the player is asked as closing asks, for a dropped save too.
TEST(FormReload, WithUnsavedEditsAsksFirstAndDoesWhatTheAnswerSays) {
    const struct {
        const char* name;
        CloseAnswer answer;
        bool dropped;
        bool loads;
        std::size_t errors;  // the refused save, and a save refused again
    } cases[] = {
        {"cancel", CloseAnswer::Cancel, false, false, 1},
        {"don't save", CloseAnswer::DontSave, false, true, 1},
        {"don't save, dropped", CloseAnswer::DontSave, true, true, 1},
        {"save, refused again", CloseAnswer::Save, false, false, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FormHarness h;
        ASSERT_TRUE(h.Load());
        EditSlotOne(h);
        // The order matters: the file has to change after the load and before the save for
        // Button3Click to be refused, and the refusal is what lets the load button be pressed
        // again.
        h.GameWritesTheSave(formtest::DefaultSaveWith({{1, {3, 0, 0, 0, 0, 0, 0, 0}}}));
        h.form.Button3Click();
        ASSERT_TRUE(h.form.IsEnabled(Control::Button1));
        h.view.closeAnswer = c.answer;

        if (c.dropped) {
            h.form.FileDropped(h.game.savePath);
        } else {
            h.PressLoad(h.game.savePath);
        }

        ASSERT_EQ(h.view.closeQuestions.size(), 1u);
        EXPECT_EQ(h.view.closeQuestions[0],
                  "Inveditor|存档有尚未保存的修改。载入前保存吗?|保存|不保存|取消");
        // Item 3 is the game's version, loaded afresh; item 4 is the player's edit, still there
        // because nothing was loaded.
        EXPECT_EQ(h.Numbers(1).first, c.loads ? 3 : 4);
        EXPECT_EQ(h.form.Session()->HasUnsavedEdits(), !c.loads);
        // The first error comes from the refused save above. Answering with save tries once more
        // against the same changed file and is refused again, which makes two.
        EXPECT_EQ(h.view.errors.size(), c.errors);
        // Whatever the answer, the file keeps what the game wrote.
        EXPECT_EQ(testsupport::ReadBytes(h.game.savePath).at(2000 - 856), 3);
    }
    // Without edits nothing is asked.
    FormHarness h;
    ASSERT_TRUE(h.Load());
    h.GameWritesTheSave(formtest::DefaultSaveWith({{1, {3, 0, 0, 0, 0, 0, 0, 0}}}));
    EditSlotOne(h);
    // Refused as above, which frees the load button. Undo then takes the edit back, so there is
    // nothing left to lose, and the load goes ahead without a question.
    h.form.Button3Click();
    h.form.Undo();
    ASSERT_FALSE(h.form.Session()->HasUnsavedEdits());
    h.PressLoad(h.game.savePath);
    EXPECT_TRUE(h.view.closeQuestions.empty());
    EXPECT_EQ(h.Numbers(1).first, 3);
}

TEST(FormOpenSave, ShowsItsNameMarkedWhileEditsAreNotSavedAndWhatEachSlotHolds) {
    testsupport::FixtureContents contents;
    // In each record the first number is the item and the last the modifier. Item 40 is not in the
    // fixture's table, so its tip shows the bare number with a note. Slots without a record are
    // empty and show entry 0 of both tables.
    contents.records = {{1, 0, 0, 0, 0, 0, 0, 1}, {40, 0, 0, 0, 0, 0, 0, 2}};
    FormHarness h(contents);
    ASSERT_TRUE(h.Load());
    EXPECT_EQ(h.view.Text(Control::SaveName), "slot1.sav");
    // After a load the keys go to the slot list at once.
    EXPECT_EQ(h.view.Focused(), Control::ListBox2);
    const std::vector<std::string>& tips = h.view.ToolTips(Control::ListBox2);
    ASSERT_EQ(tips.size(), 96u);
    EXPECT_EQ(tips[0], "itm_axe 斧\nimod_sharp 锋利");
    EXPECT_EQ(tips[1], "40 (不在列表中)\nimod_rusty 生锈");
    EXPECT_EQ(tips[2], "itm_no_item 无\nimod_plain 普通");  // empty slot
    EXPECT_EQ(h.view.Entries(Control::ListBox2)[0],
              "\u2007"
              "1  斧 · 锋利");

    EditSlotOne(h);
    EXPECT_EQ(h.view.Text(Control::SaveName), "slot1.sav (未保存)");
    // The tip follows the edit: the item changes, the modifier stays.
    EXPECT_EQ(h.view.ToolTips(Control::ListBox2)[0], "itm_shield 盾\nimod_sharp 锋利");

    h.form.Button3Click();
    EXPECT_EQ(h.view.Text(Control::SaveName), "slot1.sav");
}

TEST(FormDrop, ADroppedSaveLoadsWhereTheLoadButtonCouldBePressed) {
    FormHarness h;
    testsupport::TempDir other;
    other.Write("notes.txt", std::vector<std::uint8_t>{'x'});

    // The view asks before the drop, so that it shows a drop cursor only
    // where the drop will load.
    EXPECT_TRUE(h.form.TakesDrops());
    EXPECT_FALSE(h.form.DropWouldLoad(other.Path() + "/notes.txt"));
    // The bare word "sav" is not enough to pass for a save's name.
    EXPECT_FALSE(h.form.DropWouldLoad("sav"));
    // Dropped all the same, the file must change nothing: the form does not rely on the view
    // having asked first.
    h.form.FileDropped(other.Path() + "/notes.txt");
    EXPECT_EQ(h.form.State(), form::FormState::Waiting);

    // The game's saves may be named in capitals; no dialog is shown.
    const std::string upper = h.dir.Path() + "/user/Saves/Demo/SLOT2.SAV";
    // A copy of the good save, so the name in capitals is the only difference.
    h.dir.Write("user/Saves/Demo/SLOT2.SAV", testsupport::ReadBytes(h.game.savePath));
    EXPECT_TRUE(h.form.DropWouldLoad(upper));
    h.form.FileDropped(upper);
    EXPECT_EQ(h.form.State(), form::FormState::Loaded);
    EXPECT_TRUE(h.view.dialogFilters.empty());
    EXPECT_EQ(h.view.Text(Control::SaveName), "SLOT2.SAV");

    // Loaded, the load button takes no press, and no drop either.
    EXPECT_FALSE(h.form.TakesDrops());
    EXPECT_FALSE(h.form.DropWouldLoad(h.game.savePath));
    // A drop that comes anyway is passed over silently: the open save stays and no error is shown.
    h.form.FileDropped(h.game.savePath);
    EXPECT_EQ(h.view.Text(Control::SaveName), "SLOT2.SAV");
    EXPECT_TRUE(h.view.errors.empty());
}

}  // namespace
