#include "form/widest_entries.h"

#include <algorithm>
#include <numeric>

namespace form {

// Cells of a UTF-8 text: a lead byte starts a character; characters from
// U+1100 on are taken as wide, which holds for the scripts that games'
// names use and errs on the wide side elsewhere.
std::size_t WidthInCells(std::string_view text) {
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

std::vector<std::size_t> WidestOf(const std::vector<std::size_t>& cells, std::size_t count) {
    std::vector<std::size_t> rows(cells.size());
    std::iota(rows.begin(), rows.end(), std::size_t{0});
    if (rows.size() <= count) return rows;
    std::nth_element(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(count), rows.end(),
                     [&cells](std::size_t a, std::size_t b) { return cells[a] > cells[b]; });
    rows.resize(count);
    return rows;
}

std::vector<std::size_t> WidestEntries(const ListRows& entries, std::size_t count) {
    std::vector<std::size_t> cells(entries.Count());
    // Only a list longer than `count` needs its guesses.
    if (cells.size() > count) {
        for (std::size_t i = 0; i < cells.size(); ++i) cells[i] = WidthInCells(entries.Text(i));
    }
    return WidestOf(cells, count);
}

std::vector<std::size_t> ListRows::WidestRows(std::size_t count) const {
    return WidestEntries(*this, count);
}

}  // namespace form
