#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace form {

// The entries that may be the widest on the screen, for a view that must
// know how far a list scrolls sideways: measuring every one of 10,000 texts
// in a font costs more than filling the list. An entry's width is guessed
// from its characters (one cell for most, two for the wide characters of
// Chinese, Japanese and Korean); the `count` widest guesses are the ones to
// measure. The positions, in no particular order; all of them when there
// are no more than `count`.
std::vector<std::size_t> WidestEntries(const std::vector<std::string>& entries,
                                       std::size_t count = 64);

}  // namespace form
