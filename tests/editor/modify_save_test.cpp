/*
 * Follows an edit from the highlighted rows into the tables in memory and from there into the save
 * file. Button2 changes only the memory and the edit boxes; Button3 writes the file and, if that
 * succeeds, ends the run with all buttons disabled. The tests compare the whole file with bytes
 * built by SaveWith, so a stray change in another slot is noticed too. The later tests make saving
 * fail, or change the file behind the editor's back, and check that neither the edits nor the
 * newer file are lost.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <chrono>
#include <filesystem>

#include "editor/application_title.h"
#include "editor/error_display.h"
#include "form_driver.h"
#include "savefile/slot_records.h"
#include "support/error_message.h"
#include "support/fixture_game.h"
#include "support/temp_dir.h"

namespace {

using editortest::FormDriver;
using testsupport::TempDir;

using Record = savefile::SlotRecord;

// The first number of a record is its item and the last its modifier: slot 1 holds item 1 with
// modifier 1, slot 2 item 2 with modifier 2.
const std::vector<Record> kRecords = {{1, 0, 0, 0, 0, 0, 0, 1}, {2, 0, 0, 0, 0, 0, 0, 2}};
const char kSaved[] = "ok保存成功,请关闭修改器进行游戏";

class ModifySave : public ::testing::Test {
  protected:
    // The records are replaced whatever the caller passes, because SaveWith builds its expected
    // bytes from the same kRecords. A failed ASSERT in here leaves only Load, not the test that
    // called it.
    void Load(testsupport::FixtureContents contents = {}) {
        contents.records = kRecords;
        game_ = testsupport::WriteFixtureGame(dir_, contents);
        driver_ = std::make_unique<FormDriver>(game_.gameFolder);
        driver_->PressLoad(game_.savePath);
        ASSERT_TRUE(driver_->errors.empty());
    }
    editor::TForm1& Form() { return driver_->Form(); }
    // Takes the slot's number, counted from 1, while ClickRow takes a row counted from 0: Item(5)
    // belongs to row 4.
    std::string Item(int slot) { return Form().State().tables.ItemNumbers()[slot]; }
    std::string Modifier(int slot) { return Form().State().tables.ModifierNumbers()[slot]; }
    std::vector<std::string> Fields() {
        return {Form().Edit1->text().toStdString(), Form().Edit2->text().toStdString(),
                Form().Edit3->text().toStdString()};
    }
    // The fixture's save with some records replaced.
    static std::vector<std::uint8_t> SaveWith(const std::vector<std::pair<int, Record>>& changes) {
        std::vector<Record> records = kRecords;
        // The two records are filled up to the save's 96 slots, so that the result can be compared
        // with the file byte for byte.
        records.resize(96, Record{255, 255, 255, 255, 0, 0, 0, 0});
        // Slot numbers start at 1, so slot 5 replaces element 4; a slot outside 1 to 96 would
        // write outside the vector.
        for (const auto& [slot, record] : changes) records[slot - 1] = record;
        return testsupport::MakeSave(records);
    }

    TempDir dir_;
    testsupport::FixturePaths game_;
    std::unique_ptr<FormDriver> driver_;
};

TEST_F(ModifySave, ModifyThenSaveWritesTheSlotAndEndsTheRun) {
    Load();
    driver_->ClickRow(Form().ListBox2, 4);
    Form().ListBox1->SetItemIndex(3);
    Form().ListBox3->SetItemIndex(2);

    driver_->Click(Form().Button2);

    EXPECT_EQ(Fields(), (std::vector<std::string>{"5", "itm_sword 剑", "imod_rusty 生锈"}));
    EXPECT_EQ(Item(5), "3");
    EXPECT_EQ(Modifier(5), "2");
    EXPECT_EQ(testsupport::ReadBytes(game_.savePath), SaveWith({}));  // nothing written yet

    driver_->Click(Form().Button3);

    EXPECT_TRUE(driver_->errors.empty());
    ASSERT_EQ(driver_->messages.size(), 1u);
    EXPECT_EQ(driver_->messages[0].text, kSaved);
    EXPECT_EQ(driver_->messages[0].caption, editor::ApplicationTitle());
    // Slot 5 now starts with item 3 and ends with modifier 2, and the filler's 255s are gone: the
    // whole record is written, not just the two numbers.
    EXPECT_EQ(testsupport::ReadBytes(game_.savePath), SaveWith({{5, {3, 0, 0, 0, 0, 0, 0, 2}}}));
    EXPECT_EQ(editortest::EnabledButtons(Form()), "");

    // Finished: the slot list still shows slots, nothing else works.
    driver_->ClickRow(Form().ListBox2, 0);
    EXPECT_EQ(Fields(), (std::vector<std::string>{"1", "itm_axe 斧", "imod_sharp 锋利"}));
    driver_->Click(Form().Button2);
    driver_->Click(Form().Button3);
    // The disabled Button2 must not have put the highlighted item 3 into slot 1, which the click
    // above had just chosen.
    EXPECT_EQ(Item(1), "1");
    EXPECT_EQ(driver_->messages.size(), 1u);
}

TEST_F(ModifySave, ModifyWithoutASlotFailsAndWithOneTakesTheHighlightedEntries) {
    Load();
    // The slot number is read from the text of Edit1, which is empty until a slot is clicked;
    // hence the message about ''.
    driver_->Click(Form().Button2);
    ASSERT_EQ(driver_->errors.size(), 1u);
    EXPECT_EQ(driver_->errors[0].text, "'' is not a valid integer value.");
    EXPECT_EQ(Fields(), (std::vector<std::string>{"", "", ""}));

    // Right after the load the first entries are highlighted: item 0, modifier 0.
    driver_->ClickRow(Form().ListBox2, 1);
    driver_->Click(Form().Button2);
    EXPECT_EQ(Fields(), (std::vector<std::string>{"2", "itm_no_item 无", "imod_plain 普通"}));
    EXPECT_EQ(Item(2), "0");
    EXPECT_EQ(Modifier(2), "0");
    EXPECT_EQ(driver_->errors.size(), 1u);
}

TEST_F(ModifySave, RefusesAPositionThatARecordCannotHoldAndChangesNothing) {
    // Rows count from 0, so a case needs one entry more than the position it picks: modifier 256
    // needs 257 modifiers, and item 65280 needs 65281 items. The other position of each case is an
    // ordinary one, so only one of the two can cause the refusal.
    struct Case {
        const char* what;
        int items;
        int modifiers;
        int item;
        int modifier;
        std::string error;
    } cases[] = {
        {"modifier 256", 5, 257, 3, 256,
         testsupport::MessageOf([] { savefile::CheckModifierNumber(1, 256); })},
        {"item 65280", 65281, 3, 65280, 2,
         testsupport::MessageOf([] { savefile::CheckItemNumber(1, 65280); })},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::FixtureContents contents;
        contents.items.clear();
        for (int i = 0; i < c.items; ++i)
            contents.items.push_back({"itm_" + std::to_string(i), ""});
        contents.modifiers.clear();
        for (int i = 0; i < c.modifiers; ++i)
            contents.modifiers.push_back({"imod_" + std::to_string(i), ""});
        Load(contents);
        driver_->ClickRow(Form().ListBox2, 0);
        // Taken after the click, when slot 1 is on show, to prove that the refused change does not
        // reach the edit boxes.
        const auto shown = Fields();
        Form().ListBox1->SetItemIndex(c.item);
        Form().ListBox3->SetItemIndex(c.modifier);

        driver_->Click(Form().Button2);

        ASSERT_EQ(driver_->errors.size(), 1u);
        // The window passes messages through ErrorDisplayText before showing them, so the expected
        // one takes the same way.
        EXPECT_EQ(driver_->errors[0].text.toStdString(), editor::ErrorDisplayText(c.error));
        EXPECT_EQ(Item(1), "1");
        EXPECT_EQ(Modifier(1), "1");
        EXPECT_EQ(Fields(), shown);
    }
}

TEST_F(ModifySave, FailedSaveKeepsTheEditsAndCanBeRetried) {
    Load();
    const auto original = testsupport::ReadBytes(game_.savePath);
    // Bytes and time are both kept, since the editor also goes by the file's time to tell whether
    // somebody else wrote it.
    const auto written = std::filesystem::last_write_time(game_.savePath);
    driver_->ClickRow(Form().ListBox2, 1);
    Form().ListBox1->SetItemIndex(4);
    driver_->Click(Form().Button2);
    // The save's folder is gone: nothing can be written there.
    const std::filesystem::path folder = std::filesystem::path(game_.savePath).parent_path();
    std::filesystem::remove_all(folder);

    driver_->Click(Form().Button3);

    ASSERT_EQ(driver_->errors.size(), 1u);
    EXPECT_EQ(driver_->errors[0].text.toStdString().rfind("Cannot create file \"", 0), 0u)
        << driver_->errors[0].text.toStdString();
    EXPECT_TRUE(driver_->messages.empty());
    // The same buttons as before the attempt: a failed save must not end the run, or the edit
    // could not be saved any more.
    EXPECT_EQ(editortest::EnabledButtons(Form()), "23");
    EXPECT_EQ(Item(2), "4");

    // Put back as it was, so that it does not count as written by the game.
    dir_.Write("user/Saves/Demo/slot1.sav", original);
    // Set after the write, because writing gives the file a new time and the editor would then
    // refuse to save over it.
    std::filesystem::last_write_time(game_.savePath, written);
    driver_->Click(Form().Button3);

    EXPECT_EQ(driver_->errors.size(), 1u);
    ASSERT_EQ(driver_->messages.size(), 1u);
    EXPECT_EQ(driver_->messages[0].text, kSaved);
    // Item 4 was highlighted from code and the modifier was still on row 0, so slot 2 ends up with
    // 4 and 0.
    EXPECT_EQ(testsupport::ReadBytes(game_.savePath), SaveWith({{2, {4, 0, 0, 0, 0, 0, 0, 0}}}));
    EXPECT_EQ(editortest::EnabledButtons(Form()), "");
}

// The game saved again while the editor held the save: writing our copy over
// it would throw the game's save away, so the editor refuses and lets the
// user load the new version.
TEST_F(ModifySave, ASaveThatTheGameWroteMeanwhileIsNotOverwritten) {
    Load();
    driver_->ClickRow(Form().ListBox2, 0);
    driver_->Click(Form().Button2);
    const std::vector<std::uint8_t> newer = SaveWith({{2, {3, 0, 0, 0, 0, 0, 0, 0}}});
    const auto loadedAt = std::filesystem::last_write_time(game_.savePath);
    dir_.Write("user/Saves/Demo/slot1.sav", newer);
    // Moved on explicitly: two writes in quick succession can get the same time on a file system
    // with coarse stamps, and the change would go unnoticed.
    std::filesystem::last_write_time(game_.savePath, loadedAt + std::chrono::seconds(2));

    driver_->Click(Form().Button3);

    ASSERT_EQ(driver_->errors.size(), 1u);
    EXPECT_EQ(driver_->errors[0].text.toStdString(),
              "The save \"" + game_.savePath +
                  "\" was changed by another program after it was loaded; nothing was written. "
                  "Load it again to edit the new version.");
    EXPECT_TRUE(driver_->messages.empty());
    EXPECT_EQ(testsupport::ReadBytes(game_.savePath), newer);
    // After the refusal the load button is back beside the other two, which is what makes the
    // reload below possible.
    EXPECT_EQ(editortest::EnabledButtons(Form()), "123");

    driver_->PressLoad(game_.savePath);  // the new version loads and saves
    // The 3 comes from the newer file, so the reload has really replaced what was held in memory.
    EXPECT_EQ(Item(2), "3");
    driver_->Click(Form().Button3);
    EXPECT_EQ(driver_->messages.size(), 1u);
}

TEST_F(ModifySave, ALoadThatFailsAfterARefusedSaveKeepsTheSaveThatWasLoaded) {
    Load();
    driver_->ClickRow(Form().ListBox2, 0);
    Form().ListBox1->SetItemIndex(3);
    driver_->Click(Form().Button2);
    const auto loadedAt = std::filesystem::last_write_time(game_.savePath);
    // The same bytes that were loaded; only the time set below differs, and that alone is enough
    // for the refusal.
    dir_.Write("user/Saves/Demo/slot1.sav", SaveWith({}));
    std::filesystem::last_write_time(game_.savePath, loadedAt + std::chrono::seconds(2));
    driver_->Click(Form().Button3);
    ASSERT_EQ(driver_->errors.size(), 1u);

    // Another module's save, whose module has no item definitions.
    const std::string other =
        dir_.Write("user/Saves/Other/b.sav", testsupport::MakeSave({{4, 0, 0, 0, 0, 0, 0, 0}}));
    driver_->PressLoad(other);

    ASSERT_EQ(driver_->errors.size(), 2u);
    EXPECT_EQ(driver_->errors[1].text.toStdString().rfind("Cannot open file", 0), 0u);
    // The new file's path, anchor and records may replace the old ones only after the whole load
    // has succeeded. A mix of both would let a later save write one game's slots into the other's
    // file.
    EXPECT_EQ(Form().State().fileName, game_.savePath);
    EXPECT_EQ(Form().State().anchorOffset, 2000);
    EXPECT_EQ(Item(1), "3");  // the edit, not the other save's 4
    EXPECT_EQ(Item(2), "2");
    driver_->ClickRow(Form().ListBox2, 1);
    // The lists must still belong to the first module as well: slot 2 is shown with that module's
    // names for item 2 and modifier 2.
    EXPECT_EQ(Fields(), (std::vector<std::string>{"2", "itm_bow 弓", "imod_rusty 生锈"}));
    EXPECT_EQ(editortest::EnabledButtons(Form()), "123");
}

}  // namespace
