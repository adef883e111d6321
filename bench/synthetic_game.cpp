/*
 * Builds a complete game folder and a save of a chosen size, so that the load can be run on files
 * whose contents are known. WriteSyntheticGame clears the old folders, then text builders make the
 * definition and name files, and SaveBytes makes the save. A single Random passes through all of
 * them, so the order of the calls and the number of draws in each decide what the later ones
 * produce. The save is made in layers: filler first, then the slot block, then the anchor in two
 * places, and the product's own search must find the first of them. FilesOfLoad afterwards names
 * the files through the catalog's path functions.
 */
#include "bench/synthetic_game.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "catalog/folder_locations.h"
#include "savefile/block_locator.h"

namespace bench {
namespace {

namespace fs = std::filesystem;

// The anchor's three bytes, and the filler's rate of partial matches.
constexpr std::array<std::uint8_t, 3> kAnchor = {0xA7, 0x3C, 0xE1};
// Steps are drawn as 1 + Below(2 * 4096), which averages about 4096.
constexpr std::uint64_t kMeanGapBetweenFirstBytes = 4096;
// Puts the anchor's first occurrence far enough before the end that a search from the front must
// cross nearly the whole save. SaveBytes caps it at a quarter of a small save.
constexpr std::int64_t kTailAfterAnchor = std::int64_t{96} * 1024;

// A fixed-seed generator, so that the same shape gives the same files.
class Random {
  public:
    // A state of zero would stay zero through every shift and xor, so a zero seed is replaced by
    // 1.
    explicit Random(std::uint64_t seed) : state_(seed ? seed : 1) {}
    std::uint64_t Next() {
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        return state_ * 2685821657736338717ull;
    }
    // n must not be zero, as it is the divisor.
    std::uint64_t Below(std::uint64_t n) { return Next() % n; }

