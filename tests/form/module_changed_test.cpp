// A load tells the player, in the window's language, when the module is not
// the one that the editor last wrote the save with: its numbers may name
// other items now.

#include <gtest/gtest.h>

#include "form/window_texts.h"
#include "form_harness.h"
#include "session/save_session.h"

namespace {

using formtest::FormHarness;

// Writes the save once through the editor, so that its lists are noted.
void WriteOnce(const FormHarness& h) {
    session::SaveSession s = session::SaveSession::Open(h.game.gameFolder, h.game.savePath,
                                                        session::MissingSave::NameTheReason);
    s.Assign(3, 4, std::nullopt);
    ASSERT_EQ(s.Store(), session::Stored::Written);
}

TEST(FormModuleChanged, ALoadSaysSoOnlyWhenTheListsDifferFromTheLastWrite) {
    for (const auto language : {form::WindowLanguage::Chinese, form::WindowLanguage::English}) {
        FormHarness h({}, language);
        ASSERT_TRUE(h.Load());  // never written by the editor: nothing to compare
        EXPECT_TRUE(h.view.messages.empty());

        FormHarness written({}, language);
        WriteOnce(written);
        ASSERT_TRUE(written.Load());
        EXPECT_TRUE(written.view.messages.empty());

        // The module's update inserts a dagger before the axe.
        FormHarness updated({}, language);
        WriteOnce(updated);
        updated.dir.Write("game/Modules/Demo/item_kinds1.txt",
                          "itemsfile version 3\r\n6\r\n itm_no_item a\r\n itm_dagger b\r\n"
                          " itm_axe c\r\n itm_bow d\r\n itm_sword e\r\n itm_shield f\r\n");
        ASSERT_TRUE(updated.Load());
        ASSERT_EQ(updated.view.messages.size(), 1u);
        EXPECT_EQ(updated.view.messages[0].text,
                  std::string(form::WindowTextsIn(language).moduleChanged));
        EXPECT_NE(updated.view.messages[0].text.find("remap"), std::string::npos);
    }
}

}  // namespace
