// What set's --dry-run and --no-backup leave on disk, and restore putting a
// backup back, on a fresh copy of the demo game each.

#include <gtest/gtest.h>

#include <algorithm>

#include "demo_program.h"
#include "support/temp_dir.h"

namespace {

using testsupport::DemoProgram;
using testsupport::ProgramResult;
using testsupport::ReadBytes;

const std::string kChanges =
    "slot 3: item 13 itm_long_sword 长剑, modifier 17 imod_masterwork 大师级\n"
    "slot 4: item 0 itm_no_item 无, modifier 5 imod_battered 破旧的\n";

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
        EXPECT_EQ(r.out, kChanges);
        EXPECT_EQ(ReadBytes(demo.SavePath()) != before, c.written);
        const std::vector<std::string> backups = Backups(demo);
        ASSERT_EQ(backups.size(), c.backups);
        if (!backups.empty()) {
            EXPECT_EQ(backups[0].rfind("demo.sav.", 0), 0u) << backups[0];
            EXPECT_EQ(ReadBytes(demo.Folder() + "/User/Saves/Demo/" + backups[0]), before);
        }
    }
}

TEST(Restore, PutsTheNewestOrTheNamedBackupBackAndKeepsWhatItReplaces) {
    const DemoProgram demo;
    const std::string folder = "@D@/User/Saves/Demo/";
    const std::vector<std::uint8_t> original = ReadBytes(demo.SavePath());
    ASSERT_EQ(Set(demo, "").code, 0);
    const std::vector<std::uint8_t> edited = ReadBytes(demo.SavePath());
    const std::string first = Backups(demo).at(0);

    ProgramResult r = demo.Run({"restore", "@S@"});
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
    };
    for (const Case& c : cases) {
        const ProgramResult r = demo.Run(c.args);
        EXPECT_EQ(r.code, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, c.err);
    }
    EXPECT_EQ(ReadBytes(demo.SavePath()), before);
    EXPECT_TRUE(Backups(demo).empty());
}

}  // namespace
