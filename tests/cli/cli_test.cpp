/*
 * Runs the command line and checks its exit codes, its exact texts and the bytes it leaves in the
 * save. Most tests use a fixture that writes a small game with three filled slots, then pass a
 * command through RunOnSave and RunCommand to cli::RunCli, which runs inside the test and prints
 * into string streams. Where separate processes or a real output device matter, the built program
 * is started instead. Tests that need other lists or their own environment build their own game.
 * Expected save bytes are worked out from the anchor at offset 2000, with eight bytes to a slot.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <streambuf>
#include <thread>

#include "catalog/game_folder.h"
#include "cli/json_text.h"
#include "cli/run.h"
#include "cli/texts.h"
#include "cli_program.h"
#include "platform/messages.h"
#include "platform/native_file.h"
#include "session/remembered_folders.h"
#include "support/fixture_game.h"
#include "support/run_program.h"
#include "support/scoped_variable.h"
#include "support/system_texts.h"

namespace {

namespace fs = std::filesystem;
using testsupport::FixturePaths;
using testsupport::ReadBytes;
using testsupport::TempDir;

// What one run gave: its exit code, and the whole of what it wrote to the output and to the error
// stream, kept apart so that a test can check either alone.
struct Result {
    int code;
    std::string out;
    std::string err;
};

// The program path handed over lies in a folder that does not exist, so a game can't be found
// beside the program. Tests that load a game through here name its folder with --game.
Result RunCommand(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int code = cli::RunCli(args, "/nonexistent/inveditor-cli", out, err);
    return {code, out.str(), err.str()};
}

// What the program prints for an error.
std::string Told(const std::string& message) { return "inveditor-cli: error: " + message; }

// Counts the places where the part occurs. The search goes on one character after the last hit, so
// overlapping hits count too: "aa" occurs twice in "aaa". The parts counted in these tests can't
// overlap themselves.
std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++n;
    }
    return n;
}

// GoogleTest makes a new object of this class for each test, so every test gets its own folder and
// an unedited save, and may change or remove files without harm to the others.
class CliTest : public ::testing::Test {
  protected:
    void SetUp() override {
        testsupport::FixtureContents contents;
        // Records fill the slots from slot 1 on. With numbers this small, the first byte of a
        // record is the item and the last byte the modifier. The nines in slot 2 stand between
        // them, so that a test can see whether an edit keeps or clears those bytes.
        contents.records = {{1, 0, 0, 0, 0, 0, 0, 1},    // itm_axe, imod_sharp
                            {2, 0, 9, 9, 9, 9, 9, 2},    // itm_bow, imod_rusty, odd bytes
                            {40, 0, 0, 0, 0, 0, 0, 7}};  // numbers beyond both lists
        paths = testsupport::WriteFixtureGame(dir, contents);
    }
    // Completes a command with the fixture's save and game folder. The arguments must start with
    // the command name: on an empty list, begin() + 1 would be out of range.
    Result RunOnSave(std::vector<std::string> args) {
        // The save goes in first, while the command is still at the front: {"show", "--json"}
        // becomes show, save, --json, and then --game and its folder go before it. The other way
        // round, the save would land right behind --game and be taken as the game folder.
        args.insert(args.begin() + 1, paths.savePath);
        args.insert(args.begin(), {"--game", paths.gameFolder});
        return RunCommand(args);
    }

    TempDir dir;
    FixturePaths paths;
};

TEST_F(CliTest, ShowJsonGivesTheSlotsWithTheirEntries) {
    const Result r = RunOnSave({"show", "--json"});
    ASSERT_EQ(r.code, 0) << r.err;
    // The beginning of the object is compared as one piece, which fixes the order of its keys as
    // well. The paths go through JsonString because they can hold characters that JSON escapes,
    // such as the backslashes of Windows.
    const std::string head = "{\"save\": " + cli::JsonString(paths.savePath) +
                             ", \"anchor_offset\": 2000, \"module\": \"Demo\", "
                             "\"language\": \"cns\", \"item_table\": " +
                             cli::JsonString(paths.itemTable) +
                             ", \"modifier_table\": " + cli::JsonString(paths.modifierTable) +
                             ", \"slots\": [";
    EXPECT_EQ(r.out.substr(0, head.size()), head);
    EXPECT_NE(r.out.find("{\"slot\": 1, \"item\": 1, \"item_entry\": \"itm_axe 斧\", "
                         "\"modifier\": 1, \"modifier_entry\": \"imod_sharp 锋利\", "
                         "\"item_id\": \"itm_axe\", \"item_name\": \"斧\", \"modifier_id\": "
                         "\"imod_sharp\", \"modifier_name\": \"锋利\", \"display_name\": \"锋利\", "
                         "\"type\": null, \"price\": "
                         "null, \"modifier_allowed\": null}"),
              std::string::npos);
    // For numbers beyond the lists the numbers themselves are still given, and what would be
    // looked up by them is null.
    EXPECT_NE(r.out.find("{\"slot\": 3, \"item\": 40, \"item_entry\": null, \"modifier\": 7, "
                         "\"modifier_entry\": null, \"item_id\": null, \"item_name\": null, "
                         "\"modifier_id\": null, \"modifier_name\": null, \"display_name\": null, "
                         "\"type\": null, "
                         "\"price\": null, \"modifier_allowed\": null}"),
              std::string::npos);
    // A slot the fixture gave no record reads as item 0 and modifier 0, which are real entries and
    // not null. As this is the last slot, the text also fixes how the array and the object close.
    EXPECT_NE(r.out.find("{\"slot\": 96, \"item\": 0, \"item_entry\": \"itm_no_item 无\", "
                         "\"modifier\": 0, \"modifier_entry\": \"imod_plain 普通\", "
                         "\"item_id\": \"itm_no_item\", \"item_name\": \"无\", \"modifier_id\": "
                         "\"imod_plain\", \"modifier_name\": \"普通\", \"display_name\": \"普通\", "
                         "\"type\": null, \"price\": "
                         "null, \"modifier_allowed\": null}]}\n"),
              std::string::npos);
    EXPECT_EQ(Count(r.out, "{\"slot\": "), 96u);
}

TEST_F(CliTest, ShowAndListsAsText) {
    Result r = RunOnSave({"show"});
    ASSERT_EQ(r.code, 0) << r.err;
    // One line for each of the 96 slots and one line more.
    EXPECT_EQ(Count(r.out, "\n"), 97u);
    EXPECT_NE(r.out.find("   1      1  itm_axe 斧"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("(not in the list)"), std::string::npos);

    r = RunOnSave({"items"});
    // The numbers are positions in the list, counted from 0. They are the same numbers that set
    // takes and that show prints.
    EXPECT_EQ(r.out,
              "0  itm_no_item 无\n1  itm_axe 斧\n2  itm_bow 弓\n3  itm_sword 剑\n"
              "4  itm_shield 盾\n");
    r = RunOnSave({"modifiers", "--json"});
    EXPECT_EQ(r.out,
              "[{\"number\": 0, \"entry\": \"imod_plain 普通\", \"id\": \"imod_plain\", "
              "\"name\": \"普通\", \"price_factor\": null, \"rarity\": null}, {\"number\": 1, "
              "\"entry\": \"imod_sharp 锋利\", \"id\": \"imod_sharp\", \"name\": \"锋利\", "
              "\"price_factor\": null, \"rarity\": null}, {\"number\": 2, \"entry\": "
              "\"imod_rusty 生锈\", \"id\": \"imod_rusty\", \"name\": \"生锈\", "
              "\"price_factor\": null, \"rarity\": null}]\n");
}

// The fixture's definition lines are of an older form: no facts, every
// modifier allowed, and only the numbers beyond their lists are out of order.
TEST_F(CliTest, LinesWithoutFactsAndNumbersBeyondTheLists) {
    // A filtered list keeps the numbers of the full list: the axe is the only entry left, yet its
    // number is still 1, so it can be given to set as it stands.
    Result r = RunOnSave({"items", "--json", "--find", "axe"});
    EXPECT_EQ(r.out,
              "[{\"number\": 1, \"entry\": \"itm_axe 斧\", \"id\": \"itm_axe\", \"name\": \"斧\", "
              "\"type\": null, \"price\": null, \"weight\": null, \"allowed_modifiers\": null, "
              "\"figures\": null}]\n");
    // A filter that matches nothing is no error: the exit code is 0 and the output is empty. The
    // fixture's items have no type, so none of them matches even "other".
    r = RunOnSave({"items", "--type", "other"});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "");
    r = RunOnSave({"modifiers", "--for", "itm_axe"});
    EXPECT_EQ(r.out, "0  imod_plain 普通\n1  imod_sharp 锋利\n2  imod_rusty 生锈\n");
    r = RunOnSave({"check"});
    // Exit code 3 says that the check itself worked and found something, apart from 1 for a
    // failure and 2 for wrong usage. Slot 2 is not reported: its odd bytes don't count, as both
    // its numbers are in the lists.
    EXPECT_EQ(r.code, 3);
    EXPECT_EQ(r.out,
              "slot 3: item 40 is not in the item list; modifier 7 is not in the modifier list\n");
    r = RunOnSave({"check", "--json"});
    EXPECT_EQ(r.code, 3);
    EXPECT_NE(r.out.find("\"slots\": [{\"slot\": 3, \"item\": 40, \"modifier\": 7, \"reasons\": "
                         "[\"item_not_in_list\", \"modifier_not_in_list\"]}]}\n"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(Count(RunOnSave({"show"}).out, "!"), 0u);
}

TEST_F(CliTest, SetByNumberAndByIdentifierWritesOnlyTheChangedRecords) {
    const auto before = ReadBytes(paths.savePath);
    // Slot 5 is given before slot 1, but the report comes in slot order. "1=4" names no modifier,
    // so slot 1 keeps the one it had, number 1.
    const Result r = RunOnSave({"set", "5=itm_sword:imod_rusty", "1=4"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out,
              "slot 1: item 4 itm_shield 盾, modifier 1 imod_sharp 锋利\n"
              "slot 5: item 3 itm_sword 剑, modifier 2 imod_rusty 生锈\n");

    const auto after = ReadBytes(paths.savePath);
    ASSERT_EQ(after.size(), before.size());
    // The slot block starts 856 bytes before the anchor: 2000 - 856 = 1144. Slot n lies 8 * (n -
    // 1) bytes further on, so slot 5 takes bytes 1176 to 1183.
    const std::size_t block = 2000 - 856;
    const std::vector<std::uint8_t> slot1(after.begin() + block, after.begin() + block + 8);
    const std::vector<std::uint8_t> slot5(after.begin() + block + 32, after.begin() + block + 40);
    EXPECT_EQ(slot1, (std::vector<std::uint8_t>{4, 0, 0, 0, 0, 0, 0, 1}));
    EXPECT_EQ(slot5, (std::vector<std::uint8_t>{3, 0, 0, 0, 0, 0, 0, 2}));
    // The rest of the file must be the same byte for byte. ASSERT stops at the first difference,
    // which would otherwise be reported for each offset that follows.
    for (std::size_t i = 0; i < after.size(); ++i) {
        const bool changed = (i >= block && i < block + 8) || (i >= block + 32 && i < block + 40);
        if (!changed) {
            ASSERT_EQ(after[i], before[i]) << "offset " << i;
        }
    }
    EXPECT_NE(RunOnSave({"show"}).out.find("   5      3  itm_sword 剑"), std::string::npos);
}

// SLOT=:MODIFIER, and a modifier given with the slot's own item, keep the
// record's other bytes; another item starts the record afresh.
TEST_F(CliTest, ASlotThatKeepsItsItemKeepsItsOtherBytes) {
    struct Case {
        std::string assignment;
        std::string out;
        std::vector<std::uint8_t> record;
    };
    // Slot 2 starts as item 2, modifier 2, with nines between. The first two cases keep item 2,
    // once by leaving it out and once by naming it, and the nines stay. The third puts in item 3:
    // the nines become zeros, but the modifier is carried over.
    const Case cases[] = {
        {"2=:imod_sharp",
         "slot 2: item 2 itm_bow 弓, modifier 1 imod_sharp 锋利\n",
         {2, 0, 9, 9, 9, 9, 9, 1}},
        {"2=itm_bow:0",
         "slot 2: item 2 itm_bow 弓, modifier 0 imod_plain 普通\n",
         {2, 0, 9, 9, 9, 9, 9, 0}},
        {"2=3",
         "slot 2: item 3 itm_sword 剑, modifier 2 imod_rusty 生锈\n",
         {3, 0, 0, 0, 0, 0, 0, 2}},
    };
    const auto before = ReadBytes(paths.savePath);
    const std::size_t slot2 = 2000 - 856 + 8;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.assignment);
        // Each case starts from the same original save. Without this the second would begin with
        // the record the first one left, and the third would find another modifier to carry over.
        dir.Write("user/Saves/Demo/slot1.sav", before);
        const Result r = RunOnSave({"set", "--no-backup", c.assignment});
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(r.out, c.out);
        // The expected file is the original with only slot 2's eight bytes replaced, so the
        // comparison also shows that nothing else in the save changed.
        std::vector<std::uint8_t> expected = before;
        std::copy(c.record.begin(), c.record.end(), expected.begin() + slot2);
        EXPECT_EQ(ReadBytes(paths.savePath), expected);
    }
}

// An identifier defined at several positions chooses no entry: the message
// names them all, and the number still chooses one.
TEST(CliIdentifiers, OneAtSeveralPositionsIsRefusedNamingEachPosition) {
    // The lists must hold duplicates, which the fixture class doesn't give. The default items take
    // positions 0 to 4, so the two added axes stand at 5 and 6. The default modifiers take 0 to 2,
    // so the second "imod_sharp" stands at 3.
    TempDir dir;
    testsupport::FixtureContents contents;
    contents.items.push_back({"itm_axe", "斧"});
    contents.items.push_back({"itm_axe", "斧"});
    contents.modifiers.push_back({"imod_sharp", "锋利"});
    const FixturePaths paths = testsupport::WriteFixtureGame(dir, contents);
    const auto before = ReadBytes(paths.savePath);
    struct Case {
        std::string assignment;
        std::string message;
    };
    const Case cases[] = {
        {"1=itm_axe",
         "slot 1: the item identifier 'itm_axe' stands at positions 1, 5 and 6 of the item list; "
         "give the number of the one you mean. Nothing was written\n"},
        {"1=2:imod_sharp",
         "slot 1: the modifier identifier 'imod_sharp' stands at positions 1 and 3 of the "
         "modifier list; give the number of the one you mean. Nothing was written\n"},
        {"1=:imod_sharp",
         "slot 1: the modifier identifier 'imod_sharp' stands at positions 1 and 3 of the "
         "modifier list; give the number of the one you mean. Nothing was written\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.assignment);
        // "2=1" is a good assignment in front of the bad one. The save must still stay as it was:
        // one refused assignment stops the whole set, not just its own slot.
        const Result r =
            RunCommand({"--game", paths.gameFolder, "set", paths.savePath, "2=1", c.assignment});
        EXPECT_EQ(r.code, 1);
        EXPECT_EQ(r.err, Told(c.message));
        EXPECT_EQ(ReadBytes(paths.savePath), before);
    }
    const Result r = RunCommand({"--game", paths.gameFolder, "set", paths.savePath, "1=6:3"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "slot 1: item 6 itm_axe 斧, modifier 3 imod_sharp 锋利\n");
}

TEST_F(CliTest, ASetThatNamesNothingWritesNothing) {
    struct Case {
        std::vector<std::string> assignments;
        std::string message;
    };
    // Several cases put a good assignment beside a bad one, and still nothing is written. Numbers
    // are repeated as they were typed, with leading zeros or too many digits, rather than as a
    // converted value. A range such as 7-8 gets one message for the whole range. The highest item
    // number is 4, as the five items count from 0, so 5 is the first that is refused.
    const Case cases[] = {
        {{"1=2", "97=1"}, "slot 97 does not exist (1 to 96)"},
        {{"0=1"}, "slot 0 does not exist (1 to 96)"},
        {{"x=1"}, "slot x does not exist (1 to 96)"},
        {{"1=itm_nothing"}, "slot 1: no item \"itm_nothing\""},
        {{"1=5"}, "slot 1: item number 5 is not in the item list (0 to 4)"},
        {{"1=1:imod_none"}, "slot 1: no modifier \"imod_none\""},
        {{"1=1:3"}, "slot 1: modifier number 3 is not in the modifier list (0 to 2)"},
        {{"1=99999999999"}, "slot 1: item number 99999999999 is not in the item list (0 to 4)"},
        {{"0000000097=1"}, "slot 0000000097 does not exist (1 to 96)"},
        // Every one that names nothing, each after its slot, in one message.
        {{"5=itm_nothing", "6=1:imod_x", "1=2", "97=1", "7-8=5:1"},
         "slot 5: no item \"itm_nothing\"; slot 6: no modifier \"imod_x\"; slot 97 does not "
         "exist (1 to 96); slot 7-8: item number 5 is not in the item list (0 to 4)"},
    };
    const auto before = ReadBytes(paths.savePath);
    for (const auto& c : cases) {
        std::vector<std::string> args = {"set"};
        args.insert(args.end(), c.assignments.begin(), c.assignments.end());
        const Result r = RunOnSave(args);
        EXPECT_EQ(r.code, 1);
        EXPECT_EQ(r.err, Told(c.message + ". Nothing was written\n"));
        EXPECT_EQ(ReadBytes(paths.savePath), before);
    }
    // The save is the only entry in its folder: the refused sets left no backup and no temporary
    // file beside it.
    const auto folder = platform::FsPath(dir / "user/Saves/Demo");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), 1);
}

TEST_F(CliTest, ASaveThatMayNotBeWrittenFailsAndStaysAsItWas) {
    const auto before = ReadBytes(paths.savePath);
    // Reading stays allowed, so the load succeeds and it is the writing that fails.
    fs::permissions(platform::FsPath(paths.savePath), fs::perms::owner_read);
    Result r = RunOnSave({"set", "1=2"});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err, Told("Cannot create file \"" + paths.savePath + "\". " +
                          testsupport::AccessDeniedText() + "\n"));
    EXPECT_EQ(ReadBytes(paths.savePath), before);

#ifndef _WIN32
    // A folder's read-only attribute does not keep Windows from making files in it.
    fs::permissions(paths.savePath, fs::perms::owner_read | fs::perms::owner_write);
    // Now the save may be written but its folder may not. The set fails all the same and names the
    // save, not the folder. Read and search permission stay on the folder, so that the save can
    // still be loaded.
    const std::string folder = dir / "user/Saves/Demo";
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    r = RunOnSave({"set", "1=2"});
    // Given back before the checks and before the folder is cleared away, as files can't be
    // removed from a folder without write permission.
    fs::permissions(folder, fs::perms::owner_all);
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err, Told("Cannot create file \"" + paths.savePath + "\". Permission denied\n"));
    EXPECT_EQ(ReadBytes(paths.savePath), before);
#endif
}

TEST_F(CliTest, ErrorsOfTheLoadAreTheSystemsMessages) {
    const std::string items = dir / "game/Modules/Demo/item_kinds1.txt";
    fs::remove(platform::FsPath(items));
    Result r = RunOnSave({"show"});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err,
              Told("Cannot open file \"" + items + "\". " + testsupport::MissingFileText() + "\n"));
}

// An output that takes nothing, as a full disk or a closed pipe.
class FailingOutput : public std::streambuf {
  protected:
    // Both ways into the buffer must refuse. Single characters come through overflow, as no buffer
    // space was ever set, and longer texts through xsputn. Either result makes the ostream set its
    // error state, which is how the command can notice the loss.
    int_type overflow(int_type) override { return traits_type::eof(); }
    std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

TEST_F(CliTest, OutputThatCannotBeWrittenIsAnError) {
    const std::vector<std::vector<std::string>> commands = {
        {"show"}, {"show", "--json"}, {"items"}, {"modifiers", "--json"}};
    for (const auto& command : commands) {
        SCOPED_TRACE(command.size() == 1 ? command[0] : command[0] + " " + command[1]);
        // Put together by hand because RunOnSave always collects the output in a string stream,
        // which would take everything.
        std::vector<std::string> args = {"--game", paths.gameFolder, command[0], paths.savePath};
        args.insert(args.end(), command.begin() + 1, command.end());
        FailingOutput full;
        std::ostream out(&full);
        std::ostringstream err;
        EXPECT_EQ(cli::RunCli(args, "/nonexistent/inveditor-cli", out, err), 1);
        EXPECT_EQ(err.str(), Told(std::string(cli::msg::kCannotWriteOutput) + "\n"));
    }
#ifndef _WIN32
    // The program itself, its output sent to a device that is always full.
    const auto r = testsupport::RunProgram(
        "/bin/sh", {"-c", "exec \"$0\" \"$@\" > /dev/full", testsupport::CliProgramPath(), "--game",
                    paths.gameFolder, "show", paths.savePath});
    // The shell takes the program path as $0 and the rest as "$@", so the paths need no quoting,
    // and exec makes the exit code the program's own. A write to /dev/full fails only when it
    // reaches the device, so output still held in a buffer must be flushed before the exit code is
    // chosen.
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err, Told(std::string(cli::msg::kCannotWriteOutput) + "\n"));
#endif
}

// Two runs of the program on one save at once, each setting its own slot:
// each one that reports success has its edit on disk, and each one that does
// not says why. (The second either loads after the first saved, and keeps its
// edit too, or is refused.)
TEST_F(CliTest, TwoSetsAtOnceLoseNoEditSilently) {
    // The two refusals a run may end with: the save changed after this run loaded it, or another
    // save of the file was going on. Any other message fails the test.
    const std::string refused = Told(platform::FormatMessage(platform::msg::kChangedSinceLoad,
                                                             platform::FullPath(paths.savePath)) +
                                     "\n");
    const std::string waited = Told(platform::FormatMessage(platform::msg::kSaveInProgress,
                                                            platform::FullPath(paths.savePath)) +
                                    "\n");
    int bothLanded = 0;
    // Which run comes first is up to the system, so the race is tried twenty times to meet
    // different orders.
    for (int pair = 0; pair < 20; ++pair) {
        SCOPED_TRACE(pair);
        // Both slots go back to item 0, so that an edit left from the round before can't pass for
        // one of this round.
        ASSERT_EQ(RunOnSave({"set", "10=0:0", "11=0:0"}).code, 0);
        const std::vector<std::uint8_t> before = ReadBytes(paths.savePath);
        testsupport::ProgramResult runs[2];
        std::thread programs[2];
        for (int i = 0; i < 2; ++i) {
            // RunProgram returns only when its program has ended, so two at once need a thread
            // each. The index is captured by value because the loop goes on changing it, and each
            // thread writes only its own element of runs.
            programs[i] = std::thread([&, i] {
                runs[i] = testsupport::RunProgram(
                    testsupport::CliProgramPath(),
                    {"--game", paths.gameFolder, "set", paths.savePath,
                     std::to_string(10 + i) + "=" + std::to_string(1 + i) + ":1"});
            });
        }
        // Both results and the save may be read only after both threads have ended.
        for (std::thread& t : programs) t.join();
        const std::vector<std::uint8_t> bytes = ReadBytes(paths.savePath);
        for (int i = 0; i < 2; ++i) {
            // Run i sets slot 10 + i, whose record has index 9 + i: slot 10 starts at 1144 + 72 =
            // 1216 and slot 11 at 1224.
            const std::size_t at = 2000 - 856 + 8 * (9 + i);
            const std::uint8_t item = bytes[at];
            if (runs[i].code == 0) {
                EXPECT_EQ(item, 1 + i) << "run " << i << " reported success, its edit is gone";
            } else {
                EXPECT_EQ(runs[i].code, 1);
                EXPECT_TRUE(runs[i].err == refused || runs[i].err == waited) << runs[i].err;
                EXPECT_EQ(item, before[at]);
            }
        }
        bothLanded += runs[0].code == 0 && runs[1].code == 0;
    }
    // Recorded and not checked: that both edits land and that one is refused are equally right,
    // and the count only shows how often the runs got past each other.
    RecordProperty("both_landed", bothLanded);
}

TEST(CliUsage, ExitCodesOfTheInterface) {
    struct Case {
        std::vector<std::string> args;
        int code;
    };
    // Code 2 is for a command line that is wrong in itself, 1 for a well-formed command that
    // fails, as the check with a game folder given, and 0 for success.
    const Case cases[] = {
        {{}, 2},
        {{"--help"}, 0},
        {{"--version"}, 0},
        {{"show"}, 2},
        {{"frobnicate", "a.sav"}, 2},
        {{"--game"}, 2},
        {{"set", "a.sav"}, 2},
        {{"set", "a.sav", "--json"}, 2},
        {{"show", "a.sav", "--json", "--json"}, 2},
        {{"show", "a.sav", "extra"}, 2},
        // Told before the save is looked for: a.sav does not exist.
        {{"set", "a.sav", "=1"}, 2},
        {{"set", "a.sav", "1="}, 2},
        {{"set", "a.sav", "1=2:"}, 2},
        {{"--game", ".", "check", "a.sav"}, 1},
        {{"check", "a.sav", "--dry-run"}, 2},
        {{"items", "a.sav", "--type", "horses"}, 2},
    };
    for (const auto& c : cases) {
        const Result r = RunCommand(c.args);
        EXPECT_EQ(r.code, c.code) << (c.args.empty() ? "" : c.args[0]);
        // An error is one line, a usage error a second that points to the help.
        if (c.code != 0) {
            // rfind with position 0 looks only at the beginning, so the message must start with
            // this text and not merely contain it.
            EXPECT_EQ(r.err.rfind("inveditor-cli: error: ", 0), 0u) << r.err;
            EXPECT_EQ(Count(r.err, "\n"), c.code == 2 ? 2u : 1u) << r.err;
            EXPECT_EQ(r.err.find("Try 'inveditor-cli ") != std::string::npos, c.code == 2);
        }
    }
    EXPECT_EQ(RunCommand({"--version"}).out, "inveditor-cli 1.1.0\n");
}

// Without --game, the game folder is INVEDITOR_GAME, the program's own folder
// when it holds Modules, or the one the window remembered; with none of them,
// the program says what it tried and how to give one.
TEST(CliProgram, FindsTheGameByTheWaysInTurnAndNamesThemWhenNoneGivesOne) {
    TempDir dir;
    const auto paths = testsupport::WriteFixtureGame(dir);
    const std::string config = dir / "config";
    // The settings folder points into the test's own folder, where nothing is remembered yet, and
    // the game variable is unset. Otherwise a game set up on the machine that runs the test could
    // be found.
    const testsupport::ScopedVariable configHome("XDG_CONFIG_HOME", config);
    const testsupport::ScopedVariable unset(std::string(catalog::kGameFolderVariable), {});
    // Takes the program's path, which RunCommand holds fixed, because the folder of that path is
    // one of the ways under test. It gives no --game, as that would settle the question.
    auto show = [&](const std::string& program) {
        std::ostringstream out, err;
        const int code = cli::RunCli({"show", paths.savePath}, program, out, err);
        return Result{code, out.str(), err.str()};
    };

    // The program's own folder, as where players put it on Windows.
    EXPECT_EQ(show(paths.gameFolder + "inveditor-cli").code, 0);

    const std::string exe = testsupport::CliProgramPath();
    const std::string programFolder = catalog::GameFolderOf(exe);
    Result r = show(exe);
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.out, "");
#ifdef _WIN32
    // Empty on Windows, where the message has no line about a folder chosen in the window and its
    // advice names the program's folder instead.
    const std::string remembered;
    const std::string how =
        "Give it with --game DIR or INVEDITOR_GAME=DIR, or put this program into the\n"
        "game's folder.\n";
#else
    const std::string remembered = "  the folder chosen in the window: none\n";
    const std::string how =
        "Give it with --game DIR or INVEDITOR_GAME=DIR, or choose it once in the window\n"
        "(inveditor), which remembers it.\n";
#endif
    // The ways are listed in the order they are tried, each with the reason it gave no game. This
    // text and the two parts above must change together with the program's own.
    const std::string head =
        "inveditor-cli: error: no game folder (the folder that holds Modules and Data). Tried:\n"
        "  --game DIR: not given\n"
        "  INVEDITOR_GAME: not set\n"
        "  the folder of this program: \"" +
        programFolder + "\" holds no Modules folder\n";
    EXPECT_EQ(r.err, head + remembered + how);
    // The real program says the same.
    const testsupport::ProgramResult real = testsupport::RunProgram(exe, {"show", paths.savePath});
    EXPECT_EQ(real.code, 2);
    EXPECT_EQ(real.err, r.err);

#ifndef _WIN32
    // The folder the window remembered, while it holds Modules.
    session::WriteRemembered(config + "/inveditor/remembered.conf", {paths.gameFolder, ""});
    EXPECT_EQ(show(exe).code, 0);
    // A remembered folder that is gone counts as no game, and the message then names it in place
    // of "none".
    session::WriteRemembered(config + "/inveditor/remembered.conf", {dir / "gone", ""});
    EXPECT_NE(show(exe).err.find("  the folder chosen in the window: \"" + (dir / "gone") +
                                 "\" holds no Modules folder\n"),
              std::string::npos);
#endif

    // The variable, taken as it is, before the program's folder.
    {
        // By now neither the program's folder nor a remembered one gives a game, so success can
        // only come from the variable. The started program gets it too, through the environment it
        // inherits.
        const testsupport::ScopedVariable game(std::string(catalog::kGameFolderVariable),
                                               paths.gameFolder);
        EXPECT_EQ(show(exe).code, 0);
        EXPECT_EQ(testsupport::RunProgram(exe, {"show", paths.savePath}).code, 0);
    }
    const testsupport::ScopedVariable wrong(std::string(catalog::kGameFolderVariable),
                                            dir / "nowhere");
    // This program path lies in a folder that does hold Modules, yet the wrong variable wins. The
    // search doesn't go on to the next way: the load fails with code 1 on a file below the named
    // folder, not with the code 2 of a game not found.
    r = show(paths.gameFolder + "inveditor-cli");
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err.find(Told("Cannot open file \"" + (dir / "nowhere"))), 0u) << r.err;
}

}  // namespace
