#include <gtest/gtest.h>

#include <filesystem>

#include "cli/json_text.h"
#include "cli_program.h"
#include "platform/native_file.h"
#include "support/fixture_game.h"
#include "support/run_program.h"
#include "support/system_texts.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ProgramResult;
using testsupport::RunProgram;

// The program as a Chinese user runs it: copied into a game folder whose
// path holds Chinese characters and spaces, so that it finds the game from
// its own path, and given a save under such folders on its command line.
// Whatever is lost between the command line, the file system and the
// output shows here.
TEST(CliUnicode, TheProgramTakesChinesePathsAndPrintsUtf8) {
    testsupport::TempDir dir;
    testsupport::FixtureContents contents;
    contents.folder = "游戏 目录/张三 的文档";
    contents.module = "模组 一";
    contents.saveName = "存档 1.sav";
    const auto paths = testsupport::WriteFixtureGame(dir, contents);
    const std::string program = paths.gameFolder + INVEDITOR_CLI_NAME;
    fs::copy_file(platform::FsPath(testsupport::CliProgramPath()), platform::FsPath(program));

    ProgramResult r = RunProgram(program, {"items", paths.savePath});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out,
              "0  itm_no_item 无\n1  itm_axe 斧\n2  itm_bow 弓\n3  itm_sword 剑\n"
              "4  itm_shield 盾\n");

    r = RunProgram(program, {"show", paths.savePath, "--json"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out.rfind("{\"save\": " + cli::JsonString(paths.savePath) +
                              ", \"anchor_offset\": 2000, \"module\": \"模组 一\"",
                          0),
              0u)
        << r.out.substr(0, 200);

    r = RunProgram(program, {"set", paths.savePath, "1=itm_sword:imod_rusty"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "slot 1: item 3 itm_sword 剑, modifier 2 imod_rusty 生锈\n");
    const auto saved = testsupport::ReadBytes(paths.savePath);
    const std::size_t block = 2000 - 856;
    EXPECT_EQ(std::vector<std::uint8_t>(saved.begin() + block, saved.begin() + block + 8),
              (std::vector<std::uint8_t>{3, 0, 0, 0, 0, 0, 0, 2}));

    fs::permissions(platform::FsPath(paths.savePath), fs::perms::owner_read);
    r = RunProgram(program, {"set", paths.savePath, "1=1"});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err, "inveditor-cli: error: Cannot create file \"" + paths.savePath + "\". " +
                         testsupport::AccessDeniedText() + "\n");
    EXPECT_EQ(testsupport::ReadBytes(paths.savePath), saved);
}

}  // namespace
