/*
 * Runs the load through the window, from the press of Button1 to the filled lists, and checks both
 * ways it can end. A finished load shows the three lists and swaps the load button for the other
 * two; one that is cancelled or fails leaves the lists hidden and the load button ready.
 * ExpectLoaded and ExpectBrokenOff hold these two end states for the tests to share. The failing
 * cases damage the game on disk before the press, then repair it and load again in the same
 * window.
 */
#include <gtest/gtest.h>

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <filesystem>

#include "form_driver.h"
#include "support/fixture_game.h"
#include "support/temp_dir.h"

namespace {

using editortest::Entries;
using editortest::FormDriver;
using testsupport::FixtureContents;
using testsupport::TempDir;

std::vector<std::string> SlotNumbers() {
    std::vector<std::string> numbers;
    for (int i = 1; i <= 96; ++i) numbers.push_back(std::to_string(i));
    return numbers;
}

// Items and modifiers start on row 0, but no slot is highlighted (-1), so nothing can be modified
// until the user picks one.
void ExpectLoaded(editor::TForm1& form) {
    EXPECT_TRUE(form.ListBox1->isVisible());
    EXPECT_TRUE(form.ListBox2->isVisible());
    EXPECT_TRUE(form.ListBox3->isVisible());
    EXPECT_FALSE(form.Label4->isVisible());
    EXPECT_EQ(editortest::EnabledButtons(form), "23");
    EXPECT_EQ(Entries(form.ListBox2), SlotNumbers());
    EXPECT_EQ(form.ListBox1->ItemIndex(), 0);
    EXPECT_EQ(form.ListBox3->ItemIndex(), 0);
    EXPECT_EQ(form.ListBox2->ItemIndex(), -1);
}

// Label4 is left out because it depends on how far the load came before it stopped; the tests
// check it themselves.
void ExpectBrokenOff(editor::TForm1& form) {
    EXPECT_FALSE(form.ListBox1->isVisible());
    EXPECT_FALSE(form.ListBox2->isVisible());
    EXPECT_FALSE(form.ListBox3->isVisible());
    EXPECT_EQ(editortest::EnabledButtons(form), "1");
}

TEST(EditorLoad, ShowsTheListsWithNamesAndSelectsTheirFirstEntries) {
    TempDir dir;
    const auto game = testsupport::WriteFixtureGame(dir);
    FormDriver driver(game.gameFolder);
    editor::TForm1& form = driver.Form();

    driver.PressLoad(game.savePath);

    EXPECT_TRUE(driver.errors.empty());
    EXPECT_EQ(driver.dialogFilter, "存档 (*.sav)");
    ExpectLoaded(form);
    EXPECT_EQ(Entries(form.ListBox1),
              (std::vector<std::string>{"itm_no_item 无", "itm_axe 斧", "itm_bow 弓",
                                        "itm_sword 剑", "itm_shield 盾"}));
    EXPECT_EQ(Entries(form.ListBox3),
              (std::vector<std::string>{"imod_plain 普通", "imod_sharp 锋利", "imod_rusty 生锈"}));
    // Selecting the first entries from code shows no slot.
    EXPECT_TRUE(form.Edit1->text().isEmpty());
    EXPECT_TRUE(form.Edit2->text().isEmpty());
    // These tables are indexed by slot number, not by row: element 2 is slot 2, which holds item
    // 2, the bow, and element 1 is slot 1 with modifier 1.
    EXPECT_EQ(form.State().tables.ItemNumbers()[2], "2");
    EXPECT_EQ(form.State().tables.ModifierNumbers()[1], "1");
    EXPECT_EQ(form.State().fileName, game.savePath);

    // A completed load cannot be run again.
    driver.Click(form.Button1);
    // Still 1, since the button is disabled after the load and the click opens no second dialog.
    EXPECT_EQ(driver.dialogsShown, 1);
}

TEST(EditorLoad, CancelledDialogChangesNothingAndShowsNothing) {
    TempDir dir;
    const auto game = testsupport::WriteFixtureGame(dir);
    FormDriver driver(game.gameFolder);
    editor::TForm1& form = driver.Form();

    driver.PressLoad(std::nullopt);
    EXPECT_TRUE(driver.errors.empty());
    EXPECT_FALSE(form.Label4->isVisible());
    ExpectBrokenOff(form);
    EXPECT_TRUE(form.OpenDialog1.FileName.empty());

    // After a broken-off load, a cancel must not load the earlier file again.
    std::filesystem::remove(game.userFolder + "Tessilune/language.txt");
    // Without the language setting this load fails only after a path was chosen, so there is an
    // earlier file that the next cancel could wrongly pick up.
    driver.PressLoad(game.savePath);
    ASSERT_EQ(driver.errors.size(), 1u);
    driver.PressLoad(std::nullopt);
    // Three dialogs are the cancel, the failed load and the second cancel. The error count stays
    // at 1, which shows that the last cancel started no load.
    EXPECT_EQ(driver.dialogsShown, 3);
    EXPECT_EQ(driver.errors.size(), 1u);
    ExpectBrokenOff(form);
}

// An entry is the identifier, a space and the name. Without a table the name is empty, so the
// expected text ends in the space.
TEST(EditorLoad, ModuleWithoutNameTablesStillLoadsWithBareIdentifiers) {
    struct Case {
        bool itemTable;
        bool modifierTable;
        const char* firstItem;
        const char* firstModifier;
    } cases[] = {
        {false, true, "itm_no_item ", "imod_plain 普通"},
        {true, false, "itm_no_item 无", "imod_plain "},
        {false, false, "itm_no_item ", "imod_plain "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("item table ") + (c.itemTable ? "yes" : "no") +
                     ", modifier table " + (c.modifierTable ? "yes" : "no"));
        TempDir dir;
        FixtureContents contents;
        contents.languageCode = "en";  // and no "cns" fallback either
        contents.writeItemTable = c.itemTable;
        contents.writeModifierTable = c.modifierTable;
        const auto game = testsupport::WriteFixtureGame(dir, contents);
        FormDriver driver(game.gameFolder);

        driver.PressLoad(game.savePath);

        EXPECT_TRUE(driver.errors.empty());
        ExpectLoaded(driver.Form());
        EXPECT_EQ(driver.Form().ListBox1->Entry(0).toStdString(), c.firstItem);
        EXPECT_EQ(driver.Form().ListBox3->Entry(0).toStdString(), c.firstModifier);
    }
}

// In the middle of the load, when the "loading.." label appears, records
// whether the load button is enabled and presses it as an impatient user would.
class ImpatientUser : public QObject {
  public:
    // Build this after the driver, so that it is destroyed first and its reference stays valid; Qt
    // drops the event filter along with the object.
    explicit ImpatientUser(FormDriver& driver) : driver_(driver) {
        driver.Form().Label4->installEventFilter(this);
    }
    std::vector<bool> loadButtonEnabled;

