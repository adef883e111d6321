/*
 * Checks sessions opened only to read a save. One is opened beside a loaded session on the same
 * fixture and must show the same offset, lists and slots, yet refuse to store. Another is opened
 * from an existing session, whose lists it shares instead of reading its own.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/native_file.h"
#include "session/save_session.h"
#include "support/error_message.h"
#include "support/fixture_game.h"
#include "support/system_texts.h"

namespace {

using session::MissingSave;
using session::SaveSession;
using testsupport::MessageOf;

TEST(SaveReading, ShowsWhatALoadShowsAndCannotBeStored) {
    testsupport::TempDir dir;
    testsupport::FixtureContents contents;
    // The middle record's 0xff bytes and item 9, which lies beyond the fixture's list, make the
    // two ways of opening agree on odd records too, not just on plain ones.
    contents.records = {
        {3, 0, 0, 0, 0, 0, 0, 1}, {0xff, 0xff, 0xff, 0xff, 0, 0, 0, 0}, {9, 0, 0, 0, 0, 0, 0, 2}};
    const testsupport::FixturePaths paths = testsupport::WriteFixtureGame(dir, contents);
    const SaveSession loaded =
        SaveSession::Open(paths.gameFolder, paths.savePath, MissingSave::NameTheReason);
    SaveSession read = SaveSession::OpenToRead(paths.gameFolder, paths.savePath);

    EXPECT_EQ(read.AnchorOffset(), loaded.AnchorOffset());
    EXPECT_EQ(read.Catalog().items, loaded.Catalog().items);
    // Slots past the three records count as well, so the loop runs over the whole block of 96.
    for (int slot = 1; slot <= 96; ++slot) {
        const session::SlotView a = read.Slot(slot);
        const session::SlotView b = loaded.Slot(slot);
        EXPECT_EQ(a.item, b.item) << slot;
        EXPECT_EQ(a.modifier, b.modifier) << slot;
    }
    EXPECT_FALSE(read.ChangedOnDisk());

    // An edit in memory is accepted; the refusal comes at the store and at its dry run.
    // Backup::None shows that the refusal does not hang on making a backup.
    read.Assign(1, 2, std::nullopt);
    EXPECT_THROW(read.Store(session::Backup::None), std::logic_error);
    EXPECT_THROW((void)read.CheckStore(), std::logic_error);
    EXPECT_EQ(testsupport::ReadBytes(paths.savePath), testsupport::MakeSave(contents.records));

    EXPECT_EQ(MessageOf([&] { SaveSession::OpenToRead(paths.gameFolder, paths.savePath + "x"); }),
              "Cannot open file \"" + platform::FullPath(paths.savePath + "x") + "\". " +
                  testsupport::MissingFileText());
    // Too short for an anchor, as a load finds it.
    const std::string shortSave = dir.Write("user/Saves/Demo/short.sav", "abc");
    EXPECT_EQ(MessageOf([&] { SaveSession::OpenToRead(paths.gameFolder, shortSave); }),
              "Stream read error");
}

// A save compared with another is read with the other's lists, shared,
// wherever it lies.
TEST(SaveReading, ASecondSaveIsReadWithTheFirstsListsShared) {
    testsupport::TempDir dir;
    const testsupport::FixturePaths paths = testsupport::WriteFixtureGame(dir);
    const std::string partner =
        dir.Write("elsewhere/slot2.sav", testsupport::MakeSave({{4, 0, 0, 0, 0, 0, 0, 2}}));

    const SaveSession first = SaveSession::OpenToRead(paths.gameFolder, paths.savePath);
    const SaveSession second = SaveSession::OpenToRead(first, partner);
    // Comparing addresses, not contents, proves that there is one catalog and not an equal copy.
    EXPECT_EQ(&second.Catalog(), &first.Catalog());
    EXPECT_EQ(second.Slot(1).item, 4);
    // The partner's first record has 2 in byte 7, the modifier that slot 2 of the first save
    // holds, so both must show the same text.
    EXPECT_EQ(*second.Slot(1).modifierEntry, *first.Slot(2).modifierEntry);
    EXPECT_THROW((void)second.CheckStore(), std::logic_error);
}

}  // namespace
