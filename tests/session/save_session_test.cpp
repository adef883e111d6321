/*
 * Drives a session on a fixture game from load through edits to store, and reads the file's bytes
 * back to see what landed. Edits stay in the session until a store, which compares them with the
 * bytes last loaded or written and refuses if the file has changed since or if the new bytes would
 * mislead the next load. The fixture's anchor is at offset 2000 and its block begins 856 bytes
 * earlier, at 1144, with 8 bytes to a slot: the item in bytes 0 and 1, the modifier in byte 7.
 */
#include "session/save_session.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>

#include "support/error_message.h"
#include "support/fixture_game.h"
#include "support/system_texts.h"

namespace {

using session::MissingSave;
using session::SaveSession;
using testsupport::MessageOf;

SaveSession Open(const testsupport::FixturePaths& paths,
                 MissingSave missing = MissingSave::NameTheReason) {
    return SaveSession::Open(paths.gameFolder, paths.savePath, missing);
}

TEST(SaveSession, AMissingSaveFailsTheWayTheCallerAsks) {
    testsupport::TempDir dir;
    testsupport::FixturePaths paths = testsupport::WriteFixtureGame(dir);
    // Only the save's path is altered, so the game and its lists are still found and the missing
    // save is the sole cause of failure.
    paths.savePath += ".gone";
    int shown = 0;
    // NoBlock reports the missing file with the same text as a save too short to hold an anchor,
    // while NameTheReason gives the path and the system's cause.
    EXPECT_EQ(MessageOf([&] {
                  SaveSession::Open(paths.gameFolder, paths.savePath, MissingSave::NoBlock,
                                    [&] { ++shown; });
              }),
              "Stream read error");
    EXPECT_EQ(shown, 1);  // the window shows its label before the block fails
    EXPECT_EQ(MessageOf([&] { Open(paths); }), "Cannot open file \"" +
                                                   platform::FullPath(paths.savePath) + "\". " +
                                                   testsupport::MissingFileText());
}

TEST(SaveSession, ShowsEachSlotWithItsEntriesOrNoneBeyondTheList) {
    testsupport::TempDir dir;
    testsupport::FixtureContents contents;
    // The first record has an entry in both lists. The second has a number past the end of each,
    // which must still be shown as a number, with null in place of the entry.
    contents.records = {{1, 0, 0, 0, 0, 0, 0, 2}, {9, 0, 0, 0, 0, 0, 0, 7}};
    const SaveSession s = Open(testsupport::WriteFixtureGame(dir, contents));

    const session::SlotView first = s.Slot(1);
    EXPECT_EQ(first.item, 1);
    EXPECT_EQ(first.modifier, 2);
    ASSERT_TRUE(first.itemEntry && first.modifierEntry);
    EXPECT_EQ(*first.itemEntry, "itm_axe 斧");
    EXPECT_EQ(*first.modifierEntry, "imod_rusty 生锈");

    const session::SlotView second = s.Slot(2);
    EXPECT_EQ(second.item, 9);
    EXPECT_EQ(second.itemEntry, nullptr);
    EXPECT_EQ(second.modifierEntry, nullptr);

    EXPECT_EQ(*s.Slot(3).itemEntry, "itm_no_item 无");  // an empty slot is item 0
    // Slots count from 1, so 0 and 97 are the nearest numbers outside the range at either end.
    EXPECT_EQ(MessageOf([&] { s.Slot(97); }), "Slot 97 does not exist (1 to 96)");
    EXPECT_EQ(MessageOf([&] { s.Slot(0); }), "Slot 0 does not exist (1 to 96)");
}

TEST(SaveSession, AssignChecksEverythingBeforeItChangesASlot) {
    testsupport::TempDir dir;
    testsupport::FixtureContents contents;
    contents.modifiers.clear();
    // With 257 entries, number 256 is in the list but does not fit the record's single modifier
    // byte. That separates the storage limit from the list check, which 257 fails first.
    for (int i = 0; i < 257; ++i) contents.modifiers.push_back({"imod_" + std::to_string(i), ""});
    SaveSession s = Open(testsupport::WriteFixtureGame(dir, contents));

    struct Case {
        std::optional<std::int32_t> item;
        std::optional<std::int32_t> modifier;
        std::string error;
    } refused[] = {
        {5, 0, "List index out of bounds (5)"},
        {-1, std::nullopt, "List index out of bounds (-1)"},
        {2, 257, "List index out of bounds (257)"},
        {2, 256, "Slot 1: modifier number 256 cannot be stored (0 to 255)"},
    };
    for (const Case& c : refused) {
        EXPECT_EQ(MessageOf([&] { s.Assign(1, c.item, c.modifier); }), c.error);
        EXPECT_EQ(s.Slot(1).item, 1);
        EXPECT_EQ(s.Slot(1).modifier, 1);
    }
    EXPECT_FALSE(s.HasUnsavedEdits());

    s.Assign(1, std::nullopt, 3);  // the item stays
    EXPECT_EQ(s.Slot(1).item, 1);
    EXPECT_EQ(s.Slot(1).modifier, 3);
    EXPECT_TRUE(s.HasUnsavedEdits());
    // Unsaved edits are found by comparing with what is on disk, not by a flag set at the first
    // edit, so going back to the old numbers clears them.
    s.Assign(1, 1, 1);  // back to what is on disk
    EXPECT_FALSE(s.HasUnsavedEdits());
}

TEST(SaveSession, StoreWritesTheSlotsAndASecondStoreReplacesItsOwnFirst) {
    testsupport::TempDir dir;
    const auto paths = testsupport::WriteFixtureGame(dir);
    SaveSession s = Open(paths);
    s.Assign(1, 3, std::nullopt);
    s.Store();
    EXPECT_FALSE(s.HasUnsavedEdits());
    // The first store changed the file, so the session must take its own result as the new
    // baseline. Otherwise this second store would be refused as a change by another program.
    s.Assign(1, 4, std::nullopt);
    EXPECT_TRUE(s.HasUnsavedEdits());
    s.Store();
    EXPECT_EQ(testsupport::ReadBytes(paths.savePath)[2000 - 856], 4);
    EXPECT_EQ(Open(paths).Slot(1).item, 4);
}

// A stack of arrows holds its count in byte 4: a new modifier keeps it, and
// only another item starts the record afresh.
TEST(SaveSession, StoreKeepsTheBytesOfASlotWhoseItemStays) {
    testsupport::TempDir dir;
    testsupport::FixtureContents contents;
    // Both slots start out alike, so any difference afterwards comes from the kind of edit: slot 1
    // gets only a new modifier, slot 2 a new item.
    contents.records = {{2, 0, 0, 0, 23, 0, 0, 1}, {2, 0, 0, 0, 23, 0, 0, 1}};
    const auto paths = testsupport::WriteFixtureGame(dir, contents);
    const auto before = testsupport::ReadBytes(paths.savePath);
    constexpr std::size_t kSlot1 = 2000 - 856;
    SaveSession s = Open(paths);
    s.Assign(1, std::nullopt, 2);
    s.Assign(2, 3, std::nullopt);
    s.Store(session::Backup::None);

    std::vector<std::uint8_t> expected = before;
    expected[kSlot1 + 7] = 2;
    // The count of 23 in byte 4 is gone because it belonged to the old item, but modifier 1 stays,
    // as the edit gave none.
    const std::uint8_t slot2[8] = {3, 0, 0, 0, 0, 0, 0, 1};
    std::copy(std::begin(slot2), std::end(slot2), expected.begin() + kSlot1 + 8);
    EXPECT_EQ(testsupport::ReadBytes(paths.savePath), expected);
}

// An undo gives slots back what they held, also what a save of another
// module holds beyond the lists, and those as loaded keep their bytes.
TEST(SaveSession, NumbersGivenBackAsLoadedWriteTheBytesAsLoaded) {
    testsupport::TempDir dir;
    testsupport::FixtureContents contents;
    // A stack's count in byte 4; an item beyond the list; 255 in byte 1,
    // which reads as item 9.
    contents.records = {
        {2, 0, 0, 0, 23, 0, 0, 1}, {40, 0, 0, 0, 0, 0, 0, 7}, {9, 255, 0, 0, 0, 0, 0, 2}};
    const auto paths = testsupport::WriteFixtureGame(dir, contents);
    const auto loaded = testsupport::ReadBytes(paths.savePath);
    SaveSession s = Open(paths);
    std::vector<savefile::SlotNumbers> before;
    for (int slot = 1; slot <= 3; ++slot) {
        before.push_back({s.Slot(slot).item, s.Slot(slot).modifier});
        // Every slot is first moved off its loaded numbers, so the bytes found at the end cannot
        // be there merely because nothing was touched.
        s.Assign(slot, 3, 0);
    }
    // Bytes 9 and 255 read as item 9, and so would 9 and 0. Writing the record anew from its
    // numbers would lose the 255, so a slot back at its loaded numbers has to get its loaded
    // bytes.
    ASSERT_EQ(before[2], (savefile::SlotNumbers{9, 2}));

    // A high byte of 255 does not count as part of the number, so the largest item that can be
    // stored is 254 * 256 + 255 = 65279, and 65280 would need that byte.
    EXPECT_EQ(MessageOf([&] {
                  s.SetNumbers(1, {65280, 0});
              }),
              "Slot 1: item number 65280 cannot be stored (0 to 65279)");
    EXPECT_EQ(MessageOf([&] {
                  s.SetNumbers(1, {0, 256});
              }),
              "Slot 1: modifier number 256 cannot be stored (0 to 255)");
    EXPECT_EQ(s.Slot(1).item, 3);
    // Item 40 is beyond the list and Assign would refuse it. SetNumbers checks only what a record
    // can hold, which lets an undo restore it.
    for (int slot = 1; slot <= 3; ++slot) s.SetNumbers(slot, before[slot - 1]);

    EXPECT_FALSE(s.HasUnsavedEdits());
    s.Store(session::Backup::None);
    EXPECT_EQ(testsupport::ReadBytes(paths.savePath), loaded);
}

// Between the load and the save the game wrote the file again: the save
// refuses, names the file, and leaves the game's version alone.
TEST(SaveSession, StoreRefusesASaveWrittenByAnotherProgramSinceTheLoad) {
    testsupport::TempDir dir;
    const auto paths = testsupport::WriteFixtureGame(dir);
    SaveSession s = Open(paths);
    s.Assign(1, 3, std::nullopt);
    EXPECT_FALSE(s.ChangedOnDisk());

    const auto loadedAt = std::filesystem::last_write_time(paths.savePath);
    const std::vector<std::uint8_t> newer = testsupport::MakeSave({{4, 0, 0, 0, 0, 0, 0, 0}});
    dir.Write("user/Saves/Demo/slot1.sav", newer);
    // The time is moved on by two seconds so that it differs from the loaded one even where file
    // times are coarse.
    std::filesystem::last_write_time(paths.savePath, loadedAt + std::chrono::seconds(2));

    EXPECT_TRUE(s.ChangedOnDisk());
    const std::string message = MessageOf([&] { s.Store(); });
    EXPECT_NE(message.find("\"" + s.SavePath() + "\" was changed by another program"),
              std::string::npos)
        << message;
    EXPECT_EQ(testsupport::ReadBytes(paths.savePath), newer);
    EXPECT_TRUE(s.HasUnsavedEdits());
}

// A changed record is `lo hi 0 0 0 0 0 m`: with the anchor 03 00 00, item 3
// in any slot would put the anchor's bytes before the anchor, and the next
// load would take the block from the wrong place.
TEST(SaveSession, StoreRefusesSlotsWhoseBytesWouldMoveTheBlock) {
    testsupport::TempDir dir;
    const auto paths = testsupport::WriteFixtureGame(dir);
    std::vector<std::uint8_t> bytes =
        testsupport::MakeSave({{1, 0, 0, 0, 0, 0, 0, 1}, {2, 0, 0, 0, 0, 0, 0, 2}});
    // The pattern is placed both at the anchor and 24 bytes before the end, where a save keeps the
    // anchor's own bytes. The first match in the file then decides where the block lies.
    for (std::size_t at : {std::size_t{2000}, bytes.size() - 24}) {
        bytes[at] = 3;
        bytes[at + 1] = 0;
        bytes[at + 2] = 0;
    }
    dir.Write("user/Saves/Demo/slot1.sav", bytes);
    SaveSession s = Open(paths);
    ASSERT_EQ(s.AnchorOffset(), 2000);

    // Slot 10 begins at 1144 + 9 * 8 = 1216, so item 3 would write 03 00 00 there. The next load
    // would meet it before 2000 and begin the block at 1216 - 856 = 360.
    s.Assign(10, 3, std::nullopt);
    const std::string message = MessageOf([&] { s.Store(); });
    EXPECT_NE(message.find("Slot 10 cannot be saved"), std::string::npos) << message;
    // A dry run's check says the same.
    EXPECT_EQ(MessageOf([&] { s.CheckStore(); }), message);
    EXPECT_EQ(testsupport::ReadBytes(paths.savePath), bytes);

    // Another item for that slot saves, and the block stays where it was.
    s.Assign(10, 4, std::nullopt);
    // The refused store has not spoiled the session: after a change to the one slot named in the
    // message, the same session stores normally.
    s.Store();
    const SaveSession again = Open(paths);
    EXPECT_EQ(again.AnchorOffset(), 2000);
    EXPECT_EQ(again.Slot(10).item, 4);
}

TEST(SaveSession, APathIsResolvedByItsTextBeforeTheGameIsLookedFor) {
    testsupport::TempDir dir;
    const auto paths = testsupport::WriteFixtureGame(dir);
    const std::string saves = paths.userFolder + "Saves";
    const std::string forms[] = {saves + "//Demo/slot1.sav", saves + "/Demo/../Demo/slot1.sav",
                                 saves + "/./Demo/slot1.sav"};
    // A doubled slash, a step up and back, and a single dot all name the same file. Besides the
    // path, the module name and an entry are checked, since they show that the right lists were
    // found from it.
    for (const std::string& form : forms) {
        const SaveSession s = SaveSession::Open(paths.gameFolder, form, MissingSave::NoBlock);
        EXPECT_EQ(s.SavePath(), platform::FullPath(paths.savePath)) << form;
        EXPECT_EQ(s.Catalog().moduleName, "Demo") << form;
        EXPECT_EQ(*s.Slot(1).itemEntry, "itm_axe 斧") << form;
    }
}

}  // namespace
