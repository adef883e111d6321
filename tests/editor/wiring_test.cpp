#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QSize>
#include <algorithm>

#include "editor/application_title.h"
#include "form_driver.h"
#include "support/fixture_game.h"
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
