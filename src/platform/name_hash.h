#pragma once

// The hashes and hex digits in the names of our own files beside a save: the
// temporary files of a save (and, on Windows, the name of its lock) and the
// backups of a save whose name is too long to take a backup's ending. They
// must never change: a name made by one version is looked for by the next.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform::detail {

// `digits` lower-case hex digits of `value`, the lowest ones, zero-padded.
std::string HexDigits(std::uint64_t value, std::size_t digits);

// True when every character is a digit or one of "abcdef".
bool IsLowerHex(std::string_view text);

// 16 hex digits: the temporary names and the save's lock.
std::string NameHashHex16(std::string_view name);

// 8 hex digits: the cut of a long backup name.
std::string NameHashHex8(std::string_view name);

}  // namespace platform::detail
