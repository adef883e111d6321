/*
 * Loads whole catalogs from small games written into temporary folders and checks the names, facts
 * and table paths that come back, or the message of a load that fails. A test writes a fixture
 * game, then adds, rewrites, removes or renames files and loads again, so the order of file
 * changes and loads is part of what it checks. Entries are checked by position, because the facts
 * of an item or modifier stand at the same index as its entry. Each test works in a folder of its
 * own and needs nothing from the others.
 */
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

// Throws the loaded catalog away and keeps only the message. Each call loads again from disk, so a
// test can remove one more file between two calls and compare the messages.
std::string FailureOf(const testsupport::FixturePaths& paths) {
    return testsupport::MessageOf([&] { catalog::LoadCatalog(paths.gameFolder, paths.savePath); });
}

// An entry is the identifier, one space and the name, so a whole entry can be compared as one
// string.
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

// The code in the language setting and the tables used are separate results: languageCode stays as
// it was read, even where the names come from the cns tables.
TEST(LoadCatalog, FallsBackToTheCnsTablesAndLoadsWithoutAny) {
    TempDir dir;
    auto paths = testsupport::WriteFixtureGame(dir);
    // None of these codes has tables in the fixture. The second would climb out of the languages
    // folder if used as a path, and the empty one names no folder; all three must end at the same
    // item table.
    for (const char* code : {"en", "../../../user", ""}) {
        dir.Write("user/Tessilune/language.txt", code);
        const auto c = catalog::LoadCatalog(paths.gameFolder, paths.savePath);
        EXPECT_EQ(c.languageCode, code);
        EXPECT_EQ(c.itemTablePath, paths.itemTable) << code;
        EXPECT_EQ(c.items[1], "itm_axe 斧");
    }

    TempDir bare;
    FixtureContents contents;
    // With no table written at all, both paths stay empty and the names come from the definitions,
    // their underscores turned into spaces.
    contents.writeItemTable = contents.writeModifierTable = false;
    paths = testsupport::WriteFixtureGame(bare, contents);
    const auto c = catalog::LoadCatalog(paths.gameFolder, paths.savePath);
    EXPECT_EQ(c.itemTablePath, std::nullopt);
    EXPECT_EQ(c.modifierTablePath, std::nullopt);
    EXPECT_EQ(c.items[1], "itm_axe itm axe name");
    EXPECT_EQ(c.modifiers[2], "imod_rusty imod rusty name");
}

