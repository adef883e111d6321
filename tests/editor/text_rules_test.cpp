/*
 * Checks how a program path becomes a title, and for which window language Qt's own texts are
 * translated. The translation test changes the application object that all tests share, so it
 * takes its translators out again.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTranslator>

#include "editor/application_title.h"
#include "editor/window_language.h"

namespace {

TEST(ApplicationTitle, IsTheFileNameUpToItsFirstDotWithTheRestInLowerCase) {
    struct Case {
        const char* path;
        const char* title;
    } cases[] = {
        {"/usr/local/bin/inveditor", "inveditor"},
        {"C:\\Games\\Tessilune\\InvEditor.exe", "Inveditor"},
        {"C:/Games/INVEDITOR.EXE", "Inveditor"},
        {"/opt/My.Editor.v2", "My"},
        {"/opt/ÉDITEUR.exe", "Éditeur"},
        {"D:\\游戏\\存档Editor.exe", "存档editor"},
        {"/opt/.hidden", ""},
        {"inveditor", "inveditor"},
    };
    for (const Case& c : cases) {
        // The folder goes first, then all from the first dot: "/opt/My.Editor.v2" leaves "My", and
        // ".hidden" leaves nothing. The first letter keeps its case.
        EXPECT_EQ(editor::ApplicationTitle(QString::fromUtf8(c.path)).toStdString(), c.title)
            << c.path;
    }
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
