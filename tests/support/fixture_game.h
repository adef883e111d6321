#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "support/temp_dir.h"

namespace testsupport {

// The bytes of a save whose slot block follows the anchor rule: `size` bytes
// of filler, the 96 records at anchor - 856, and the anchor's three bytes at
// `anchor` and at size - 24 only. `records` may hold fewer than 96 records;
// the rest are empty (255 255 255 255 0 0 0 0).
std::vector<std::uint8_t> MakeSave(const std::vector<std::array<std::uint8_t, 8>>& records,
                                   std::size_t size = 4096, std::size_t anchor = 2000);

struct NamedEntry {
    std::string identifier;  // "itm_axe"
    std::string name;        // "斧"; empty: no line in the name table
};

// A small game: what a fixture folder holds.
struct FixtureContents {
    std::string folder;  // sub-folder of the TempDir that holds it all; empty: none
    std::string module = "Demo";
    std::string saveName = "slot1.sav";
    std::string languageCode = "cns";
    std::vector<NamedEntry> items = {{"itm_no_item", "无"},
                                     {"itm_axe", "斧"},
                                     {"itm_bow", "弓"},
                                     {"itm_sword", "剑"},
                                     {"itm_shield", "盾"}};
    std::vector<NamedEntry> modifiers = {
        {"imod_plain", "普通"}, {"imod_sharp", "锋利"}, {"imod_rusty", "生锈"}};
    std::vector<std::array<std::uint8_t, 8>> records = {{1, 0, 0, 0, 0, 0, 0, 1},
                                                        {2, 0, 0, 0, 0, 0, 0, 2}};
    bool writeItemTable = true;
    bool writeModifierTable = true;
};

struct FixturePaths {
    std::string gameFolder;  // ends with the separator
    std::string savePath;    // <user>/Saves/<module>/<saveName>
    std::string userFolder;  // ends with the separator
    std::string itemTable;
    std::string modifierTable;
};

// Writes a game folder, a user folder with the language setting, and a save.
// The item table holds a singular and a plural line per item, with a BOM and
// CR LF line ends, as the game ships them.
FixturePaths WriteFixtureGame(const TempDir& dir, const FixtureContents& contents = {});

}  // namespace testsupport
