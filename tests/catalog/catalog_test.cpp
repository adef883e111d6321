#include "catalog/catalog.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/native_file.h"
#include "support/error_message.h"
#include "support/fixture_game.h"
#include "support/system_texts.h"

namespace {

using catalog::EntryList;
using testsupport::FixtureContents;
using testsupport::TempDir;

std::string FailureOf(const testsupport::FixturePaths& paths) {
    return testsupport::MessageOf([&] { catalog::LoadCatalog(paths.gameFolder, paths.savePath); });
}

TEST(LoadCatalog, JoinsTheNamesOfTheGamesLanguage) {
    TempDir dir;
    const auto paths = testsupport::WriteFixtureGame(dir);
    const catalog::Catalog c = catalog::LoadCatalog(paths.gameFolder, paths.savePath);
    EXPECT_EQ(c.moduleName, "Demo");
    EXPECT_EQ(c.languageCode, "cns");
    EXPECT_EQ(c.items, (EntryList{"itm_no_item 无", "itm_axe 斧", "itm_bow 弓", "itm_sword 剑",
                                  "itm_shield 盾"}));
    EXPECT_EQ(c.modifiers, (EntryList{"imod_plain 普通", "imod_sharp 锋利", "imod_rusty 生锈"}));
    EXPECT_EQ(c.itemTable, paths.itemTable);
    EXPECT_EQ(c.modifierTable, paths.modifierTable);
}

TEST(LoadCatalog, FallsBackToTheCnsTablesAndLoadsWithoutAny) {
    TempDir dir;
    auto paths = testsupport::WriteFixtureGame(dir);
    for (const char* code : {"en", "../../../user", ""}) {
        dir.Write("user/Tessilune/language.txt", code);
        const auto c = catalog::LoadCatalog(paths.gameFolder, paths.savePath);
        EXPECT_EQ(c.languageCode, code);
        EXPECT_EQ(c.itemTable, paths.itemTable) << code;
        EXPECT_EQ(c.items[1], "itm_axe 斧");
    }

    TempDir bare;
    FixtureContents contents;
    contents.writeItemTable = contents.writeModifierTable = false;
    paths = testsupport::WriteFixtureGame(bare, contents);
    const auto c = catalog::LoadCatalog(paths.gameFolder, paths.savePath);
    EXPECT_EQ(c.itemTable, std::nullopt);
    EXPECT_EQ(c.modifierTable, std::nullopt);
    EXPECT_EQ(c.items[1], "itm_axe ");
    EXPECT_EQ(c.modifiers[2], "imod_rusty ");
}

TEST(LoadCatalog, FailsWithTheMessageOfTheFileThatIsMissing) {
    TempDir dir;
    const auto paths = testsupport::WriteFixtureGame(dir);
    namespace fs = std::filesystem;

    fs::remove(platform::FsPath(dir / "user/Tessilune/language.txt"));
    EXPECT_EQ(FailureOf(paths), "File not found");
    fs::remove_all(platform::FsPath(dir / "user/Tessilune"));
    EXPECT_EQ(FailureOf(paths), "Invalid filename");
    dir.Write("user/Tessilune/language.txt", "cns");

    const std::string modifiers = dir / "game/Data/item_modifiers.txt";
    fs::remove(platform::FsPath(modifiers));
    EXPECT_EQ(FailureOf(paths),
              "Cannot open file \"" + modifiers + "\". " + testsupport::MissingFileText());

    const std::string items = dir / "game/Modules/Demo/item_kinds1.txt";
    fs::remove(platform::FsPath(items));
    EXPECT_EQ(FailureOf(paths),
              "Cannot open file \"" + items + "\". " + testsupport::MissingFileText());
}

}  // namespace
