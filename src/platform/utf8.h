#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace platform {

// The length of the well-formed UTF-8 sequence at `at` (one to four bytes: no
// overlong form, no surrogate, nothing above U+10FFFF), or 0 when it is
// malformed; `bad` is then the length of the broken part, so that a sequence
// cut short counts as one broken character.
std::size_t Utf8SequenceAt(std::span<const std::uint8_t> s, std::size_t at, std::size_t& bad);

}  // namespace platform
