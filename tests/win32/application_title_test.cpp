#include "win32/application_title.h"

#include <gtest/gtest.h>

#include "platform/windows_api.h"
#include "win32/system_language.h"

namespace {

// The title's rule is the form's; the system lowers what follows its first
// character.
TEST(ApplicationTitle, TakesTheSystemsLowerCase) {
    EXPECT_EQ(win32::LowerCase("NVEDITOR ÉDITEUR 存档V2"), "nveditor éditeur 存档v2");
    EXPECT_EQ(win32::ApplicationTitle(), "win32_tests");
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
