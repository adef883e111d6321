// Saves and loadouts outside the game's save folders: --module for a save
// kept elsewhere, "-" for the standard input and output, and outputs that
// are streams or devices, which are written and never read.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "cli/run.h"
#include "support/fixture_game.h"

namespace {

using testsupport::ReadBytes;

struct Result {
    int code;
    std::string out;
    std::string err;
};

// A fixture game, and its save copied to a folder of the player's own.
class OutsideSaves : public ::testing::Test {
  protected:
    void SetUp() override {
        testsupport::FixtureContents c;
        c.records = {{2, 0, 0, 0, 37, 0, 0, 1}, {1, 0, 0, 0, 0, 0, 0, 2}};
        paths = testsupport::WriteFixtureGame(dir, c);
        kept = dir / "keep/sg00.sav";
        std::filesystem::create_directories(std::filesystem::path(kept).parent_path());
        std::filesystem::copy_file(paths.savePath, kept);
    }

    Result Run(std::vector<std::string> args, const std::string& input = {}) const {
        args.insert(args.begin(), {"--game", paths.gameFolder});
        std::istringstream in(input);
        std::ostringstream out, err;
        const int code = cli::RunCli(args, "/nonexistent/inveditor-cli", in, out, err);
        return {code, out.str(), err.str()};
    }

    testsupport::TempDir dir;
    testsupport::FixturePaths paths;
    std::string kept;
};

TEST_F(OutsideSaves, ModuleNamesTheModuleOfASaveKeptElsewhere) {
    Result r = Run({"show", kept});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("keep"), std::string::npos) << r.err;  // no module "keep"

    // No user folder says the language: the fallback tables name the items.
    r = Run({"--module", "Demo", "show", kept});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("   1      2  itm_bow 弓"), std::string::npos) << r.out;
    r = Run({"--module", "Demo", "set", kept, "2=itm_sword", "--no-backup"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "slot 2: item 3 itm_sword 剑, modifier 2 imod_rusty 生锈\n");

    // diff reads the kept save with the module of the one it is compared with.
    r = Run({"diff", paths.savePath, kept});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out,
              "2: item 1 itm_axe 斧, modifier 2 imod_rusty 生锈 | item 3 itm_sword 剑, modifier 2 "
              "imod_rusty 生锈\n");

    r = Run({"--module", "../Demo", "show", kept});
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.err.rfind("inveditor-cli: error: --module takes the name of a folder in Modules, "
                          "not '../Demo'\n",
                          0),
              0u);
}

TEST_F(OutsideSaves, ADashIsTheStandardOutputOrInput) {
    const Result exported = Run({"export", paths.savePath, "-o", "-"});
    EXPECT_EQ(exported.code, 0) << exported.err;
    EXPECT_EQ(exported.out, Run({"export", paths.savePath}).out);
    EXPECT_NE(exported.out.find("\"record\":\"0200000025000001\""), std::string::npos);

    // The kit into the kept save, whose slots are emptied first.
    ASSERT_EQ(Run({"--module", "Demo", "set", kept, "1-2=0", "--no-backup"}).code, 0);
    Result r = Run({"--module", "Demo", "import", kept, "-", "--no-backup"}, exported.out);
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out,
              "slot 1: item 2 itm_bow 弓, modifier 1 imod_sharp 锋利\n"
              "slot 2: item 1 itm_axe 斧, modifier 2 imod_rusty 生锈\n");
    EXPECT_EQ(ReadBytes(kept), ReadBytes(paths.savePath));  // the count 37 too

    const auto before = ReadBytes(kept);
    r = Run({"--module", "Demo", "import", kept, "-"}, "slot 1: itm_bow");
    EXPECT_EQ(r.code, 1);
    // (after the note that the kept save has no language setting beside it)
    EXPECT_NE(r.err.find("\ninveditor-cli: error: \"the standard input\" is not a loadout that "
                         "this editor reads: it is "
                         "not JSON"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(ReadBytes(kept), before);
}

#ifndef _WIN32
// A device is written as a shell's redirection writes it: /dev/full fails at
// once with the system's reason, /dev/null takes the loadout, and neither is
// read.
TEST_F(OutsideSaves, AnOutputThatIsADeviceIsWrittenAndNeverRead) {
    Result r = Run({"export", paths.savePath, "-o", "/dev/full"});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "inveditor-cli: error: Cannot write file \"/dev/full\". Disk full\n");
    r = Run({"export", paths.savePath, "-o", "/dev/null"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
}
#else
// The system's device names are written as they are, never replaced.
TEST_F(OutsideSaves, AnOutputThatIsADeviceIsWrittenAndNeverRead) {
    const Result r = Run({"export", paths.savePath, "-o", "NUL"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "");
}
#endif

}  // namespace
