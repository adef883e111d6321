// The command line on modules shaped as real ones are: modifier names that
// are templates for the item's name, and a game whose language was never
// chosen.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "cli/run.h"
#include "platform/native_file.h"
#include "support/fixture_game.h"

namespace {

using testsupport::TempDir;

struct Result {
    int code;
    std::string out;
    std::string err;
};

// A module whose cns table names modifiers as templates ("弯 曲 的 %s"), one
// item named by the table and one only by its definition, with the facts
// that tell which modifiers each item gets: the shield gets the bent one
// (bit 1), the club none but the plain one.
class ModuleShapes : public ::testing::Test {
  protected:
    void SetUp() override {
        testsupport::FixtureContents contents;
        contents.records = {{1, 0, 0, 0, 0, 0, 0, 1},   // the shield, bent
                            {2, 0, 0, 0, 0, 0, 0, 2}};  // the club, reinforced: not its own
        paths = testsupport::WriteFixtureGame(dir, contents);
        dir.Write("game/Modules/Demo/item_kinds1.txt",
                  "itemsfile version 3\r\n3\r\n"
                  " itm_no_item Nothing Nothing 1 m 0 0 0 0 0 0.0 0 0 0 0 0 0 0 0 0 0 0 0\r\n"
                  " itm_kite_shield Kite_Shield Kite_Shields 1 s 0 7 0 300 2 3.0 100 0 0 0 0 "
                  "90 90 0 50 0 0 0\r\n"
                  " itm_club Club Clubs 1 c 0 2 0 20 0 2.0 100 0 0 0 0 0 99 0 70 0 0 276\r\n");
        dir.Write("game/Data/item_modifiers.txt",
                  "imod_plain Plain 1.0 1.0\r\nimod_bent Bent_%s 0.65 1.0\r\n"
                  "imod_reinforced Reinforced_%s 1.5 1.0\r\n");
        dir.Write(
            "game/Modules/Demo/languages/cns/item_kinds.csv",
            "\xEF\xBB\xBFitm_kite_shield|骑 手 筝 形 盾\r\nitm_kite_shield_pl|骑 手 筝 形 盾\r\n");
        dir.Write("game/Modules/Demo/languages/cns/item_modifiers.csv",
                  "\xEF\xBB\xBFimod_plain|普 通\r\nimod_bent|弯 曲 的 %s\r\nimod_reinforced|加 强 "
                  "%s\r\n");
    }

    Result Run(std::vector<std::string> args) {
        args.insert(args.begin() + 1, paths.savePath);
        args.insert(args.begin(), {"--game", paths.gameFolder});
        std::ostringstream out, err;
        const int code = cli::RunCli(args, "/nonexistent/inveditor-cli", out, err);
        return {code, out.str(), err.str()};
    }

    TempDir dir;
    testsupport::FixturePaths paths;
};

TEST_F(ModuleShapes, ModifierNamesAreFilledWithTheItemsNameWhereverAnItemIsMeant) {
    const Result show = Run({"show"});
    ASSERT_EQ(show.code, 0) << show.err;
    EXPECT_NE(show.out.find("imod_bent 弯 曲 的 骑 手 筝 形 盾\n"), std::string::npos) << show.out;
    EXPECT_NE(show.out.find("imod_reinforced 加 强 Club"), std::string::npos) << show.out;
    EXPECT_EQ(show.out.find("%s"), std::string::npos) << show.out;

    const Result json = Run({"show", "--json"});
    EXPECT_NE(json.out.find("\"modifier_name\": \"弯 曲 的 %s\", "
                            "\"display_name\": \"弯 曲 的 骑 手 筝 形 盾\""),
              std::string::npos)
        << json.out;
    EXPECT_NE(json.out.find("\"modifier_entry\": \"imod_reinforced 加 强 %s\""), std::string::npos);

    const Result check = Run({"check"});
    EXPECT_NE(check.out.find("imod_reinforced 加 强 Club"), std::string::npos) << check.out;
    EXPECT_EQ(check.out.find("%s"), std::string::npos) << check.out;

    dir.Write("user/Saves/Demo/other.sav", testsupport::MakeSave({{1, 0, 0, 0, 0, 0, 0, 0}}));
    const Result diff = Run({"diff", dir / "user/Saves/Demo/other.sav"});
    EXPECT_NE(diff.out.find("imod_bent 弯 曲 的 骑 手 筝 形 盾"), std::string::npos) << diff.out;
    EXPECT_EQ(diff.out.find("%s"), std::string::npos) << diff.out;

    const Result set = Run({"set", "2=itm_club:imod_bent", "--dry-run"});
    EXPECT_NE(set.out.find("imod_bent 弯 曲 的 Club"), std::string::npos) << set.out << set.err;
}

TEST_F(ModuleShapes, TheModifierListShowsAnEllipsisWhereNoItemIsMeant) {
    const Result list = Run({"modifiers"});
    ASSERT_EQ(list.code, 0) << list.err;
    EXPECT_NE(list.out.find("imod_bent 弯 曲 的 …\n"), std::string::npos) << list.out;
    EXPECT_EQ(list.out.find("%s"), std::string::npos) << list.out;
    // Its JSON keeps the entries as the table gives them.
    const Result json = Run({"modifiers", "--json"});
    EXPECT_NE(json.out.find("\"name\": \"弯 曲 的 %s\""), std::string::npos) << json.out;
}

// The game writes its language setting only once a language is chosen: the
// command line says which file it lacks, and goes on with the cns tables.
TEST_F(ModuleShapes, WithoutTheLanguageSettingTheCommandsGoOnWithTheCnsTablesAndSaySo) {
    const std::string setting = platform::FullPath(dir / "user/Tessilune/language.txt");
    std::filesystem::remove_all(platform::FsPath(dir / "user/Tessilune"));
    dir.Write("user/Saves/Demo/other.sav", testsupport::MakeSave({{1, 0, 0, 0, 0, 0, 0, 0}}));
    const std::string note = "inveditor-cli: the game's language setting \"" + setting +
                             "\" does not exist (the game writes it when a language is chosen in "
                             "its options); the module's cns name tables are read\n";
    for (const std::vector<std::string>& args : {std::vector<std::string>{"show"},
                                                 {"items", "--json"},
                                                 {"diff", dir / "user/Saves/Demo/other.sav"},
                                                 {"set", "2=itm_kite_shield"}}) {
        SCOPED_TRACE(args[0]);
        const Result r = Run(args);
        EXPECT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(r.err, note);  // once, though diff reads two saves
        EXPECT_NE(r.out.find("itm_kite_shield"), std::string::npos) << r.out;  // set: slot 2's line
    }
}

}  // namespace
