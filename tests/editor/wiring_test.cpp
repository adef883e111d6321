#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QSize>
#include <algorithm>

#include "editor/application_title.h"
#include "form/window_texts.h"
#include "form/window_usage.h"
#include "form_driver.h"
#include "session/remembered_folders.h"
#include "support/fixture_game.h"
#include "support/run_program.h"
#include "support/scoped_variable.h"
#include "support/temp_dir.h"

namespace {

using editortest::Entries;
using editortest::FormDriver;

// The window's widgets reach the form and show what it decides: one run of
// load, choose, modify and save through real clicks, and the error display.
// What each handler decides is the form's, tested with a fake view.
TEST(EditorWiring, ClicksReachTheFormAndItsAnswersReachTheWidgets) {
    testsupport::TempDir dir;
    const testsupport::FixturePaths game = testsupport::WriteFixtureGame(dir);
    FormDriver driver(game.gameFolder);
    editor::TForm1& form = driver.Form();

    driver.PressLoad(game.savePath);
    ASSERT_TRUE(driver.errors.empty());
    EXPECT_EQ(driver.dialogFilter, "存档 (*.sav)");
    EXPECT_TRUE(form.ListBox1->isVisible());
    EXPECT_EQ(Entries(form.ListBox1).at(3), "itm_sword 剑");
    EXPECT_EQ(form.ListBox2->count(), 96);
    EXPECT_EQ(editortest::EnabledButtons(form), "23");

    driver.ClickRow(form.ListBox2, 1);
    EXPECT_EQ(form.Edit1->text(), "2");
    EXPECT_EQ(form.Edit2->text(), "itm_bow 弓");

    driver.ClickRow(form.ListBox1, 3);
    driver.ClickRow(form.ListBox3, 1);
    driver.Click(form.Button2);
    EXPECT_EQ(form.Edit2->text(), "itm_sword 剑");
    EXPECT_EQ(form.Edit3->text(), "imod_sharp 锋利");

    driver.Click(form.Button3);
    ASSERT_TRUE(driver.errors.empty());
    ASSERT_EQ(driver.messages.size(), 1u);
    EXPECT_EQ(driver.messages[0].caption, editor::ApplicationTitle().toStdString());
    EXPECT_EQ(driver.messages[0].text, "ok保存成功,请关闭修改器进行游戏");
    const std::vector<std::uint8_t> bytes = testsupport::ReadBytes(game.savePath);
    EXPECT_EQ(bytes.at(2000 - 856 + 8), 3);
    EXPECT_EQ(bytes.at(2000 - 856 + 15), 1);
    EXPECT_EQ(editortest::EnabledButtons(form), "");
}

TEST(EditorWiring, AFailureReachesTheErrorBoxWithTheApplicationTitle) {
    testsupport::TempDir dir;
    const testsupport::FixturePaths game = testsupport::WriteFixtureGame(dir);
    FormDriver driver(game.gameFolder);

    driver.PressLoad(dir.Path() + "/missing.sav");

    ASSERT_EQ(driver.errors.size(), 1u);
    EXPECT_EQ(driver.errors[0].caption, editor::ApplicationTitle().toStdString());
    EXPECT_EQ(driver.errors[0].text, "Stream read error.");
    EXPECT_TRUE(driver.messages.empty());
}

// Without a game folder the window asks the folder chooser before the file
// dialog, which starts where the last save was opened.
TEST(EditorWiring, TheFolderChooserGivesTheGameAndTheDialogStartsAtTheLastSave) {
    testsupport::TempDir dir;
    const testsupport::FixturePaths game = testsupport::WriteFixtureGame(dir);
    const std::string file = dir / "cfg/remembered.conf";
    session::WriteRemembered(file, {"", game.userFolder});
    session::RememberedFile remembered(file);
    FormDriver driver(std::nullopt, form::WindowLanguage::English, &remembered);

    driver.folderAnswers.Queue(game.gameFolder);
    driver.PressLoad(game.savePath);
    ASSERT_TRUE(driver.errors.empty()) << driver.errors[0];
    EXPECT_EQ(driver.folderCaptions,
              std::vector<QString>{QString::fromUtf8(
                  form::WindowTextsIn(form::WindowLanguage::English).chooseGameFolder)});
    EXPECT_EQ(driver.dialogStart.toStdString(), game.userFolder);
    EXPECT_TRUE(driver.Form().ListBox1->isVisible());
    EXPECT_EQ(session::ReadRemembered(file).gameFolder, game.gameFolder);
}

// Help and version need no display: the program answers before Qt starts.
TEST(EditorProgram, AnswersHelpVersionAndUsageErrorsWithoutAWindow) {
    const testsupport::ScopedVariable noPlatform("QT_QPA_PLATFORM", std::nullopt);
    const testsupport::ScopedVariable noDisplay("DISPLAY", std::nullopt);
    const testsupport::ScopedVariable noWayland("WAYLAND_DISPLAY", std::nullopt);
    testsupport::ProgramResult r = testsupport::RunProgram(INVEDITOR_EDITOR_PROGRAM, {"--help"});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, form::msg::kWindowUsage);
    r = testsupport::RunProgram(INVEDITOR_EDITOR_PROGRAM, {"save.sav", "--version"});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "inveditor 1.0.0\n");
    r = testsupport::RunProgram(INVEDITOR_EDITOR_PROGRAM, {"--game", "/g", "a.sav", "b.sav"});
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err,
              "inveditor: unexpected argument 'b.sav'\n\n" + std::string(form::msg::kWindowUsage));
}

// The window shows the chest that the desktop launcher shows, from the
// images built into the program, at each size the desktop has one.
TEST(EditorWiring, TheWindowCarriesTheIconAtEverySize) {
    testsupport::TempDir dir;
    FormDriver driver(testsupport::WriteFixtureGame(dir).gameFolder);
    const QIcon icon = driver.Form().windowIcon();
    QList<int> sides;
    for (const QSize& size : icon.availableSizes()) {
        EXPECT_EQ(size.width(), size.height());
        sides.append(size.width());
    }
    std::sort(sides.begin(), sides.end());
    EXPECT_EQ(sides, (QList<int>{16, 22, 24, 32, 48, 64, 128, 256}));
    EXPECT_EQ(icon.pixmap(256).toImage().pixelColor(128, 128).alpha(), 255);
}

}  // namespace
