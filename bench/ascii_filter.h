#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "catalog/definition_lists.h"

// The item filter as it was before it folded every script: only ASCII
// letters in either case, every other byte only itself. Kept as the figure
// that the filter of today is printed beside; the product never calls it.
namespace bench::ascii_filter {

std::vector<std::size_t> MatchingPositions(const catalog::EntryList& list,
                                           std::string_view filterText);

}  // namespace bench::ascii_filter