  private:
    std::uint64_t state_;
};

void WriteFile(const fs::path& path, std::string_view bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing before the test flushes the buffer, so a disk that fills up at the last moment is
    // reported too.
    out.close();
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

// One Chinese character of the common block, as UTF-8.
void AppendHan(std::string& out, std::uint32_t index) {
    // The code stays within 0x4E00 to 0x9FA4, where UTF-8 takes exactly three bytes. Index 0 gives
    // 0x4E00, written as E4 B8 80.
    const std::uint32_t code = 0x4E00 + index % (0x9FA5 - 0x4E00);
    out.push_back(static_cast<char>(0xE0 | (code >> 12)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
}

std::string HanName(Random& random, int minLength, int maxLength) {
    std::string name;
    // Both limits are inclusive and count characters, so the text takes three times as many bytes.
    const int length = minLength + static_cast<int>(random.Below(maxLength - minLength + 1));
    for (int i = 0; i < length; ++i) AppendHan(name, static_cast<std::uint32_t>(random.Next()));
    return name;
}

constexpr std::array<std::string_view, 12> kKinds = {"sword",  "axe",    "bow",   "arrows",
                                                     "shield", "helmet", "boots", "gloves",
                                                     "spear",  "horse",  "bread", "cloth"};

std::string ItemIdentifier(std::int64_t n) {
    if (n == 0) return "itm_no_item";
    char text[64];
    // The number keeps identifiers distinct while kinds repeat every 12 items: 14 gives
    // itm_bow_00014. Passing data() to %s works because each kind views a whole literal with its
    // terminating NUL.
    std::snprintf(text, sizeof text, "itm_%s_%05lld", kKinds[n % kKinds.size()].data(),
                  static_cast<long long>(n));
    return text;
}

std::string ModifierIdentifier(std::int64_t n) {
    if (n == 0) return "imod_plain";
    char text[32];
    std::snprintf(text, sizeof text, "imod_q%03lld", static_cast<long long>(n));
    return text;
}

// The game's type of each kind, as the low 8 bits of the flags.
constexpr std::array<unsigned, 12> kKindTypes = {2, 3, 8, 5, 7, 12, 14, 15, 4, 1, 11, 13};

std::string ItemDefinitions(const GameShape& shape, Random& random) {
    // Neither header line starts with "itm", so a list that keeps only such lines gets no entry
    // from them.
    std::string out = "itemsfile version 3\r\n" + std::to_string(shape.items) + "\r\n";
    out.reserve(static_cast<std::size_t>(shape.items) * 240);
    // snprintf cuts a text that does not fit, which would lose the CR LF and merge two lines, so a
    // longer format needs a larger buffer.
    char line[768];
    const auto below = [&](std::uint64_t n) {
        return static_cast<unsigned long long>(random.Below(n));
    };
    for (std::int64_t n = 0; n < shape.items; ++n) {
        const std::string id = ItemIdentifier(n);
        // A view into id without its "itm_". It runs to the end of id, so data() is
        // NUL-terminated, and id must outlive it.
        const std::string_view name = std::string_view(id).substr(4);
        const std::size_t kind = static_cast<std::size_t>(n) % kKinds.size();
        // ammunition has its bag as a second mesh
        char meshes[192];
        if (kKinds[kind] == "arrows") {
            std::snprintf(meshes, sizeof meshes, "2  %s_mesh 0  %s_bag 3458764513820540928 ",
                          name.data(), name.data());
        } else {
            std::snprintf(meshes, sizeof meshes, "1 %s_mesh 0", name.data());
        }
        // flags: the type and other bits; modifier bits: any of the 64
        const unsigned long long flags = (below(1u << 20) << 8) | (n == 0 ? 0 : kKindTypes[kind]);
        const unsigned long long modifierBits = random.Next();
        std::snprintf(line, sizeof line,
                      " %s %s %s %s %llu %llu %llu %llu %.6f %llu %llu %llu %llu %llu %llu %llu "
                      "%llu %llu %llu %llu %llu\r\n",
                      id.c_str(), name.data(), name.data(), meshes, flags, below(1u << 16),
                      below(5000), modifierBits, static_cast<double>(below(20000)) / 1000.0,
                      below(100), below(60), below(60), below(60), below(20), below(500),
                      below(120), below(100), below(300), below(50), below(1u << 10),
                      below(1u << 10));
        out += line;
        out += " 0\r\n 0\r\n\r\n";
    }
    return out;
}

std::string ItemNames(const GameShape& shape, Random& random) {
    std::string out = "\xEF\xBB\xBF";
    out.reserve(static_cast<std::size_t>(shape.items) * 60);
    for (std::int64_t n = 0; n < shape.items; ++n) {
        const std::string id = ItemIdentifier(n);
        const std::string name = HanName(random, 2, 5);
        out += id + "|" + name + "\r\n";
        // No definition carries a "_pl" identifier, so half of the table's lines match no entry.
        // The singular line has to come first, because the literal item scan keeps the odd lines.
        out += id + "_pl|" + name + "\xE4\xBB\xAC\r\n";  // 们
    }
    return out;
}

std::string ModifierDefinitions(const GameShape& shape, Random& random) {
    std::string out;
    char line[128];
    for (std::int64_t n = 0; n < shape.modifiers; ++n) {
        const std::string id = ModifierIdentifier(n);
        // Skipping 5 characters drops "imod_". Both factors lie between 0.5 and 1.499.
        std::snprintf(line, sizeof line, "%s %s %.6f %.6f\r\n", id.c_str(), id.c_str() + 5,
                      0.5 + static_cast<double>(random.Below(1000)) / 1000.0,
                      0.5 + static_cast<double>(random.Below(1000)) / 1000.0);
        out += line;
    }
    return out;
}

std::string ModifierNames(const GameShape& shape, Random& random) {
    std::string out = "\xEF\xBB\xBF";
    for (std::int64_t n = 0; n < shape.modifiers; ++n) {
        out += ModifierIdentifier(n) + "|" + HanName(random, 1, 3) + "\xE7\x9A\x84\r\n";  // 的
    }
    return out;
}

// Filler that holds the anchor's first byte about once every few kilobytes,
// followed now and then by its second byte too, but never by all three.
void FillSave(std::vector<std::uint8_t>& save, Random& random) {
    for (std::size_t i = 0; i < save.size(); i += 8) {
        std::uint64_t word = random.Next();
        // Eight bytes come from each draw, lowest first; the second condition stops inside the
        // last word when the size is no multiple of 8.
        for (std::size_t k = 0; k < 8 && i + k < save.size(); ++k, word >>= 8) {
            auto b = static_cast<std::uint8_t>(word);
            // Turns 0xA7 into 0xF2, so the only first bytes in the filler are those placed by the
            // loop below.
            if (b == kAnchor[0]) b ^= 0x55;
            save[i + k] = b;
        }
    }
    for (std::size_t i = random.Below(2 * kMeanGapBetweenFirstBytes); i + 3 < save.size();
         i += 1 + random.Below(2 * kMeanGapBetweenFirstBytes)) {
        save[i] = kAnchor[0];
        if (random.Below(4) == 0) save[i + 1] = kAnchor[1];
        // Tests the bytes actually present, so a second byte that came by chance counts as well.
        // The third changes from 0xE1 to 0xEE, which breaks the match.
        if (save[i + 1] == kAnchor[1] && save[i + 2] == kAnchor[2]) save[i + 2] ^= 0x0F;
    }
}

// Changes 0xA7 to 0xA8 and passes other values through, so item 167 is stored as 168.
std::uint8_t AvoidAnchorByte(std::uint8_t b) { return b == kAnchor[0] ? b + 1 : b; }

void WriteSlotBlock(std::vector<std::uint8_t>& save, std::size_t start, const GameShape& shape,
                    Random& random) {
    for (std::size_t slot = 0; slot < 96; ++slot) {
        std::array<std::uint8_t, 8> record = {255, 255, 255, 255, 0, 0, 0, 0};
        // Every third slot keeps the empty record, which leaves 64 of the 96 filled.
        if (slot % 3 != 2) {
            // Draws from 1 up to the last item, so item 0 is never placed. The cap keeps the
            // number at 65278 or less, which fits the two bytes written below: 300 becomes 2C 01.
            const auto item = static_cast<std::uint32_t>(
                1 + random.Below(static_cast<std::uint64_t>(
                        std::min<std::int64_t>(shape.items, 65279) - 1)));
            record = {AvoidAnchorByte(static_cast<std::uint8_t>(item & 0xFF)),
                      AvoidAnchorByte(static_cast<std::uint8_t>(item >> 8)),
                      0,
                      0,
                      0,
                      0,
                      0,
                      AvoidAnchorByte(static_cast<std::uint8_t>(
                          random.Below(static_cast<std::uint64_t>(shape.modifiers))))};
        }
        std::memcpy(save.data() + start + 8 * slot, record.data(), record.size());
    }
}

std::vector<std::uint8_t> SaveBytes(const GameShape& shape, Random& random,
                                    std::int64_t& anchorOffset) {
    const std::int64_t size = shape.saveBytes;
    // For the smallest size, 4096, the tail is 1024 and the anchor lands at 3048, leaving ample
    // room for the block that starts 856 bytes before it.
    const std::int64_t tail = std::min<std::int64_t>(kTailAfterAnchor, size / 4);
    anchorOffset = size - 24 - tail;
    if (size < 4096 || anchorOffset < 856 + 8) {
        throw std::runtime_error("a save needs at least 4096 bytes");
    }
    std::vector<std::uint8_t> save(static_cast<std::size_t>(size));
    FillSave(save, random);
    // The block and the few bytes around the anchor's places hold no partial
    // match that could run into them.
    const auto block = static_cast<std::size_t>(anchorOffset - 856);
    // Must follow FillSave, which overwrites the whole buffer.
    WriteSlotBlock(save, block, shape, random);
    // The search takes its three bytes from 24 before the end, so they are planted there as well
    // as at the offset it should report.
    for (const std::int64_t at : {anchorOffset, size - 24}) {
        // Covers every start from which a three-byte match could overlap the planted one, and a
        // little beyond.
        for (std::int64_t k = -2; k < 5; ++k) {
            save[static_cast<std::size_t>(at + k)] =
                AvoidAnchorByte(save[static_cast<std::size_t>(at + k)]);
        }
        std::memcpy(save.data() + at, kAnchor.data(), kAnchor.size());
    }
    // An earlier chance match would make the load read its slots from the wrong place, so such a
    // save is refused here.
    if (savefile::FindAnchorIn(save) != anchorOffset) {
        throw std::runtime_error("the synthetic save's anchor is not where it was put");
    }
    return save;
}

std::string Folder(const fs::path& path) { return path.string() + "/"; }

}  // namespace

GamePaths WriteSyntheticGame(const std::string& rootText, const GameShape& shape) {
    // Two items are the least that leave one to draw besides item 0, and a slot holds its modifier
    // in a single byte, hence 256.
    if (shape.items < 2 || shape.modifiers < 1 || shape.modifiers > 256) {
        throw std::runtime_error("a game needs at least 2 items and 1 to 256 modifiers");
    }
    const fs::path root = fs::absolute(rootText);
    fs::remove_all(root / "game");
    fs::remove_all(root / "user");
    const fs::path module = root / "game" / "Modules" / shape.module;
    const fs::path languages = module / "languages" / shape.languageCode;

    // Only the item count enters the seed, and the item files are written first, so changing the
    // modifiers or the save size leaves them alike.
    Random random(0x5EED0000u + static_cast<std::uint64_t>(shape.items));
    WriteFile(module / "item_kinds1.txt", ItemDefinitions(shape, random));
    WriteFile(languages / "item_kinds.csv", ItemNames(shape, random));
    WriteFile(root / "game" / "Data" / "item_modifiers.txt", ModifierDefinitions(shape, random));
    WriteFile(languages / "item_modifiers.csv", ModifierNames(shape, random));
    WriteFile(root / "user" / "Tessilune" / "language.txt", shape.languageCode + "\r\n");

    GamePaths paths;
    // Also sets paths.anchorOffset, through the reference.
    const std::vector<std::uint8_t> save = SaveBytes(shape, random, paths.anchorOffset);
    const fs::path savePath = root / "user" / "Saves" / shape.module / "bench.sav";
    WriteFile(savePath, std::string_view(reinterpret_cast<const char*>(save.data()), save.size()));

    paths.gameFolder = Folder(root / "game");
    paths.savePath = savePath.string();
    return paths;
}

std::vector<std::string> FilesOfLoad(const GameShape& shape, const GamePaths& paths) {
    const std::string& g = paths.gameFolder;
    const std::string& m = shape.module;
    const std::string& code = shape.languageCode;
    // The user folder is derived from the save's path, so the layout written above and the
    // catalog's path rules have to change together.
    return {paths.savePath,
            catalog::ItemDefinitionsPath(g, m),
            catalog::LanguageSettingPath(catalog::UserFolderOf(paths.savePath)),
            catalog::ItemNamesPath(g, m, code),
            catalog::ModifierDefinitionsPath(g),
            catalog::ModifierNamesPath(g, m, code)};
}

}  // namespace bench
