#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace testsupport {

// `size` bytes that differ for every seed at nearly every offset, so that any
// mix of two contents, or a cut, shows.
inline std::vector<std::uint8_t> PatternBytes(std::size_t size, std::uint64_t seed) {
    std::vector<std::uint8_t> bytes(size);
    std::uint64_t x = seed * 0x9E3779B97F4A7C15ull + 1;
    for (std::size_t i = 0; i < size; ++i) {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        bytes[i] = static_cast<std::uint8_t>(x >> 24);
    }
    return bytes;
}

}  // namespace testsupport
