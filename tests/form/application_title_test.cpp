#include "form/application_title.h"

#include <gtest/gtest.h>

namespace {

// Marks what the rule hands to the system's lower case, and lowers ASCII.
std::string MarkedLower(std::string_view text) {
    std::string lowered(text);
    for (char& c : lowered) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return "<" + lowered + ">";
}

// In MY.TOOL.EXE the name ends at the first dot, leaving MY; M is kept and y is handed on, giving
// M<y>. Dots in folder names don't count, and a name that starts with a dot gives an empty title.
TEST(ApplicationTitle, IsTheFileNameUpToItsFirstDotWithTheRestInLowerCase) {
    struct Case {
        const char* path;
        const char* title;
    } cases[] = {
        {"C:\\Games\\Tessilune\\InvEditor.exe", "I<nveditor>"},
        {"/usr/local/bin/inveditor", "i<nveditor>"},
        {"D:\\x\\MY.TOOL.EXE", "M<y>"},
        {"E:/forward/Slashes.exe", "S<lashes>"},
        {"/opt/ÉDITEUR.exe", "É<diteur>"},
        {"D:\\游戏\\修改器V2.exe", "修<改器v2>"},
        {"/opt/𝒜B.exe", "𝒜<b>"},
        {"/x/I.exe", "I<>"},
        {"inveditor", "i<nveditor>"},
        {"C:\\a.b\\.hidden.exe", ""},
        {"/opt/", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(form::ApplicationTitle(c.path, MarkedLower), c.title) << c.path;
    }
}

}  // namespace
