// The small game that the damaged-input tests spoil one file at a time, and
// what the core makes of it, shared by the tests of odd and of large inputs.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/catalog.h"
#include "platform/error.h"
#include "savefile/slot_records.h"
#include "session/save_session.h"
#include "support/fixture_game.h"

namespace damaged {

using catalog::EntryList;
using testsupport::FixturePaths;
using testsupport::TempDir;

// What the core makes of a save, loaded as the window loads it.
struct CoreLoad {
    std::string failure;  // empty when the load succeeded
    savefile::SlotNumbers slot1;
    catalog::Catalog catalog;
};

inline CoreLoad LoadWithTheCore(const FixturePaths& paths) {
    CoreLoad load;
    try {
        const session::SaveSession s = session::SaveSession::Open(paths.gameFolder, paths.savePath,
                                                                  session::MissingSave::NoBlock);
        load.slot1 = {s.Slot(1).item, s.Slot(1).modifier};
        load.catalog = s.Catalog();
    } catch (const platform::Error& e) {
        load.failure = e.Message();
    }
    return load;
}

inline const EntryList kNamedItems = {"itm_no_item 无", "itm_axe 斧", "itm_bow 弓", "itm_sword 剑",
                                      "itm_shield 盾"};
// Where no table names them, the items bear their definitions' names.
inline const EntryList kItemsNamedByDefinitions = {
    "itm_no_item itm no item name", "itm_axe itm axe name", "itm_bow itm bow name",
    "itm_sword itm sword name", "itm_shield itm shield name"};
inline const EntryList kNamedModifiers = {"imod_plain 普通", "imod_sharp 锋利", "imod_rusty 生锈"};

// The game of a case, where the damage is done.
struct Game {
    TempDir dir;
    FixturePaths paths;
    char sep = '/';

    explicit Game(const testsupport::FixtureContents& contents = {})
        : paths(testsupport::WriteFixtureGame(dir, contents)), sep(paths.gameFolder.back()) {}

    std::string ModulePath(std::string_view rest) const {
        std::string path = paths.gameFolder + "Modules" + sep + "Demo" + sep;
        for (char c : rest) path += c == '/' ? sep : c;
        return path;
    }
    std::string ItemDefinitions() const { return ModulePath("item_kinds1.txt"); }
    std::string ModifierDefinitions() const {
        return paths.gameFolder + "Data" + sep + "item_modifiers.txt";
    }
    std::string LanguageFile() const {
        return paths.userFolder + "Tessilune" + sep + "language.txt";
    }
    std::string CnsItemTable() const { return ModulePath("languages/cns/item_kinds.csv"); }

    void Put(const std::string& path, std::string_view bytes) const {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr) << path;
        ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), f), bytes.size());
        std::fclose(f);
    }
    void PutFolder(const std::string& path) const {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    void PutSave(const std::vector<std::uint8_t>& bytes) const {
        Put(paths.savePath, std::string(bytes.begin(), bytes.end()));
    }
};

}  // namespace damaged
