/*
 * Builds a small game on disk for tests: item and modifier lists, optional language tables, the
 * language setting and one save. WriteFixtureGame turns a FixtureContents into files under a
 * TempDir and returns their paths. It takes the save's bytes from MakeSave, which lays out 96 slot
 * records at a fixed distance before an anchor.
 */
#include "support/fixture_game.h"

namespace testsupport {

std::vector<std::uint8_t> MakeSave(const std::vector<std::array<std::uint8_t, 8>>& records,
                                   std::size_t size, std::size_t anchor) {
    constexpr std::uint8_t kAnchorBytes[3] = {0xAB, 0xCD, 0xEF};
    std::vector<std::uint8_t> bytes(size);
    // Filler that never holds the anchor's first byte.
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>((i * 7 + 3) % 0xA0);
    // The records take 96 * 8 = 768 bytes from here, so an anchor at 2000 puts them at 1144 to
    // 1911. The anchor must be at least 856, or this unsigned subtraction wraps round.
    const std::size_t start = anchor - 856;
    for (std::size_t r = 0; r < 96; ++r) {
        // Slots past the given records keep this pattern, which a session reads as item 0; given
        // records beyond the 96th are ignored.
        std::array<std::uint8_t, 8> record = {255, 255, 255, 255, 0, 0, 0, 0};
        if (r < records.size()) record = records[r];
        for (std::size_t b = 0; b < 8; ++b) bytes[start + 8 * r + b] = record[b];
    }
    for (std::size_t at : {anchor, size - 24}) {
        for (std::size_t k = 0; k < 3; ++k) bytes[at + k] = kAnchorBytes[k];
    }
    return bytes;
}

FixturePaths WriteFixtureGame(const TempDir& dir, const FixtureContents& contents) {
    // A folder name lets several games share one TempDir without overwriting each other's files.
    const std::string root = contents.folder.empty() ? std::string() : contents.folder + "/";
    FixturePaths paths;
    paths.gameFolder = dir / (root + "game/");
    paths.userFolder = dir / (root + "user/");
    const std::string module = root + "game/Modules/" + contents.module + "/";

    std::string itemDefinitions =
        "itemsfile version 3\r\n" + std::to_string(contents.items.size()) + "\r\n";
    for (const auto& item : contents.items) {
        itemDefinitions += " " + item.identifier + " " + item.identifier + "_name 0 0\r\n";
        itemDefinitions += " 0 0 0 0 0\r\n";
    }
    dir.Write(module + "item_kinds1.txt", itemDefinitions);

    std::string modifierDefinitions;
    for (const auto& modifier : contents.modifiers) {
        modifierDefinitions += modifier.identifier + " " + modifier.identifier + "_name 1.0\r\n";
    }
    dir.Write(root + "game/Data/item_modifiers.txt", modifierDefinitions);

    const std::string bom = "\xEF\xBB\xBF";
    std::string itemTable = bom;
    for (const auto& item : contents.items) {
        // An unnamed item gets neither its own line nor its _pl line, though it still counts in
        // the definitions above.
        if (item.name.empty()) continue;
        itemTable += item.identifier + "|" + item.name + "\r\n";
        itemTable += item.identifier + "_pl|" + item.name + "们\r\n";
    }
    std::string modifierTable = bom;
    for (const auto& modifier : contents.modifiers) {
        if (!modifier.name.empty())
            modifierTable += modifier.identifier + "|" + modifier.name + "\r\n";
    }
    const std::string languages = module + "languages/" + contents.languageCode + "/";
    // The path is set only when the table is written.
    if (contents.writeItemTable)
        paths.itemTable = dir.Write(languages + "item_kinds.csv", itemTable);
    if (contents.writeModifierTable) {
        paths.modifierTable = dir.Write(languages + "item_modifiers.csv", modifierTable);
    }

    dir.Write(root + "user/Tessilune/language.txt", contents.languageCode + "\r\n");
    paths.savePath = dir.Write(root + "user/Saves/" + contents.module + "/" + contents.saveName,
                               MakeSave(contents.records));
    return paths;
}

}  // namespace testsupport