// Real modules without a table, or with one that names only some items: the
// names the definitions give, "{!}" left out, lines ending in CR CR LF, an
// identifier defined twice, and a table's name where it has one.
TEST(LoadCatalog, NamesWhatNoTableNamesFromItsDefinition) {
    TempDir dir;
    FixtureContents contents;
    contents.writeItemTable = contents.writeModifierTable = false;
    const auto paths = testsupport::WriteFixtureGame(dir, contents);
    // The second line says 5, yet eight item lines follow and eight entries are expected: the
    // count does not limit the list.
    dir.Write(
        "game/Modules/Demo/item_kinds1.txt",
        "itemsfile version 3\r\r\n5\r\r\n"
        " itm_no_item Nothing Nothing 1 m 0 0 0 0 0 0.0 0 0 0 0 0 0 0 0 0 0 0 0\r\r\n 0\r\r\n\r\r\n"
        " itm_sombrero_b_1_4 Large_Sombrero Large_Sombreros 1 s 0 0 0 0 0 0.0\r\r\n"
        " itm_tutorial_spear {!}Spear Spear 1 spear 0 0 0 0 0 0.0\r\r\n"
        " itm_bare\r\r\n"
        " itm_twice Übungsaxt Übungsäxte\r\r\n"
        " itm_twice Second_Axe Second_Axes\r\r\n"
        " itm_bad_bytes Na\xFFme x\r\r\n"
        " itm_no_name {!} x\r\r\n");
    // Only the underscore is replaced; the %s stays in the name as it stands.
    dir.Write("game/Data/item_modifiers.txt",
              "imod_plain Plain 1.000000 1.000000\r\r\nimod_cracked Cracked_%s 0.5 0.8\r\r\n");

    catalog::Catalog c = catalog::LoadCatalog(paths.gameFolder, paths.savePath);
    // Entries keep the order of the definitions, and the one-word line still takes position 3, so
    // later positions do not shift. The byte FF, which is not valid UTF-8, becomes a question
    // mark, and a name of "{!}" alone leaves the identifier with its space.
    const EntryList fromDefinitions = {
        "itm_no_item Nothing",      "itm_sombrero_b_1_4 Large Sombrero",
        "itm_tutorial_spear Spear", "",  // a line of one word is no entry
        "itm_twice Übungsaxt",      "itm_twice Second Axe",
        "itm_bad_bytes Na?me",      "itm_no_name "};
    EXPECT_EQ(c.items, fromDefinitions);
    EXPECT_EQ(c.modifiers, (EntryList{"imod_plain Plain", "imod_cracked Cracked %s"}));

    // The table starts with a byte order mark directly before itm_twice. If that were read as part
    // of the identifier, entries 4 and 5 would keep their definition names. The rows are also in
    // another order than the definitions, so the join must go by identifier and not by row.
    dir.Write(
        "game/Modules/Demo/languages/cns/item_kinds.csv",
        "\xEF\xBB\xBFitm_twice|练习斧\r\nitm_tutorial_spear|\r\nitm_sombrero_b_1_4|大草帽\r\n");
    c = catalog::LoadCatalog(paths.gameFolder, paths.savePath);
    EXPECT_EQ(c.items[1], "itm_sombrero_b_1_4 大草帽");
    EXPECT_EQ(c.items[2], "itm_tutorial_spear Spear");  // an empty name names nothing
    EXPECT_EQ(c.items[4], "itm_twice 练习斧");
    EXPECT_EQ(c.items[5], "itm_twice 练习斧");
    // An item that the table does not list keeps the name of its definition, even though a table
    // was found.
    EXPECT_EQ(c.items[0], "itm_no_item Nothing");
}

TEST(LoadCatalog, ReadsTheFactsBesideTheEntriesAndLoadsWithoutThem) {
    TempDir dir;
    const auto paths = testsupport::WriteFixtureGame(dir);
    catalog::Catalog c = catalog::LoadCatalog(paths.gameFolder, paths.savePath);
    // The fixture's short lines give no facts: every modifier is allowed.
    ASSERT_EQ(c.itemFacts.size(), c.items.size());
    // The fact lists are as long as the entry lists even when no line gives facts, which makes
    // indexing them with an entry's position valid.
    ASSERT_EQ(c.modifierFacts.size(), c.modifiers.size());
    EXPECT_FALSE(c.itemFacts[1]);
    EXPECT_FALSE(c.modifierFacts[1]);
    EXPECT_TRUE(catalog::ItemGetsModifier(c, 1, 2));

    // The axe's modifier bits are 4, so only bit 2 is set. The bow's line stops after its price
    // and therefore gives no facts.
    dir.Write("game/Modules/Demo/item_kinds1.txt",
              "itemsfile version 3\r\n3\r\n"
              " itm_no_item N N 1 m 0 0 0 0 0 0.0 0 0 0 0 0 0 0 0 0 0 0 0\r\n 0\r\n\r\n"
              " itm_axe Axe Axes 1 axe 0 2 0 120 4 1.5 100 0 0 0 9 0 99 0 95 0 277 28\r\n"
              " itm_bow Bow Bows 1 bow 0 8 0 90\r\n");
    // The last line has no numbers: imod_rusty keeps its place in the list but gets no facts.
    dir.Write("game/Data/item_modifiers.txt",
              "imod_plain Plain 1.000000 1.000000\r\nimod_sharp Sharp_%s 1.9 0.5\r\n"
              "imod_rusty Rusty_%s\r\n");
    c = catalog::LoadCatalog(paths.gameFolder, paths.savePath);
    EXPECT_EQ(c.items, (EntryList{"itm_no_item 无", "itm_axe 斧", "itm_bow 弓"}));
    ASSERT_TRUE(catalog::FactsOfItem(c, 1));
    EXPECT_EQ(catalog::FactsOfItem(c, 1)->price, 120);
    EXPECT_FALSE(catalog::FactsOfItem(c, 2));
    // The list holds positions 0 to 2, so 3 is the first one beyond it and answers with no facts
    // instead of failing.
    EXPECT_FALSE(catalog::FactsOfItem(c, 3));
    EXPECT_EQ(catalog::FactsOfModifier(c, 1), (catalog::ModifierFacts{1.9, 0.5}));
    EXPECT_FALSE(catalog::FactsOfModifier(c, 2));
    const struct {
        std::int64_t item, modifier;
        bool gets;
    } cases[] = {{1, 0, true},  {1, 2, true}, {1, 1, false},
                 {0, 1, false}, {2, 1, true},    // no facts
                 {3, 1, true},  {-1, 1, true}};  // beyond the list
    // With bits 4 the axe gets modifier 2 and not 1, yet it also gets modifier 0, whose bit is not
    // set. Positions are signed, so -1 can be asked for and counts as an item without facts, which
    // gets every modifier.
    for (const auto& k : cases) {
        EXPECT_EQ(catalog::ItemGetsModifier(c, k.item, k.modifier), k.gets)
            << k.item << " " << k.modifier;
    }
}

