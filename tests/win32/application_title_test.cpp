/*
 * Checks with tables of cases how the window's title comes from the program's path, and how the
 * INVEDITOR_LANG variable chooses the window's language.
 */
#include "win32/application_title.h"

#include <gtest/gtest.h>

#include "platform/windows_api.h"
#include "win32/system_language.h"

namespace {

// Only the last part of the path counts, after either slash, so the dot in the folder a.b cuts
// nothing. MY.TOOL.EXE keeps its M, lowers the Y and ends at the first dot.
TEST(ApplicationTitle, IsTheFileNameUpToItsFirstDotWithTheRestInLowerCase) {
    struct Case {
        const wchar_t* path;
        const char* title;
    } cases[] = {
        {L"C:\\Games\\Tessilune\\InvEditor.exe", "Inveditor"},
        {L"C:\\Games\\inveditor.exe", "inveditor"},
        {L"D:\\x\\MY.TOOL.EXE", "My"},
        {L"D:\\游戏\\修改器V2.exe", "修改器v2"},
        {L"E:/forward/Slashes.exe", "Slashes"},
        {L"C:\\a.b\\.hidden.exe", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(win32::ApplicationTitle(c.path), c.title);
    }
}

// The system under test is Chinese, so the setting alone turns it English.
TEST(SystemWindowLanguage, FollowsTheSettingOverTheSystemsLanguage) {
    struct Case {
        const wchar_t* setting;  // nullptr: not set
        form::WindowLanguage language;
    } cases[] = {
        {nullptr, form::WindowLanguage::Chinese},
        {L"en", form::WindowLanguage::English},
        {L"zh", form::WindowLanguage::Chinese},
        {L"klingon", form::WindowLanguage::Chinese},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting ? "set" : "unset");
        // A null value removes the variable, which makes the first case the unset one.
        SetEnvironmentVariableW(L"INVEDITOR_LANG", c.setting);
        EXPECT_EQ(win32::SystemWindowLanguage(), c.language);
    }
    // The variable belongs to the whole process and would otherwise reach later tests.
    SetEnvironmentVariableW(L"INVEDITOR_LANG", nullptr);
}

}  // namespace
