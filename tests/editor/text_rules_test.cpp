#include <gtest/gtest.h>

#include "editor/application_title.h"
#include "editor/error_display.h"

namespace {

TEST(ErrorDisplayText, AddsAFullStopAfterACharacterThatSortsAfterIt) {
    struct Case {
        const char* message;
        const char* shown;
    } cases[] = {
        {"Stream read error", "Stream read error."},
        {"'' is not a valid integer value", "'' is not a valid integer value."},
        {"List index out of bounds (40)", "List index out of bounds (40)"},
        {"Cannot open file \"/x/y\". No such file or directory",
         "Cannot open file \"/x/y\". No such file or directory."},
        {"Already ends.", "Already ends."},
        {"ends in a dash -", "ends in a dash -"},
        {"ends in a slash /", "ends in a slash /."},
        {"ends in digit 7", "ends in digit 7."},
        {"中文", "中文."},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(editor::ErrorDisplayText(c.message), c.shown) << c.message;
    }
}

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
        EXPECT_EQ(editor::ApplicationTitle(QString::fromUtf8(c.path)).toStdString(), c.title)
            << c.path;
    }
}

}  // namespace
