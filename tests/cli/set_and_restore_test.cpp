// What set's --dry-run and --no-backup leave on disk, and restore putting a
// backup back, on a fresh copy of the demo game each.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <thread>

#include "demo_program.h"
#include "platform/backups.h"
#include "platform/native_file.h"
#include "support/changed_bytes.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace {

using testsupport::DemoProgram;
using testsupport::ProgramResult;
using testsupport::ReadBytes;
using testsupport::UnderWine;

const std::string kChanges =
    "slot 3: item 13 itm_long_sword 长剑, modifier 17 imod_masterwork 大师级\n"
    "slot 4: item 0 itm_no_item 无, modifier 5 imod_battered 破旧的\n";
// The same, said as what a dry run would do.
const std::string kWouldChange =
    "slot 3 would get: item 13 itm_long_sword 长剑, modifier 17 imod_masterwork 大师级\n"
    "slot 4 would get: item 0 itm_no_item 无, modifier 5 imod_battered 破旧的\n";

// The names of the backups beside the demo save (not the hidden record of them).
std::vector<std::string> Backups(const DemoProgram& demo) {
    std::vector<std::string> names;
    for (const std::string& name : testsupport::NamesIn(demo.Folder() + "/User/Saves/Demo")) {
        if (name != "demo.sav" && !name.starts_with(".")) names.push_back(name);
    }
    return names;
}

ProgramResult Set(const DemoProgram& demo, const std::string& option) {
    std::vector<std::string> args = {
        "--game", "@D@", "set", "@S@", "3=itm_long_sword:imod_masterwork", "4=0"};
    if (!option.empty()) args.insert(args.begin() + 3, option);
    return demo.Run(args);
}

