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
    EXPECT_EQ(c.itemTablePath, paths.itemTable);
    EXPECT_EQ(c.modifierTablePath, paths.modifierTable);
}

TEST(LoadCatalog, FallsBackToTheCnsTablesAndLoadsWithoutAny) {
    TempDir dir;
    auto paths = testsupport::WriteFixtureGame(dir);
    for (const char* code : {"en", "../../../user", ""}) {
        dir.Write("user/Tessilune/language.txt", code);
        const auto c = catalog::LoadCatalog(paths.gameFolder, paths.savePath);
        EXPECT_EQ(c.languageCode, code);
        EXPECT_EQ(c.itemTablePath, paths.itemTable) << code;
        EXPECT_EQ(c.items[1], "itm_axe 斧");
    }

    TempDir bare;
    FixtureContents contents;
    contents.writeItemTable = contents.writeModifierTable = false;
    paths = testsupport::WriteFixtureGame(bare, contents);
    const auto c = catalog::LoadCatalog(paths.gameFolder, paths.savePath);
    EXPECT_EQ(c.itemTablePath, std::nullopt);
    EXPECT_EQ(c.modifierTablePath, std::nullopt);
    EXPECT_EQ(c.items[1], "itm_axe ");
    EXPECT_EQ(c.modifiers[2], "imod_rusty ");
}

TEST(LoadCatalog, ReadsTheFactsBesideTheEntriesAndLoadsWithoutThem) {
    TempDir dir;
    const auto paths = testsupport::WriteFixtureGame(dir);
    catalog::Catalog c = catalog::LoadCatalog(paths.gameFolder, paths.savePath);
    // The fixture's short lines give no facts: every modifier is allowed.
    ASSERT_EQ(c.itemFacts.size(), c.items.size());
    ASSERT_EQ(c.modifierFacts.size(), c.modifiers.size());
    EXPECT_FALSE(c.itemFacts[1]);
    EXPECT_FALSE(c.modifierFacts[1]);
    EXPECT_TRUE(catalog::ItemGetsModifier(c, 1, 2));

    dir.Write("game/Modules/Demo/item_kinds1.txt",
              "itemsfile version 3\r\n3\r\n"
              " itm_no_item N N 1 m 0 0 0 0 0 0.0 0 0 0 0 0 0 0 0 0 0 0 0\r\n 0\r\n\r\n"
              " itm_axe Axe Axes 1 axe 0 2 0 120 4 1.5 100 0 0 0 9 0 99 0 95 0 277 28\r\n"
              " itm_bow Bow Bows 1 bow 0 8 0 90\r\n");
    dir.Write("game/Data/item_modifiers.txt",
              "imod_plain Plain 1.000000 1.000000\r\nimod_sharp Sharp_%s 1.9 0.5\r\n"
              "imod_rusty Rusty_%s\r\n");
    c = catalog::LoadCatalog(paths.gameFolder, paths.savePath);
    EXPECT_EQ(c.items, (EntryList{"itm_no_item 无", "itm_axe 斧", "itm_bow 弓"}));
    ASSERT_TRUE(catalog::FactsOfItem(c, 1));
    EXPECT_EQ(catalog::FactsOfItem(c, 1)->price, 120);
    EXPECT_FALSE(catalog::FactsOfItem(c, 2));
    EXPECT_FALSE(catalog::FactsOfItem(c, 3));
    EXPECT_EQ(catalog::FactsOfModifier(c, 1), (catalog::ModifierFacts{1.9, 0.5}));
    EXPECT_FALSE(catalog::FactsOfModifier(c, 2));
    const struct {
        std::int64_t item, modifier;
        bool gets;
    } cases[] = {{1, 0, true},  {1, 2, true}, {1, 1, false},
                 {0, 1, false}, {2, 1, true},    // no facts
                 {3, 1, true},  {-1, 1, true}};  // beyond the list
    for (const auto& k : cases) {
        EXPECT_EQ(catalog::ItemGetsModifier(c, k.item, k.modifier), k.gets)
            << k.item << " " << k.modifier;
    }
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
