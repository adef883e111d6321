/*
 * Checks how the game's folder is found: which source wins, what makes a folder count as the
 * game's, and how a run gathers its sources. FindGameFolder gets its folder check as a callable,
 * so the first test works on invented paths and needs no disk. The second test tries the real
 * HoldsModules on a temporary tree, and the third checks that GameFolderWaysOf turns arguments, an
 * environment variable and the program's path into the input of the search.
 */
#include "catalog/game_folder.h"

#include <gtest/gtest.h>

#include <set>

#include "support/scoped_variable.h"
#include "support/temp_dir.h"

namespace {

using catalog::GameFolderWay;

// The order of the ways: the first that gives a folder wins, but the
// program's own folder and the remembered one only when they hold Modules.
TEST(GameFolder, TheFirstWayThatGivesAFolderIsTaken) {
    using Way = GameFolderWay;
    // `tried` lists the ways in order, up to and including the one that is taken; when `found` is
    // empty it holds all four, since the search ran to its end.
    struct Case {
        const char* name;
        std::optional<std::string> option, variable;
        std::string program;
        std::optional<std::string> remembered;
        std::optional<std::string> found;
        std::vector<Way> tried;
    };
    // Folders named "game..." hold Modules, the others do not.
    const Case cases[] = {
        {"option first", "/opt", "/var", "/game-prog/", "/game-rem", "/opt", {Way::Option}},
        {"option taken without Modules",
         "/bare",
         "/game-var",
         "/game-prog/",
         {},
         "/bare",
         {Way::Option}},
        {"variable next",
         {},
         "/var",
         "/game-prog/",
         "/game-rem",
         "/var",
         {Way::Option, Way::Variable}},
        {"program's folder with Modules",
         {},
         {},
         "/game-prog/",
         "/game-rem",
         "/game-prog/",
         {Way::Option, Way::Variable, Way::ProgramFolder}},
        {"program's folder without Modules",
         {},
         {},
         "/usr/bin/",
         "/game-rem",
         "/game-rem",
         {Way::Option, Way::Variable, Way::ProgramFolder, Way::Remembered}},
        {"remembered without Modules",
         {},
         {},
         "/usr/bin/",
         "/gone",
         {},
         {Way::Option, Way::Variable, Way::ProgramFolder, Way::Remembered}},
        {"nothing at all",
         {},
         {},
         "",
         {},
         {},
         {Way::Option, Way::Variable, Way::ProgramFolder, Way::Remembered}},
    };
    // Records what the search asks about, so a case can check which folders were looked into as
    // well as which one came out.
    std::set<std::string> asked;
    auto holdsModules = [&](std::string_view folder) {
        asked.insert(std::string(folder));
        return folder.starts_with("/game");
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The set outlives a single case, so it is emptied here; otherwise a folder asked about
        // earlier would count against a later case.
        asked.clear();
        const catalog::GameFolderSearch search =
            catalog::FindGameFolder({c.option, c.variable, c.program, c.remembered}, holdsModules);
        EXPECT_EQ(search.folder, c.found);
        std::vector<Way> tried;
        for (const catalog::GameFolderTry& t : search.tried) tried.push_back(t.way);
        EXPECT_EQ(tried, c.tried);
        // Only the last way tried may be the one taken, and only its folder.
        for (std::size_t i = 0; i < search.tried.size(); ++i) {
            // With the program's folder found at the third try, the flags must be false, false,
            // true. With nothing found, `c.found` is empty and all four must be false.
            EXPECT_EQ(search.tried[i].taken, c.found && i + 1 == search.tried.size()) << i;
        }
        // A folder the user names is never looked into.
        if (c.option) {
            EXPECT_FALSE(asked.contains(*c.option));
        }
    }
}

// The name alone is not enough, as the plain file `file/Modules` shows, and letter case does not
// matter. A folder that is missing gives false, not an exception.
TEST(GameFolder, HoldsModulesOnlyWithAFolderOfThatName) {
    testsupport::TempDir dir;
    dir.Write("game/Modules/Demo/item_kinds1.txt", "");
    dir.Write("file/Modules", "not a folder");
    dir.Write("empty/Data/item_modifiers.txt", "");
    dir.Write("lower/modules/Demo/item_kinds1.txt", "");
    EXPECT_TRUE(catalog::HoldsModules(dir / "game"));
    EXPECT_TRUE(catalog::HoldsModules(dir / "lower"));  // as Windows finds it
    EXPECT_TRUE(catalog::HoldsModules(dir / "game/"));
    EXPECT_FALSE(catalog::HoldsModules(dir / "file"));
    EXPECT_FALSE(catalog::HoldsModules(dir / "empty"));
    EXPECT_FALSE(catalog::HoldsModules(dir / "missing"));
}

TEST(GameFolder, TheWaysOfARunComeFromItsArgumentsEnvironmentAndPath) {
    {
        // The block ends this variable's scope before a second one is made below for the same
        // name.
        const testsupport::ScopedVariable set(std::string(catalog::kGameFolderVariable), "/g");
        const catalog::GameFolderWays ways =
            catalog::GameFolderWaysOf("/opt", "/usr/bin/inveditor", "/rem");
        EXPECT_EQ(ways.option, "/opt");
        EXPECT_EQ(ways.variable, "/g");
        EXPECT_EQ(ways.programFolder, "/usr/bin/");
        EXPECT_EQ(ways.remembered, "/rem");
    }
    // Set to nothing, as `INVEDITOR_GAME= inveditor` does, it names no folder.
    const testsupport::ScopedVariable empty(std::string(catalog::kGameFolderVariable), "");
    // A backslash separates folders as a slash does, and the last separator stays on the result.
    EXPECT_EQ(catalog::GameFolderWaysOf({}, "C:\\G\\inveditor.exe", {}).variable, std::nullopt);
    EXPECT_EQ(catalog::GameFolderWaysOf({}, "C:\\G\\inveditor.exe", {}).programFolder, "C:\\G\\");
}

}  // namespace
