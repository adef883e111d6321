#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace bench {

// The size of a synthetic game: a module with `items` item definitions and a
// save of `saveBytes` bytes, plus the game's `modifiers` modifiers.
struct GameShape {
    std::int64_t items = 10000;
    std::int64_t modifiers = 255;
    std::int64_t saveBytes = std::int64_t{64} << 20;
    std::string module = "Sandbox";
    std::string languageCode = "cns";
};

// Where the files of a written game are.
struct GamePaths {
    std::string gameFolder;  // root/game/, with its separator
    std::string savePath;    // root/user/Saves/<module>/bench.sav
    std::int64_t anchorOffset = 0;
};

// Writes a game folder in the shape the game ships its files in: item
// definitions of a header and, per item, a full definition line (meshes,
// flags with its type, price, modifier bits, weight and figures) and its
// faction and trigger lines; name tables with a byte-order mark, CR LF line
// ends, a singular and a plural line per item, Chinese names; modifier
// definitions and names; the language setting; and a save whose slot block
// sits where the anchor rule puts it, the anchor's first occurrence near the
// end of the file. The same shape always gives the same bytes. Replaces what
// `root` held under game/ and user/.
GamePaths WriteSyntheticGame(const std::string& root, const GameShape& shape);

// Every file that a load of the game's save reads, in its order: the save
// first, then the game's files.
std::vector<std::string> FilesOfLoad(const GameShape& shape, const GamePaths& paths);

}  // namespace bench