TEST(LoadCatalog, FailsWithTheMessageOfTheFileThatIsMissing) {
    TempDir dir;
    const auto paths = testsupport::WriteFixtureGame(dir);
    namespace fs = std::filesystem;

    // The language setting is named on the line after the runtime's message.
    const std::string setting = platform::FullPath(dir / "user/Tessilune/language.txt");
    // Removing only the file and removing its folder as well give different messages, so the file
    // has to go first and the folder second.
    fs::remove(platform::FsPath(setting));
    EXPECT_EQ(FailureOf(paths), "File not found\n" + setting);
    fs::remove_all(platform::FsPath(dir / "user/Tessilune"));
    EXPECT_EQ(FailureOf(paths), "Invalid filename\n" + setting);
    // The setting is written back so that the next loads get past it and fail at the definition
    // files.
    dir.Write("user/Tessilune/language.txt", "cns");

    const std::string modifiers = dir / "game/Data/item_modifiers.txt";
    fs::remove(platform::FsPath(modifiers));
    EXPECT_EQ(FailureOf(paths),
              "Cannot open file \"" + modifiers + "\". " + testsupport::MissingFileText());

    const std::string items = dir / "game/Modules/Demo/item_kinds1.txt";
    // The modifier file is still missing here, but the message names the item file: the items are
    // opened first.
    fs::remove(platform::FsPath(items));
    EXPECT_EQ(FailureOf(paths),
              "Cannot open file \"" + items + "\". " + testsupport::MissingFileText());
}

}  // namespace

namespace fs = std::filesystem;

// Without the game's language setting a load may go on with the cns tables,
// where the module has one, and says that it did.
TEST(LoadCatalog, WithoutTheLanguageSettingMayGoOnWithTheCnsTables) {
    TempDir dir;
    FixtureContents contents;
    // Puts the fixture's tables under "en", so that the cns folder has none until the test writes
    // one.
    contents.languageCode = "en";
    const auto paths = testsupport::WriteFixtureGame(dir, contents);
    const std::string setting = platform::FullPath(dir / "user/Tessilune/language.txt");
    fs::remove_all(platform::FsPath(dir / "user/Tessilune"));
    constexpr auto kGoOn = catalog::MissingLanguageSetting::UseFallbackTables;

    // The fixture's tables are under "en": no cns table, so it fails all the same.
    try {
        catalog::LoadCatalog(paths.gameFolder, paths.savePath, kGoOn);
        // Without this line a load that did not throw would pass the test unnoticed.
        ADD_FAILURE() << "loaded without a language and without cns tables";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.GetKind(), platform::Error::Kind::NoLanguageSetting);
        // The error carries the runtime's message and the path as two values; the two are joined
        // by a line break only in the message text.
        EXPECT_EQ(e.Values(), (std::vector<std::string>{"Invalid filename", setting}));
    }

    // One table is enough to go on: no modifier table is written under cns, and the load still
    // succeeds.
    dir.Write("game/Modules/Demo/languages/cns/item_kinds.csv", "itm_axe|斧\r\n");
    const catalog::Catalog c = catalog::LoadCatalog(paths.gameFolder, paths.savePath, kGoOn);
    EXPECT_EQ(c.languageCode, "cns");
    // The path is kept in the catalog, which is how a caller learns that the language was assumed
    // and not read.
    EXPECT_EQ(c.missingLanguageSetting, setting);
    EXPECT_EQ(c.items[1], "itm_axe 斧");
    // The window's load stops as before.
    EXPECT_EQ(
        testsupport::MessageOf([&] { catalog::LoadCatalog(paths.gameFolder, paths.savePath); }),
        "Invalid filename\n" + setting);
}