  protected:
    // Runs inside the outer PressLoad, at the moment the label is shown. Returning false passes
    // the event on, so the label still appears.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            loadButtonEnabled.push_back(driver_.Form().Button1->isEnabled());
            // If the button took this press, a second dialog would open and dialogsShown would
            // reach 2.
            driver_.PressLoad(std::nullopt);
        }
        return false;
    }

  private:
    FormDriver& driver_;
};

TEST(EditorLoad, LoadButtonTakesNoPressWhileALoadRuns) {
    TempDir dir;
    const auto game = testsupport::WriteFixtureGame(dir);
    FormDriver driver(game.gameFolder);
    ImpatientUser user(driver);

    driver.PressLoad(game.savePath);

    // Exactly one entry, and false: the label appeared once, and the button was already disabled
    // by then.
    EXPECT_EQ(user.loadButtonEnabled, std::vector<bool>{false});
    EXPECT_EQ(driver.dialogsShown, 1);
    EXPECT_TRUE(driver.errors.empty());
    ExpectLoaded(driver.Form());
}

// Each case spoils one thing, expects one error, then repairs the game and loads again in the same
// window, so leftovers of the failed try would show up.
TEST(EditorLoad, FailedLoadIsBrokenOffAndCanBeRetried) {
    struct Case {
        const char* what;
        std::string error;  // the shown text starts with this
        bool loadingShown;
        // A plain function pointer, which only lambdas without captures convert to; whatever they
        // need comes in through the parameters. chosen is passed by reference so that a case can
        // send the dialog to another path.
        void (*spoil)(const testsupport::FixturePaths&, std::string& chosen);
    } cases[] = {
        {"missing save", "Stream read error.", true,
         [](const testsupport::FixturePaths& g, std::string& chosen) {
             chosen = g.savePath + ".typed-name";
         }},
        {"save shorter than its anchor", "Stream read error.", false,
         [](const testsupport::FixturePaths&, std::string& chosen) {
             // The fixture's anchor is at offset 2000, so a file of 10 bytes ends long before it.
             // This is the one case in which the loading label is not left showing.
             std::filesystem::resize_file(chosen, 10);
         }},
        {"no item definitions", "Cannot open file \"", true,
         [](const testsupport::FixturePaths& g, std::string&) {
             std::filesystem::remove(g.gameFolder + "Modules/Demo/item_kinds1.txt");
         }},
        {"no language setting", "File not found.", true,
         [](const testsupport::FixturePaths& g, std::string&) {
             std::filesystem::remove(g.userFolder + "Tessilune/language.txt");
         }},
        {"no user's game folder", "Invalid filename.", true,
         [](const testsupport::FixturePaths& g, std::string&) {
             // This takes language.txt away too, yet the error differs from the case above: a
             // missing folder is told apart from a missing file.
             std::filesystem::remove_all(g.userFolder + "Tessilune");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const auto game = testsupport::WriteFixtureGame(dir);
        std::string chosen = game.savePath;
        c.spoil(game, chosen);
        FormDriver driver(game.gameFolder);

        driver.PressLoad(chosen);

        ASSERT_EQ(driver.errors.size(), 1u);
        // rfind with position 0 looks only at the start, so this is a prefix test; the rest of a
        // message may hold a path that changes from run to run.
        EXPECT_EQ(driver.errors[0].text.toStdString().rfind(c.error, 0), 0u)
            << driver.errors[0].text.toStdString();
        EXPECT_EQ(driver.Form().Label4->isVisible(), c.loadingShown);
        ExpectBrokenOff(driver.Form());

        // Put the game back as it was; the load then goes through.
        testsupport::WriteFixtureGame(dir);
        driver.PressLoad(game.savePath);
        // Still the one error from the spoiled try, so the retry added none.
        EXPECT_EQ(driver.errors.size(), 1u);
        ExpectLoaded(driver.Form());
        // Five and not more: entries that the broken-off load may have read must not be kept and
        // added to.
        EXPECT_EQ(driver.Form().ListBox1->count(), 5);
    }
}

}  // namespace
