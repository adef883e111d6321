#include "form/widest_entries.h"

#include <algorithm>
#include <numeric>

namespace form {
namespace {

// Cells of a UTF-8 text: a lead byte starts a character; characters from
// U+1100 on are taken as wide, which holds for the scripts that games'
// names use and errs on the wide side elsewhere.
std::size_t Cells(const std::string& text) {
    std::size_t cells = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if ((byte & 0xC0) == 0x80) continue;  // inside a character
        if (byte >= 0xE0) {
            // Three bytes and more: U+0800 on; wide from U+1100.
            const bool wide = byte > 0xE1 || (byte == 0xE1 && i + 1 < text.size() &&
                                              static_cast<unsigned char>(text[i + 1]) >= 0x84);
            cells += wide ? 2 : 1;
        } else {
            cells += 1;
        }
    }
    return cells;
}

}  // namespace

std::vector<std::size_t> WidestEntries(const std::vector<std::string>& entries, std::size_t count) {
    std::vector<std::size_t> positions(entries.size());
    std::iota(positions.begin(), positions.end(), std::size_t{0});
    if (entries.size() <= count) return positions;
    std::vector<std::size_t> cells(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) cells[i] = Cells(entries[i]);
    std::nth_element(positions.begin(), positions.begin() + static_cast<std::ptrdiff_t>(count),
                     positions.end(),
                     [&cells](std::size_t a, std::size_t b) { return cells[a] > cells[b]; });
    positions.resize(count);
    return positions;
}

}  // namespace form
