#include <gtest/gtest.h>

#include <filesystem>

#include "catalog/catalog.h"
#include "catalog/folder_locations.h"
#include "platform/native_file.h"
#include "support/error_message.h"
#include "support/fixture_game.h"
#include "support/system_texts.h"

namespace {

using catalog::EntryList;
using testsupport::FixtureContents;
using testsupport::TempDir;

// A Chinese system: the game under a folder with Chinese characters and
// spaces, a module whose name is Chinese, the save under the user's own
// folder. Every file of the catalog is found and read through those names.
FixtureContents ChineseGame() {
    FixtureContents contents;
    contents.folder = "游戏 目录/张三 的文档";
    contents.module = "模组 一";
    contents.saveName = "存档 1.sav";
    return contents;
}

TEST(UnicodeFolders, TheCatalogIsReadThroughChineseNames) {
    TempDir dir;
    const auto paths = testsupport::WriteFixtureGame(dir, ChineseGame());
    const catalog::Catalog c = catalog::LoadCatalog(paths.gameFolder, paths.savePath);
    EXPECT_EQ(c.moduleName, "模组 一");
    EXPECT_EQ(c.userFolder, paths.userFolder);
    EXPECT_EQ(c.languageCode, "cns");
    EXPECT_EQ(c.items, (EntryList{"itm_no_item 无", "itm_axe 斧", "itm_bow 弓", "itm_sword 剑",
                                  "itm_shield 盾"}));
    EXPECT_EQ(c.modifiers, (EntryList{"imod_plain 普通", "imod_sharp 锋利", "imod_rusty 生锈"}));
    EXPECT_EQ(c.itemTablePath, paths.itemTable);
    EXPECT_EQ(c.modifierTablePath, paths.modifierTable);
}

// A language setting written in the system's own code page (GBK "中文") is
// not UTF-8; the folder it names does not exist, so the fallback is read.
TEST(UnicodeFolders, ALanguageCodeThatIsNotUtf8FallsBack) {
    TempDir dir;
    const auto paths = testsupport::WriteFixtureGame(dir, ChineseGame());
    dir.Write("游戏 目录/张三 的文档/user/Tessilune/language.txt", "\xD6\xD0\xCE\xC4\r\n");
    const catalog::Catalog c = catalog::LoadCatalog(paths.gameFolder, paths.savePath);
    EXPECT_EQ(c.languageCode, "\xD6\xD0\xCE\xC4");
    EXPECT_EQ(c.itemTablePath, paths.itemTable);
    EXPECT_EQ(c.items[1], "itm_axe 斧");
}

TEST(UnicodeFolders, FailuresNameTheFileAsTheUserKnowsIt) {
    TempDir dir;
    const auto paths = testsupport::WriteFixtureGame(dir, ChineseGame());
    const std::string items = dir / "游戏 目录/张三 的文档/game/Modules/模组 一/item_kinds1.txt";
    std::filesystem::remove(platform::FsPath(items));
    EXPECT_EQ(
        testsupport::MessageOf([&] { catalog::LoadCatalog(paths.gameFolder, paths.savePath); }),
        "Cannot open file \"" + items + "\". " + testsupport::MissingFileText());
    std::filesystem::remove(platform::FsPath(paths.userFolder + "Tessilune/language.txt"));
    EXPECT_EQ(testsupport::MessageOf(
                  [&] { catalog::ReadFirstLine(catalog::LanguageSettingPath(paths.userFolder)); }),
              "File not found");
}

}  // namespace
