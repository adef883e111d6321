/*
 * Checks the path arithmetic that leads from a save file and a program path to the game's data
 * files, and the reading of a file's first line. The path functions are compared as plain strings,
 * so Windows and Unix forms are both tested on either system. Only the ReadFirstLine tests touch
 * the disk, in a temporary directory.
 */
#include "catalog/folder_locations.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/error_message.h"
#include "support/temp_dir.h"

namespace {

using namespace catalog;

TEST(FolderLocations, ModuleAndUserFolderOfSavePaths) {
    struct Case {
        const char* save;
        const char* module;
        const char* user;
    };
    // The module is the folder that holds the save, and the user folder lies two levels above
    // that: /home/u/Docs/Saves/M1/s1.sav loses the file, M1 and Saves, leaving /home/u/Docs/. A
    // path too short for this stops at its first separator, as C:\f.sav does at C:\.
    const Case cases[] = {
        {"C:\\D\\S\\N\\f.sav", "N", "C:\\D\\"},
        {"C:\\A\\B\\C\\D\\E\\f.sav", "E", "C:\\A\\B\\C\\"},
        {"C:\\S\\N\\f.sav", "N", "C:\\"},
        {"C:\\N\\f.sav", "N", "C:\\"},
        {"C:\\f.sav", "", "C:\\"},
        {"\\\\srv\\share\\N\\f.sav", "N", "\\\\srv\\"},
        {"S\\N\\f.sav", "N", "S\\"},
        {"N\\f.sav", "", "N\\"},
        {"f.sav", "", ""},
        {"", "", ""},
        {"/home/u/Docs/Saves/M1/s1.sav", "M1", "/home/u/Docs/"},
        {"/s.sav", "", "/"},
        {"C:\\U\\Docs/Saves\\M1/s1.sav", "M1", "C:\\U\\Docs/"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ModuleNameOf(c.save), c.module) << c.save;
        EXPECT_EQ(UserFolderOf(c.save), c.user) << c.save;
    }
}

TEST(FolderLocations, DataPathsUseTheSeparatorOfTheirFolder) {
    const std::string save = "C:\\U\\Docs\\Saves\\M1\\s1.sav";
    const std::string game = GameFolderOf("C:\\G\\x.exe");
    EXPECT_EQ(game, "C:\\G\\");
    EXPECT_EQ(ItemDefinitionsPath(game, ModuleNameOf(save)), "C:\\G\\Modules\\M1\\item_kinds1.txt");
    EXPECT_EQ(ModifierDefinitionsPath(game), "C:\\G\\Data\\item_modifiers.txt");
    // The user folder already ends in a separator and the setting's path adds another, so the
    // doubled one is expected.
    EXPECT_EQ(LanguageSettingPath(UserFolderOf(save)), "C:\\U\\Docs\\\\Tessilune\\language.txt");
    EXPECT_EQ(ItemNamesPath(game, "M1", "en"), "C:\\G\\Modules\\M1\\languages\\en\\item_kinds.csv");
    // An empty language code leaves an empty path component, not a shortened path.
    EXPECT_EQ(ModifierNamesPath(game, "M1", ""),
              "C:\\G\\Modules\\M1\\languages\\\\item_modifiers.csv");

    EXPECT_EQ(GameFolderOf("/g/inveditor"), "/g/");
    EXPECT_EQ(ItemDefinitionsPath("/g/", "M1"), "/g/Modules/M1/item_kinds1.txt");
    EXPECT_EQ(LanguageSettingPath("/u/"), "/u//Tessilune/language.txt");
}

TEST(ReadFirstLine, StopsAtTheFirstLineEndAndKeepsTheBytes) {
    testsupport::TempDir dir;
    struct Case {
        const char* name;
        std::string content;
        std::string line;
    };
    // The line ends at the first LF. Carriage returns before it are dropped wherever they stand,
    // so "\r\r\n" gives an empty line, while blanks, tabs and a byte order mark stay.
    const Case cases[] = {
        {"crlf", "en\r\nrest", "en"},
        {"no line end", "en", "en"},
        {"lf", "en\nrest", "en"},
        {"cr cr lf", "\r\r\nen", ""},
        {"lone cr dropped", "e\rn\r\n", "en"},
        {"ctrl-z", "en\x1A\r\n", "en"},
        {"empty", "", ""},
        {"blanks and bom kept", "\xEF\xBB\xBF en\t\r\n", "\xEF\xBB\xBF en\t"},
        {"long line", std::string(10000, 'x') + "\r\n", std::string(10000, 'x')},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReadFirstLine(dir.Write(c.name, c.content)), c.line) << c.name;
    }
}

TEST(ReadFirstLine, FailsWithTheMessageOfTheError) {
    testsupport::TempDir dir;
    struct Case {
        std::string path;
        const char* message;
    };
    // Three different failures: the file is missing, its folder is missing, or the path is itself
    // a folder.
    const Case cases[] = {
        {dir / "missing.txt", "File not found"},
        {dir / "no/such/folder/language.txt", "Invalid filename"},
        {dir.Path(), "File access denied"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(testsupport::MessageOf([&] { ReadFirstLine(c.path); }), c.message) << c.path;
    }
}

}  // namespace
