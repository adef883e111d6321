// The lists a save follows are noted with each write, and a backup put back
// brings its own: the save then follows the lists of the write that kept it.

#include <gtest/gtest.h>

#include "session/save_session.h"
#include "support/fixture_game.h"
#include "support/open_session.h"

namespace {

using testsupport::OpenFixture;

TEST(NotedLists, ARestoredBackupFollowsTheListsNotedWithIt) {
    testsupport::TempDir dir;
    const auto paths = testsupport::WriteFixtureGame(dir);
    {
        session::SaveSession s = OpenFixture(paths);
        EXPECT_FALSE(s.ModuleChangedSinceWritten());  // never written by the editor
        s.Assign(3, 4, std::nullopt);
        ASSERT_EQ(s.Store(), session::Stored::Written);
    }
    const std::string first = platform::BackupsOf(paths.savePath).front();

    // The module updated, and the save written again with its lists.
    dir.Write("game/Modules/Demo/item_kinds1.txt",
              "itemsfile version 3\r\n6\r\n itm_no_item a\r\n itm_dagger b\r\n itm_axe c\r\n"
              " itm_bow d\r\n itm_sword e\r\n itm_shield f\r\n");
    {
        session::SaveSession s = OpenFixture(paths);
        EXPECT_EQ(s.ModuleChangedSinceWritten(), true);
        s.Assign(3, 5, std::nullopt);
        ASSERT_EQ(s.Store(), session::Stored::Written);
        EXPECT_EQ(s.ModuleChangedSinceWritten(), false);
    }

    // The save as the game first had it is back: its numbers are the old
    // module's again.
    EXPECT_EQ(session::RestoreBackup(paths.savePath, first), first);
    const session::SaveSession s = OpenFixture(paths);
    EXPECT_EQ(s.ModuleChangedSinceWritten(), true);
    ASSERT_TRUE(s.ListsWrittenWith(std::nullopt));
    EXPECT_EQ(
        s.ListsWrittenWith(std::nullopt)->items,
        (std::vector<std::string>{"itm_no_item", "itm_axe", "itm_bow", "itm_sword", "itm_shield"}));
}

}  // namespace
