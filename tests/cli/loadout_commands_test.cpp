// The run functions of export, import, remap and diff on fixture games:
// what they print and what they leave on disk.

#include <gtest/gtest.h>

#include <sstream>

#include "cli/commands.h"
#include "cli/diff_command.h"
#include "platform/backups.h"
#include "support/error_message.h"
#include "support/fixture_game.h"
#include "support/open_session.h"

namespace {

using session::SaveSession;
using testsupport::MessageOf;
using testsupport::OpenFixture;
using testsupport::ReadBytes;

// The fixture's module with the bow and the axe swapped and without the shield.
testsupport::FixtureContents Swapped(const std::string& folder) {
    // An item's number is its place in this list, so the bow is 1 and the axe 2 here, while the
    // sword stays at 3.
    testsupport::FixtureContents c;
    c.folder = folder;
    c.items = {{"itm_no_item", "无"}, {"itm_bow", "弓"}, {"itm_axe", "斧"}, {"itm_sword", "剑"}};
    // Drops the default records, so that a test starts from slots it fills itself.
    c.records = {};
    return c;
}

TEST(LoadoutCommands, ExportThenImportMovesTheSlotsAndARefusalWritesNothing) {
    testsupport::TempDir dir;
    // Import takes an input stream besides the path; this one is empty, so the slots can come only
    // from the file.
    std::istringstream noInput;
    const std::string kit = dir / "kit.json";
    {
        const SaveSession from = OpenFixture(testsupport::WriteFixtureGame(dir));
        std::ostringstream printed;
        // Without a path the loadout goes to the stream, with one to the file. The stream still
        // equals the file's content once after both calls, so the second printed nothing.
        cli::ExportSlots(from, session::UnnamedSlots::Refuse, std::nullopt, printed);
        cli::ExportSlots(from, session::UnnamedSlots::Refuse, kit, printed);
        const auto written = ReadBytes(kit);
        EXPECT_EQ(printed.str(), std::string(written.begin(), written.end()));
    }
    // The folder "to" keeps this game apart from the first one in the same temporary directory.
    const testsupport::FixturePaths to = testsupport::WriteFixtureGame(dir, Swapped("to"));
    SaveSession s = OpenFixture(to);
    std::ostringstream out;
    // Stored without a backup, because the last check of this test expects none: a backup made
    // here would hide whether the refused imports made one.
    cli::ImportSlots(s, kit, noInput, session::AllSlots(), cli::SetMode::StoreWithoutBackup, out);
    // The axe was item 1 where it was exported and is item 2 here: the loadout carries
    // identifiers, and the import looks up their numbers in the target module.
    EXPECT_EQ(out.str(),
              "slot 1: item 2 itm_axe 斧, modifier 1 imod_sharp 锋利\n"
              "slot 2: item 1 itm_bow 弓, modifier 2 imod_rusty 生锈\n");
    // Slot 1's record begins 856 bytes before the anchor, at byte 1144, and its first byte is the
    // low byte of the item number.
    EXPECT_EQ(ReadBytes(to.savePath)[2000 - 856], 2);

    // The shield is not in this module: nothing is written, no backup made.
    dir.Write("shield.json", R"({"format": "inveditor-loadout", "version": 1, "module": "Demo",
        "slots": [{"slot": 1, "item": "itm_bow", "modifier": "imod_plain"},
                  {"slot": 9, "item": "itm_shield", "modifier": "imod_plain"}]})");
    // Taken after the import that succeeded, so the comparison at the end concerns the refused
    // ones alone.
    const auto before = ReadBytes(to.savePath);
    SaveSession again = OpenFixture(to);
    std::ostringstream none;
    // Slot 1's bow is known to this module, yet it is not stored either: one unknown identifier
    // refuses the whole loadout.
    EXPECT_EQ(MessageOf([&] {
                  cli::ImportSlots(again, dir / "shield.json", noInput, session::AllSlots(),
                                   cli::SetMode::Store, none);
              }),
              "The module \"Demo\" has no single position for these identifiers, so nothing was "
              "changed: slot 9 item 'itm_shield' (not in the list)");
    // The save itself serves as a file that is not JSON. Only the start of the message is
    // compared, which leaves the parser's own details open.
    EXPECT_EQ(MessageOf([&] {
                  cli::ImportSlots(again, to.savePath, noInput, session::AllSlots(),
                                   cli::SetMode::Store, none);
              })
                  .rfind("\"" + to.savePath +
                             "\" is not a loadout that this editor reads: it is not JSON",
                         0),
              0u);
    EXPECT_EQ(none.str(), "");
    EXPECT_EQ(ReadBytes(to.savePath), before);
    EXPECT_TRUE(platform::BackupsOf(to.savePath).empty());
}

