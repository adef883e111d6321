#include <gtest/gtest.h>

#include "editor/application_title.h"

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
        EXPECT_EQ(editor::ApplicationTitle(QString::fromUtf8(c.path)).toStdString(), c.title)
            << c.path;
    }
}

}  // namespace
