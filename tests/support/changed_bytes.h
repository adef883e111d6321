#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace testsupport {

// The offsets at which two files' bytes differ, over the shorter of the two,
// so that a test states which bytes a write may touch in one comparison.
inline std::vector<std::size_t> ChangedOffsets(const std::vector<std::uint8_t>& before,
                                               const std::vector<std::uint8_t>& after) {
    std::vector<std::size_t> changed;
    for (std::size_t i = 0; i < before.size() && i < after.size(); ++i) {
        if (after[i] != before[i]) changed.push_back(i);
    }
    return changed;
}

}  // namespace testsupport