TEST(LoadoutCommands, RemapPrintsEachChangedSlotAndADryRunWritesNothing) {
    testsupport::TempDir dir;
    // The list that the save's numbers were made with: axe 1, bow 2, sword 3.
    const std::string oldItems =
        dir.Write("old/item_kinds1.txt",
                  "itemsfile version 3\r\n4\r\n itm_no_item a 0 0\r\n itm_axe b 0 0\r\n"
                  " itm_bow c 0 0\r\n itm_sword d 0 0\r\n");
    testsupport::FixtureContents c = Swapped("");
    // The first byte is the item and the last the modifier. Slot 3 holds the sword, number 3 in
    // both lists, so no line is expected for it.
    c.records = {{1, 0, 0, 0, 0, 0, 0, 1}, {2, 0, 0, 0, 0, 0, 0, 2}, {3, 0, 0, 0, 0, 0, 0, 0}};
    const testsupport::FixturePaths paths = testsupport::WriteFixtureGame(dir, c);
    const auto before = ReadBytes(paths.savePath);
    // The dry run must come first: both rounds use the same save and compare it with the bytes
    // read above, which the storing round changes.
    const struct {
        cli::SetMode mode;
        std::string gets;
        bool written;
    } cases[] = {{cli::SetMode::DryRun, " would get", false}, {cli::SetMode::Store, "", true}};
    for (const auto& m : cases) {
        SaveSession s = OpenFixture(paths);
        std::ostringstream out;
        // Only an old item list is given, and the modifiers keep their numbers, 1 -> 1 and 2 -> 2.
        cli::RemapSlots(s, {session::LoadItemDefinitions(oldItems), std::nullopt},
                        session::MissingIdentifiers::Refuse, session::UnknownNumbers::Refuse,
                        m.mode, out);
        EXPECT_EQ(out.str(), "slot 1" + m.gets +
                                 ": item 1 -> 2 itm_axe, modifier 1 -> 1 imod_sharp\n"
                                 "slot 2" +
                                 m.gets + ": item 2 -> 1 itm_bow, modifier 2 -> 2 imod_rusty\n");
        EXPECT_EQ(ReadBytes(paths.savePath) != before, m.written);
        EXPECT_EQ(platform::BackupsOf(paths.savePath).size(), m.written ? 1u : 0u);
    }
    // Opened anew to read the file: the bow of slot 2 went from number 2 to 1.
    EXPECT_EQ(OpenFixture(paths).Slot(2).item, 1);
}

