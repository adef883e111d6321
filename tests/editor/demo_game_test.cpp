#include "support/demo_game.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <chrono>
#include <filesystem>

#include "form_driver.h"
#include "support/changed_bytes.h"
#include "support/temp_dir.h"

namespace {

using editortest::FormDriver;
using testsupport::CopyDemoGame;
using testsupport::DemoSave;

TEST(DemoGame, LoadsInBothLanguages) {
    struct Case {
        const char* language;
        const char* secondItem;
        const char* firstModifier;
        const char* slot1Item;
        const char* slot1Modifier;
    } cases[] = {
        {"cns", "itm_bread 面包", "imod_plain 普通", "itm_long_sword 长剑", "imod_tempered 淬火的"},
        {"en", "itm_bread Bread", "imod_plain Plain", "itm_long_sword Long Sword",
         "imod_tempered Tempered"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        testsupport::TempDir dir;
        const std::string game = CopyDemoGame(dir, "game", c.language);
        FormDriver driver(game);
        driver.PressLoad(DemoSave(game));
        ASSERT_TRUE(driver.errors.empty());
        editor::TForm1& form = driver.Form();
        EXPECT_EQ(form.ListBox1->count(), 42);
        EXPECT_EQ(form.ListBox3->count(), 30);
        EXPECT_EQ(form.ListBox1->Entry(1).toStdString(), c.secondItem);
        EXPECT_EQ(form.ListBox3->Entry(0).toStdString(), c.firstModifier);
        driver.ClickRow(form.ListBox2, 0);
        EXPECT_EQ(form.Edit2->text().toStdString(), c.slot1Item);
        EXPECT_EQ(form.Edit3->text().toStdString(), c.slot1Modifier);
    }
}

// What a new player tries on the demo: slot 42 typed as 4 and 2, a name
// whose table writes it with spaces, and the arrows given another modifier,
// which keeps their count (byte 4 of slot 7, 23) and every other byte.
TEST(DemoGame, TypedSlotSpacedNameAndAModifierThatKeepsTheStack) {
    testsupport::TempDir dir;
    const std::string game = CopyDemoGame(dir, "game", "cns");
    FormDriver driver(game);
    const std::string save = testsupport::DemoSave(game);
    const std::vector<std::uint8_t> before = testsupport::ReadBytes(save);
    driver.PressLoad(save);
    ASSERT_TRUE(driver.errors.empty());
    editor::TForm1& form = driver.Form();
    form.Form().SetClock([] { return std::chrono::steady_clock::time_point{}; });

    QTest::keyClicks(form.ListBox2, "42");
    EXPECT_EQ(form.Edit1->text(), "42");
    form.ItemFilter->insert(QString::fromUtf8("弯刀"));
    EXPECT_EQ(form.ListBox1->count(), 1);
    EXPECT_EQ(form.ListBox1->Entry(0).toStdString(), "itm_tide_saber 潮 汐 弯 刀");

    driver.ClickRow(form.ListBox2, 6);  // the arrows; the filter that hid them goes
    driver.ClickRow(form.ListBox3, 10);
    driver.Click(form.Button2);
    EXPECT_EQ(form.Edit2->text().toStdString(), "itm_arrows 箭");
    EXPECT_EQ(form.Edit3->text().toStdString(), "imod_fine 精良的");
    driver.Click(form.Button3);
    ASSERT_TRUE(driver.errors.empty());
    const std::vector<std::uint8_t> after = testsupport::ReadBytes(save);
    ASSERT_EQ(after.size(), before.size());
    const std::vector<std::size_t> changed = testsupport::ChangedOffsets(before, after);
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(after[changed[0]], 10);
    EXPECT_EQ(before[changed[0] - 3], 23);
}

// Grabs the window at the moment the "loading.." label appears.
class LoadingGrab : public QObject {
  public:
    explicit LoadingGrab(editor::TForm1& form) : form_(form) {
        form.Label4->installEventFilter(this);
    }
    QPixmap pixmap;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show) pixmap = form_.grab();
        return false;
    }

  private:
    editor::TForm1& form_;
};

// Renders the demo window to PNG files for a person to look at: the loaded
// window with slot 1 chosen to INVEDITOR_SCREENSHOT, and the window in the
// middle of the load beside it ("-loading.png"). Skipped without the variable.
// INVEDITOR_SCREENSHOT_TYPE picks the type whose entry starts so in the type
// choice first, INVEDITOR_SCREENSHOT_SLOT chooses another slot, and
// INVEDITOR_SCREENSHOT_ONLY_ALLOWED=1 then checks "only modifiers this item gets".
// INVEDITOR_SCREENSHOT_SCREEN=1 pictures the whole screen instead, and
// INVEDITOR_SCREENSHOT_SIZE=max first makes the window as large as the
// screen's area, as maximising does.
TEST(DemoGame, Screenshot) {
    const QString target = qEnvironmentVariable("INVEDITOR_SCREENSHOT");
    if (target.isEmpty()) GTEST_SKIP() << "set INVEDITOR_SCREENSHOT to a .png path";
    const std::string language =
        qEnvironmentVariable("INVEDITOR_SCREENSHOT_LANGUAGE", "cns").toStdString();
    testsupport::TempDir dir;
    const std::string game = CopyDemoGame(dir, "game", language);
    // The window speaks what INVEDITOR_LANG or the system says, as for a player.
    FormDriver driver(game, editor::SystemWindowLanguage());
    LoadingGrab loading(driver.Form());
    driver.PressLoad(DemoSave(game));
    ASSERT_TRUE(driver.errors.empty());
    if (const QString type = qEnvironmentVariable("INVEDITOR_SCREENSHOT_TYPE"); !type.isEmpty()) {
        QComboBox* types = driver.Form().TypeChoice;
        int choice = 0;
        while (choice < types->count() && !types->itemText(choice).startsWith(type)) ++choice;
        ASSERT_LT(choice, types->count()) << type.toStdString();
        types->setCurrentIndex(choice);
        emit types->activated(choice);
    }
    const int slot = qEnvironmentVariableIntValue("INVEDITOR_SCREENSHOT_SLOT");
    driver.ClickRow(driver.Form().ListBox2, slot > 0 ? slot - 1 : 0);
    if (qEnvironmentVariableIntValue("INVEDITOR_SCREENSHOT_ONLY_ALLOWED") == 1) {
        driver.Click(driver.Form().OnlyAllowedBox);
    }
    QScreen* screen = driver.Form().screen();
    ASSERT_NE(screen, nullptr);
    if (qEnvironmentVariable("INVEDITOR_SCREENSHOT_SIZE") == "max") {
        driver.Form().setGeometry(screen->availableGeometry());
    }
    if (qEnvironmentVariableIntValue("INVEDITOR_SCREENSHOT_SCREEN") == 1) {
        // Every control on the screen: the window lies inside its area.
        EXPECT_TRUE(screen->availableGeometry().contains(driver.Form().geometry()))
            << driver.Form().width() << "x" << driver.Form().height();
        for (int i = 0; i < 20; ++i) {
            QCoreApplication::processEvents();
            QTest::qWait(20);
        }
        EXPECT_TRUE(screen->grabWindow(0).save(target));
    } else {
        EXPECT_TRUE(driver.Form().grab().save(target));
    }
    QString loadingTarget = target;
    loadingTarget.replace(QStringLiteral(".png"), QStringLiteral("-loading.png"));
    EXPECT_TRUE(loading.pixmap.save(loadingTarget));
}

}  // namespace