// Renames the last part of a fixture's path.
void Respell(const TempDir& dir, const std::string& relative, const std::string& newName) {
    const fs::path from = platform::FsPath(dir / relative);
    // Only the last part changes, so the path passed in must still be right in its folders when
    // this runs.
    fs::rename(from, from.parent_path() / platform::FsPath(newName));
}

// A game unpacked on Linux as an archive made on Windows spells it: every
// folder and file of the catalog in another case than the game asks for.
TEST(LoadCatalog, FindsItsFilesInAnyCase) {
    TempDir dir;
    FixtureContents contents;
    contents.languageCode = "cns";
    const auto paths = testsupport::WriteFixtureGame(dir, contents);
    // The order runs from the files up to their folders. Were game/Modules renamed first, the
    // later calls would not find their paths on a system where case matters.
    Respell(dir, "game/Modules/Demo/languages/cns/item_kinds.csv", "Item_Kinds.CSV");
    Respell(dir, "game/Modules/Demo/languages/cns/item_modifiers.csv", "ITEM_MODIFIERS.csv");
    Respell(dir, "game/Modules/Demo/languages/cns", "CNS");
    Respell(dir, "game/Modules/Demo/languages", "Languages");
    Respell(dir, "game/Modules/Demo/item_kinds1.txt", "Item_Kinds1.txt");
    Respell(dir, "game/Modules/Demo", "demo");
    Respell(dir, "game/Modules", "modules");
    Respell(dir, "game/Data/item_modifiers.txt", "Item_Modifiers.txt");
    Respell(dir, "game/Data", "data");
    Respell(dir, "user/Tessilune/language.txt", "Language.TXT");
    Respell(dir, "user/Tessilune", "tessilune");

    catalog::Catalog c = catalog::LoadCatalog(paths.gameFolder, paths.savePath);
    EXPECT_EQ(c.items[1], "itm_axe 斧");
    EXPECT_EQ(c.modifiers[1], "imod_sharp 锋利");
    ASSERT_TRUE(c.itemTablePath);
    // The path handed back must open as it is, so it has to carry the spelling found on disk and
    // not the one asked for.
    EXPECT_TRUE(platform::IsRegularFile(*c.itemTablePath));

#ifndef _WIN32
    // Two spellings of one folder, which only a system where case matters
    // holds: the exact one wins, else the first in byte order ("LANGUAGES"
    // before "Languages").
    dir.Write("game/modules/demo/LANGUAGES/cns/item_kinds.csv", "itm_axe|大斧\r\n");
    // In byte order "A" (41) comes before "a" (61), which puts LANGUAGES first. The folder is
    // chosen as a whole: the modifier table in Languages is not used to fill the gap.
    c = catalog::LoadCatalog(paths.gameFolder, paths.savePath);
    EXPECT_EQ(c.items[1], "itm_axe 大斧");
    EXPECT_EQ(c.modifiers[1], "imod_sharp imod sharp name");  // that folder has no modifier table
    // Now a folder spelled exactly "languages" exists, and it wins although LANGUAGES still comes
    // earlier in byte order.
    dir.Write("game/modules/demo/languages/cns/item_kinds.csv", "itm_axe|小斧\r\n");
    c = catalog::LoadCatalog(paths.gameFolder, paths.savePath);
    EXPECT_EQ(c.items[1], "itm_axe 小斧");
#endif
}
