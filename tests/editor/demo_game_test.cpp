#include "support/demo_game.h"

#include <gtest/gtest.h>

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>

#include "form_driver.h"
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
    driver.ClickRow(driver.Form().ListBox2, 0);
    EXPECT_TRUE(driver.Form().grab().save(target));
    QString loadingTarget = target;
    loadingTarget.replace(QStringLiteral(".png"), QStringLiteral("-loading.png"));
    EXPECT_TRUE(loading.pixmap.save(loadingTarget));
}

}  // namespace