TEST(SetOptions, DryRunPrintsTheChangesAndWritesNothingAndNoBackupWritesOnlyTheSave) {
    struct Case {
        std::string option;
        bool written;
        std::size_t backups;
    };
    const Case cases[] = {{"", true, 1}, {"--dry-run", false, 0}, {"--no-backup", true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        const DemoProgram demo;
        const std::vector<std::uint8_t> before = ReadBytes(demo.SavePath());
        const ProgramResult r = Set(demo, c.option);
        EXPECT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(r.out, c.written ? kChanges : kWouldChange);
        EXPECT_EQ(ReadBytes(demo.SavePath()) != before, c.written);
        const std::vector<std::string> backups = Backups(demo);
        ASSERT_EQ(backups.size(), c.backups);
        if (!backups.empty()) {
            EXPECT_EQ(backups[0].rfind("demo.sav.", 0), 0u) << backups[0];
            EXPECT_EQ(ReadBytes(demo.Folder() + "/User/Saves/Demo/" + backups[0]), before);
        }
    }
}

// The demo's arrows hold their count, 23, in byte 4 of slot 7: another
// modifier changes byte 7 of the record alone.
TEST(SetOptions, AModifierAloneChangesOnlyTheModifiersByte) {
    const DemoProgram demo;
    const std::vector<std::uint8_t> before = ReadBytes(demo.SavePath());
    const ProgramResult r =
        demo.Run({"--game", "@D@", "set", "@S@", "--no-backup", "7=:imod_fine"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "slot 7: item 21 itm_arrows 箭, modifier 10 imod_fine 精良的\n");
    const std::vector<std::uint8_t> after = ReadBytes(demo.SavePath());
    ASSERT_EQ(after.size(), before.size());
    const std::vector<std::size_t> changed = testsupport::ChangedOffsets(before, after);
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(after[changed[0]], 10);
    EXPECT_EQ(before[changed[0] - 3], 23);  // the count, four bytes before
}

TEST(Restore, PutsTheNewestOrTheNamedBackupBackAndKeepsWhatItReplaces) {
    const DemoProgram demo;
    const std::string folder = "@D@/User/Saves/Demo/";
    const std::vector<std::uint8_t> original = ReadBytes(demo.SavePath());
    ASSERT_EQ(Set(demo, "").code, 0);
    const std::vector<std::uint8_t> edited = ReadBytes(demo.SavePath());
    const std::string first = Backups(demo).at(0);

    // --game is taken as by every command, and changes nothing here.
    ProgramResult r = demo.Run({"--game", "@D@", "restore", "@S@"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "\"" + folder + first + "\" put back as \"" + folder + "demo.sav\"\n");
    EXPECT_EQ(ReadBytes(demo.SavePath()), original);
    // The edited save is now a backup too.
    std::vector<std::string> backups = Backups(demo);
    ASSERT_EQ(backups.size(), 2u);
    backups.erase(std::find(backups.begin(), backups.end(), first));
    EXPECT_EQ(ReadBytes(demo.Folder() + "/User/Saves/Demo/" + backups[0]), edited);

    r = demo.Run({"restore", "--", "@S@", "@D@/User/Saves/Demo/" + backups[0]});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(ReadBytes(demo.SavePath()), edited);
    // A bare name is one beside the save.
    r = demo.Run({"restore", "@S@", first});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(ReadBytes(demo.SavePath()), original);
}

// Nothing to write: set says so, exits 0, and leaves the file and its
// backups alone (ten such saves would otherwise rotate every real backup away).
TEST(SetOptions, ASetThatChangesNoSlotWritesNothing) {
    const std::string written =
        "Nothing changed; \"@D@/User/Saves/Demo/demo.sav\" was not written\n";
    const struct {
        std::string option;
        std::string out;
    } cases[] = {
        {"", written},
        {"--no-backup", written},
        {"--dry-run",
         "Nothing would change; \"@D@/User/Saves/Demo/demo.sav\" would not be written\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option);
        const DemoProgram demo;
        const std::vector<std::uint8_t> before = ReadBytes(demo.SavePath());
        std::vector<std::string> args = {"--game", "@D@", "set", "@S@", "1=13:14", "2=24"};
        if (!c.option.empty()) args.push_back(c.option);
        const ProgramResult r = demo.Run(args);
        EXPECT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(ReadBytes(demo.SavePath()), before);
        EXPECT_TRUE(testsupport::NamesIn(demo.Folder() + "/User/Saves/Demo") ==
                    std::vector<std::string>{"demo.sav"});
    }
}

// A dry run says what the save would say, not only what would change.
TEST(SetOptions, ADryRunFailsWhereTheSaveWouldBeRefused) {
    namespace fs = std::filesystem;
    const DemoProgram demo;
    const fs::path save = platform::FsPath(demo.SavePath());
    fs::permissions(save, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    const ProgramResult r = Set(demo, "--dry-run");
    fs::permissions(save, fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.rfind(
                  "inveditor-cli: error: Cannot create file \"@D@/User/Saves/Demo/demo.sav\". ", 0),
              0u)
        << r.err;
}

// Lines of `backups`: newest first, file name, local time, size.
TEST(Backups, ListsTheEditorsBackupsNewestFirstAsTextOrJson) {
    const DemoProgram demo;
    ProgramResult r = demo.Run({"backups", "@S@"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(demo.Run({"backups", "@S@", "--json"}).out, "[]\n");

    const std::size_t size = ReadBytes(demo.SavePath()).size();
    ASSERT_EQ(Set(demo, "").code, 0);
    ASSERT_EQ(demo.Run({"--game", "@D@", "set", "@S@", "5=1"}).code, 0);
    const std::vector<std::uint8_t> restored = ReadBytes(demo.SavePath());
    demo.Run({"restore", "@S@"});  // a third, of what the restore replaced
    std::vector<std::string> names = Backups(demo);
    ASSERT_EQ(names.size(), 3u);

    r = demo.Run({"--game", "@D@", "backups", "@S@"});
    EXPECT_EQ(r.code, 0) << r.err;
    // "<name>  YYYY-MM-DD HH:MM:SS  <size>"
    std::vector<std::string> listed;
    std::istringstream lines(r.out);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t gap = line.find("  ");
        ASSERT_NE(gap, std::string::npos) << line;
        listed.push_back(line.substr(0, gap));
        const std::string time = line.substr(gap + 2, 19);
        EXPECT_EQ(time.size(), 19u) << line;
        EXPECT_EQ(time.find_first_not_of("0123456789-: "), std::string::npos) << line;
        EXPECT_EQ(line.substr(gap + 2 + 19), "  " + std::to_string(size)) << line;
    }
    ASSERT_EQ(listed.size(), 3u) << r.out;
    std::sort(names.begin(), names.end());
    std::vector<std::string> sorted = listed;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, names);
    EXPECT_EQ(ReadBytes(demo.Folder() + "/User/Saves/Demo/" + listed[0]), restored);

    r = demo.Run({"backups", "@S@", "--json"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out.rfind("[{\"file\": \"" + listed[0] + "\", \"time\": \"", 0), 0u) << r.out;
    EXPECT_NE(r.out.find("\"size\": " + std::to_string(size) + ", \"recorded\": true}]\n"),
              std::string::npos)
        << r.out;
}

// restore chooses its backup under the lock of the save: a set that lands
// meanwhile is what it puts aside, never rolled back two versions with it.
// Fifty rounds caught the fault on Linux, where forty did not always; under
// Wine, where each of the 150 programs takes a tenth of a second or more to
// start and the machine's load stretches that, twenty rounds keep the test
// within its time.
TEST(Restore, ASetAndARestoreAtOnceNeverRollBackTwoVersions) {
    const int rounds = UnderWine() ? 20 : 50;
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE(round);
        const DemoProgram demo;
        const std::vector<std::uint8_t> original = ReadBytes(demo.SavePath());
        ASSERT_EQ(demo.Run({"--game", "@D@", "set", "@S@", "3=13"}).code, 0);
        ProgramResult runs[2];
        std::thread programs[2];
        programs[0] = std::thread([&] {
            runs[0] = demo.Run({"--game", "@D@", "set", "@S@", "3=14"});
        });
        programs[1] = std::thread([&] { runs[1] = demo.Run({"restore", "@S@"}); });
        for (std::thread& t : programs) t.join();
        ASSERT_EQ(runs[1].code, 0) << runs[1].err;
        if (runs[0].code == 0) {
            EXPECT_NE(ReadBytes(demo.SavePath()), original) << "the set's save was rolled back too";
        }
    }
}

// Commands that write take the save's lock before they read it: of two at
// once, the second waits and then changes the bytes the first wrote, so both
// land, and each backup holds the save as the other left it.
TEST(SetOptions, TwoWritersAtOnceBothLand) {
    using Args = std::vector<std::string>;
    const Args set3 = {"--game", "@D@", "set", "@S@", "3=13"};
    const Args set5 = {"--game", "@D@", "set", "@S@", "5=1"};
    const Args import7 = {"--game", "@D@", "import", "@S@", "@D@/l.json", "--slots", "7"};
    // Each writer's command again as a dry run: nothing would change once
    // both have landed.
    auto dry = [](Args args) {
        args.insert(args.begin() + 3, "--dry-run");
        return args;
    };
    const Args pairs[][2] = {{set3, set5}, {import7, set5}};
    const int rounds = UnderWine() ? 6 : 20;
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE(round);
        const DemoProgram demo;
        ASSERT_EQ(demo.Run({"--game", "@D@", "export", "@S@", "-o", "@D@/l.json"}).code, 0);
        ASSERT_EQ(demo.Run({"--game", "@D@", "set", "@S@", "7=13"}).code, 0);
        const Args* pair = pairs[round % 2];
        ProgramResult runs[2];
        std::thread programs[2];
        for (int i = 0; i < 2; ++i) {
            programs[i] = std::thread([&, i] { runs[i] = demo.Run(pair[i]); });
        }
        for (std::thread& t : programs) t.join();
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(runs[i].code, 0) << runs[i].err;
            const ProgramResult check = demo.Run(dry(pair[i]));
            EXPECT_EQ(check.out.rfind("Nothing would change", 0), 0u) << check.out;
        }
    }
}

// A save with another name keeps its old bytes under that name, which the
// set says once; the backup is a copy that a write into the other name
// leaves as it was. A backup the record does not name is listed as such.
TEST(SetOptions, ASaveWithOtherNamesIsSaidOnceAndBackedUpAsACopy) {
    const DemoProgram demo;
    const std::string other = demo.Folder() + "/User/Saves/Demo/other.sav";
    const std::vector<std::uint8_t> before = ReadBytes(demo.SavePath());
    std::error_code ec;
    std::filesystem::create_hard_link(platform::FsPath(demo.SavePath()), platform::FsPath(other),
                                      ec);
    if (ec) GTEST_SKIP() << "no hard links here: " << ec.message();
    ProgramResult r = Set(demo, "");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out,
              "Note: \"@D@/User/Saves/Demo/demo.sav\" has other names (hard links); they "
              "still hold the old bytes, and only this name holds the new ones\n" +
                  kChanges);
    EXPECT_EQ(ReadBytes(other), before);
    r = demo.Run({"--game", "@D@", "set", "@S@", "5=1"});
    EXPECT_EQ(r.out.find("Note:"), std::string::npos) << r.out;

    const std::vector<std::string> names = Backups(demo);
    ASSERT_EQ(names.size(), 3u);  // two backups and the other name
    const std::string first = platform::BackupsOf(demo.SavePath()).back();
    std::filesystem::resize_file(platform::FsPath(other), 10);  // written into in place
    EXPECT_EQ(ReadBytes(first), before);

    const std::string unrecorded = "demo.sav.20200101-000000.bak";
    std::filesystem::copy_file(platform::FsPath(first),
                               platform::FsPath(demo.Folder() + "/User/Saves/Demo/" + unrecorded));
    r = demo.Run({"backups", "@S@"});
    EXPECT_NE(r.out.find(unrecorded + "  "), std::string::npos) << r.out;
    EXPECT_TRUE(r.out.ends_with("  (not recorded)\n")) << r.out;
    EXPECT_EQ(demo.Run({"restore", "@S@"}).out.find(unrecorded), std::string::npos);
}

TEST(Restore, FailsWithoutABackupOrWithAFileThatIsNoneAndWritesNothing) {
    const DemoProgram demo;
    const std::vector<std::uint8_t> before = ReadBytes(demo.SavePath());
    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    const Case cases[] = {
        {{"restore", "@S@"},
         "The save \"@D@/User/Saves/Demo/demo.sav\" has no backups beside it\n"},
        {{"restore", "@S@", "@D@/Data/item_modifiers.txt"},
         "\"@D@/Data/item_modifiers.txt\" is not a backup of the save "
         "\"@D@/User/Saves/Demo/demo.sav\"\n"},
        // A bare name is looked for beside the save, where the backups are.
        {{"restore", "@S@", "demo.sav.20200101-000000.bak"},
         "\"@D@/User/Saves/Demo/demo.sav.20200101-000000.bak\" does not exist\n"},
        {{"restore", "@D@/User/Saves/Demo/nosuch.sav"},
         "No such save \"@D@/User/Saves/Demo/nosuch.sav\"\n"},
        {{"backups", "@D@/User/Saves/Demo/nosuch.sav"},
         "No such save \"@D@/User/Saves/Demo/nosuch.sav\"\n"},
    };
    for (const Case& c : cases) {
        const ProgramResult r = demo.Run(c.args);
        EXPECT_EQ(r.code, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "inveditor-cli: error: " + c.err);
    }
    EXPECT_EQ(ReadBytes(demo.SavePath()), before);
    EXPECT_TRUE(Backups(demo).empty());
}

}  // namespace