TEST(LoadoutCommands, DiffComparesASaveWithItsBackup) {
    testsupport::TempDir dir;
    const testsupport::FixturePaths paths = testsupport::WriteFixtureGame(dir);
    // No backup exists yet, so asking for a partner without naming one must fail.
    EXPECT_EQ(
        MessageOf([&] { cli::DiffPartner(paths.savePath, std::nullopt); }).rfind("The save \"", 0),
        0u);
    {
        SaveSession s = OpenFixture(paths);
        std::ostringstream ignored;
        // Storing makes the backup that the rest of the test compares with; it keeps slot 2 as it
        // was, the rusty bow.
        cli::SetSlots(s, {{"2", "itm_sword", "imod_plain"}}, cli::SetMode::Store, ignored);
    }
    const std::string backup = cli::DiffPartner(paths.savePath, std::nullopt);
    // The bare file name, cut after the last separator of either kind, must lead to the same
    // backup as no name at all.
    const std::string name = backup.substr(backup.find_last_of("/\\") + 1);
    EXPECT_EQ(cli::DiffPartner(paths.savePath, name), backup);
    EXPECT_NE(MessageOf([&] {
                  cli::DiffPartner(paths.savePath, "nothing.bak");
              }).find("nothing.bak\" does not exist"),
              std::string::npos);

    const SaveSession save = OpenFixture(paths);
    const SaveSession other =
        SaveSession::Open(paths.gameFolder, backup, session::MissingSave::NameTheReason);
    std::ostringstream text;
    std::ostringstream json;
    cli::PrintDifferences(save, other, false, text);
    cli::PrintDifferences(save, other, true, json);
    // The first save stands left of the bar and the other right, so the new sword comes before the
    // backup's bow.
    EXPECT_EQ(text.str(),
              "2: item 3 itm_sword 剑, modifier 0 imod_plain 普通 | item 2 itm_bow 弓, modifier 2 "
              "imod_rusty 生锈\n");
    EXPECT_EQ(json.str(),
              R"([{"slot": 2, "save": {"item": 3, "modifier": 0, "record": "0300000000000000"}, )"
              R"("other": {"item": 2, "modifier": 2, "record": "0200000000000002"}}])"
              "\n");
    // A save compared with itself prints nothing, not even a heading.
    std::ostringstream same;
    cli::PrintDifferences(save, save, false, same);
    EXPECT_EQ(same.str(), "");
}

// Bytes 4 to 6 (a stack's count) show in no number: diff tells them, and
// the bytes of an item written otherwise.
TEST(LoadoutCommands, DiffTellsTheBytesThatNoNumberShows) {
    testsupport::TempDir dir;
    testsupport::FixtureContents a;
    a.folder = "a";
    // Slot 1 differs from the other save only in byte 5, slot 2 in its item and byte 4, and slot 3
    // only in how its item is written.
    a.records = {
        {1, 0, 0, 0, 0, 0x11, 0, 1}, {2, 0, 0, 0, 5, 0, 0, 2}, {255, 255, 255, 255, 0, 0, 0, 0}};
    // Copied so that the two games share everything but folder and records, and any difference
    // comes from the records.
    testsupport::FixtureContents b = a;
    b.folder = "b";
    b.records = {{1, 0, 0, 0, 0, 0, 0, 1}, {3, 0, 0, 0, 0, 0, 0, 2}, {0, 0, 0, 0, 0, 0, 0, 0}};
    const SaveSession save = OpenFixture(testsupport::WriteFixtureGame(dir, a));
    const SaveSession other = OpenFixture(testsupport::WriteFixtureGame(dir, b));
    std::ostringstream text;
    cli::PrintDifferences(save, other, false, text);
    // Slot 3 gets no item numbers, only bytes 0-3: ff ff ff ff and 00 00 00 00 count as the same
    // item.
    EXPECT_EQ(text.str(),
              "1: bytes 4-6: 00 11 00 | 00 00 00\n"
              "2: item 2 itm_bow 弓, modifier 2 imod_rusty 生锈 | item 3 itm_sword 剑, modifier 2 "
              "imod_rusty 生锈; bytes 4-6: 05 00 00 | 00 00 00\n"
              "3: bytes 0-3: ff ff ff ff | 00 00 00 00\n");
    std::ostringstream json;
    cli::PrintDifferences(save, other, true, json);
    // Only the first slot's entry is compared; its record shows the 11 at byte 5.
    EXPECT_TRUE(json.str().starts_with(
        R"([{"slot": 1, "save": {"item": 1, "modifier": 1, "record": "0100000000110001"}, )"
        R"("other": {"item": 1, "modifier": 1, "record": "0100000000000001"}})"))
        << json.str();

    std::ostringstream shown;
    // The slot list with its bytes column shows the same 11 that the diff reported.
    cli::PrintSlots(save, false, true, std::nullopt, shown);
    EXPECT_TRUE(shown.str().starts_with("slot  bytes                     item  entry  "));
    EXPECT_NE(shown.str().find("\n   1  01 00 00 00 00 11 00 01      1  itm_axe 斧  "),
              std::string::npos)
        << shown.str();
}

}  // namespace
