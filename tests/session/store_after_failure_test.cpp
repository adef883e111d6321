// A store that fails leaves the session as it was: what is on disk stays the
// baseline, so an undo back to the loaded numbers and a new store write only
// what the player changed since.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "session/save_session.h"
#include "support/changed_bytes.h"
#include "support/error_message.h"
#include "support/fixture_game.h"
#include "support/open_session.h"

namespace {

using session::Stored;
using testsupport::MessageOf;
using testsupport::ReadBytes;

constexpr std::size_t kSlot1 = 2000 - 856;

TEST(StoreAfterFailure, UndoThenStoreWritesOnlyWhatThePlayerChanged) {
    testsupport::TempDir dir;
    testsupport::FixtureContents contents;
    // A stack's count in byte 4 of both slots.
    contents.records = {{2, 0, 0, 0, 5, 0, 0, 1}, {1, 0, 0, 0, 7, 0, 0, 2}};
    const auto paths = testsupport::WriteFixtureGame(dir, contents);
    const std::vector<std::uint8_t> loaded = ReadBytes(paths.savePath);
    session::SaveSession s = testsupport::OpenFixture(paths);
    s.Assign(1, 3, std::nullopt);

    // Another program writes the save: the store is refused.
    std::vector<std::uint8_t> other = loaded;
    other[10] ^= 1;
    dir.Write("user/Saves/Demo/slot1.sav", other);
    const auto loadedAt = std::filesystem::last_write_time(paths.savePath);
    EXPECT_NE(MessageOf([&] { s.Store(); }).find("was changed by another program"),
              std::string::npos);

    // The file is as loaded again (the same bytes are no change), and the
    // player takes the edit back.
    dir.Write("user/Saves/Demo/slot1.sav", loaded);
    std::filesystem::last_write_time(paths.savePath, loadedAt + std::chrono::seconds(3));
    s.SetNumbers(1, {2, 1});
    EXPECT_FALSE(s.HasUnsavedEdits());
    EXPECT_EQ(s.Store(session::Backup::None), Stored::NothingToWrite);
    EXPECT_EQ(ReadBytes(paths.savePath), loaded);

    // A new modifier for slot 2 writes its byte 7 and nothing else.
    s.Assign(2, std::nullopt, 0);
    EXPECT_EQ(s.Store(session::Backup::None), Stored::Written);
    EXPECT_EQ(testsupport::ChangedOffsets(loaded, ReadBytes(paths.savePath)),
              std::vector<std::size_t>{kSlot1 + 8 + 7});
}

}  // namespace
