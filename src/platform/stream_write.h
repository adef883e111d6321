#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace platform {

// Whether a path that an output is given names a stream rather than a file
// to replace in one step: a pipe, a device (/dev/null, /dev/full, /dev/zero),
// a terminal, or the system's own name for one (/dev/stdout, /proc/self/fd/1;
// NUL and CON on Windows). Such a target is only ever written, never read:
// reading a device that never ends, or taking a pipe for a changed file,
// helps nobody.
bool IsStreamTarget(std::string_view utf8);

// Writes the bytes to such a target as they are, opened for writing only.
// Fails with "Cannot create file "<full path>". <reason>" when it cannot be
// opened, and with "Cannot write file "<full path>". <reason>" when a write
// does not complete ("Disk full" for /dev/full), at once.
void WriteToStream(std::string_view utf8, std::span<const std::uint8_t> bytes);

}  // namespace platform
