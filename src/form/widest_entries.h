#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "form/list_rows.h"

namespace form {

// How many entries a view measures of a long list.
inline constexpr std::size_t kWidestToMeasure = 64;

// The entries that may be the widest on the screen, for a view that must
// know how far a list scrolls sideways: measuring every one of 10,000 texts
// in a font costs more than filling the list. An entry's width is guessed
// from its characters (one cell for most, two for the wide characters of
// Chinese, Japanese and Korean); the `count` widest guesses are the ones to
// measure. The positions, in no particular order; all of them when there
// are no more than `count`.
std::vector<std::size_t> WidestEntries(const ListRows& entries,
                                       std::size_t count = kWidestToMeasure);
inline std::vector<std::size_t> WidestEntries(const std::vector<std::string>& entries,
                                              std::size_t count = kWidestToMeasure) {
    return WidestEntries(TextRows(entries), count);
}

// The guess for one text, in cells.
std::size_t WidthInCells(std::string_view text);
// The `count` rows of the widest guesses among `cells`, one guess per row.
std::vector<std::size_t> WidestOf(const std::vector<std::size_t>& cells, std::size_t count);

}  // namespace form
