#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTranslator>

#include "editor/application_title.h"
#include "editor/window_language.h"

namespace {

// The title's rule is the form's; Qt lowers what follows its first character.
TEST(ApplicationTitle, TakesQtsLowerCase) {
    EXPECT_EQ(editor::LowerCase("NVEDITOR ÉDITEUR 存档V2"), "nveditor éditeur 存档v2");
    EXPECT_EQ(editor::ApplicationTitle(), "editor_tests");
}

// Qt's own dialogs speak Chinese with the Chinese window, and stay as they
// are with the English one.
TEST(QtTranslation, IsInstalledForTheChineseWindowOnly) {
    QCoreApplication& application = *QCoreApplication::instance();
    // English goes first, while no translator from this test is installed.
    EXPECT_FALSE(editor::InstallQtTranslation(application, form::WindowLanguage::English));
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Cancel"), "Cancel");
    ASSERT_TRUE(editor::InstallQtTranslation(application, form::WindowLanguage::Chinese));
    EXPECT_NE(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Cancel");
    for (QTranslator* translator : application.findChildren<QTranslator*>()) {
        // findChildren returned its own list, so deleting the children does not disturb the loop.
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Cancel");
}

}  // namespace
