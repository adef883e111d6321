#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "catalog/definition_lists.h"

namespace catalog {

// Whether an entry ("identifier name", in UTF-8) is one that a user who typed
// `filterText` is looking for: the text splits at spaces into words, and each
// word must occur somewhere in the entry, in the identifier or the name, the
// entry's spaces not counted ("木棒" finds "itm_club 木 棒"). ASCII letters
// match in either case; every other byte matches only itself, and a word
// matches whole UTF-8 characters only, so that a Chinese word finds exactly
// its own characters. A text that is empty or only spaces matches every
// entry. Allocates nothing.
bool EntryMatches(std::string_view entry, std::string_view filterText);

// The positions of the list's entries that match, in list order: the numbers
// a slot stores, so that a filtered view still names each entry by its own.
std::vector<std::size_t> MatchingPositions(const EntryList& list, std::string_view filterText);

}  // namespace catalog
