/*
 * Checks the form before a save is loaded, and the two functions that finish an error text and
 * pick the window's language. The form tests call the handlers directly, so a disabled button does
 * not shield them: each handler has to see for itself that the form is still waiting. The other
 * two tests are tables of plain input and output.
 */
#include <gtest/gtest.h>

#include "form/window_language.h"
#include "form_harness.h"

namespace {

using form::Control;
using form::FormState;
using form::WindowLanguage;
using formtest::FormHarness;

TEST(FormStart, WaitsWithOnlyTheLoadButtonAndNoHandlerButLoadDoesAnything) {
    for (WindowLanguage language : {WindowLanguage::Chinese, WindowLanguage::English}) {
        SCOPED_TRACE(static_cast<int>(language));
        FormHarness h({}, language);

        EXPECT_EQ(h.form.State(), FormState::Waiting);
        // Compares addresses, so the form must refer to the shared table of texts and not to a
        // copy.
        EXPECT_EQ(&h.form.Texts(), &form::WindowTextsIn(language));
        EXPECT_EQ(h.view.EnabledButtons(), "1");
        EXPECT_EQ(h.view.ShownLists(), "");
        for (Control shown :
             {Control::Label1, Control::Label2, Control::Label3, Control::Edit1, Control::Edit2,
              Control::Edit3, Control::Button1, Control::Button2, Control::Button3}) {
            EXPECT_TRUE(h.view.Visible(shown)) << static_cast<int>(shown);
        }

        // A slot list that somehow has a row chosen still shows nothing.
        h.view.UserSelects(Control::ListBox2, 0);
        h.form.ListBox2Click();
        h.form.Button2Click();
        h.form.Button3Click();
        EXPECT_EQ(h.view.Fields(), (std::vector<std::string>{"", "", ""}));
        EXPECT_TRUE(h.view.errors.empty());
        EXPECT_TRUE(h.view.messages.empty());
        EXPECT_TRUE(h.view.dialogFilters.empty());
        // The session stays null until a load succeeds.
        EXPECT_EQ(h.form.Session(), nullptr);
        EXPECT_EQ(h.form.State(), FormState::Waiting);
    }
}

TEST(ErrorDisplayText, AddsAFullStopAfterACharacterThatSortsAfterIt) {
    struct Case {
        const char* message;
        // A full stop is 0x2E. A closing bracket (0x29) and a dash (0x2D) sort before it and get
        // none, while a slash (0x2F), digits and letters get one. The last byte of a Chinese
        // character is 0x80 or more and sorts after it only when compared as unsigned. An empty
        // text stays empty.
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
        EXPECT_EQ(form::ErrorDisplayText(c.message), c.shown) << c.message;
    }
}

TEST(WindowLanguage, ThePlayersChoiceFirstThenTheSystemsWithChineseWhereUnknown) {
    struct Case {
        // Case and a region after the language do not matter, so EN_gb counts as en, but the
        // language must match whole: english is no choice.
        const char* setting;
        // Any known language other than zh gives English, also zhx. An empty name, C and POSIX
        // tell no language and give Chinese, with or without an encoding such as .UTF-8.
        const char* system;
        WindowLanguage chosen;
    } cases[] = {
        {"en", "zh-CN", WindowLanguage::English},
        {"EN_gb", "zh-CN", WindowLanguage::English},
        {"zh", "en-US", WindowLanguage::Chinese},
        {"fr", "en-US", WindowLanguage::English},  // no choice: the system's
        {"english", "zh-CN", WindowLanguage::Chinese},
        {"", "zh_TW.UTF-8", WindowLanguage::Chinese},
        {"", "de", WindowLanguage::English},
        {"", "", WindowLanguage::Chinese},
        {"", "C", WindowLanguage::Chinese},
        {"", "C.UTF-8", WindowLanguage::Chinese},
        {"", "POSIX", WindowLanguage::Chinese},
        {"", "zhx", WindowLanguage::English},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(form::ChooseWindowLanguage(c.setting, c.system), c.chosen)
            << "'" << c.setting << "', '" << c.system << "'";
    }
}

}  // namespace
