#pragma once

// The stamp's parts that the safe save needs on a file it holds open; not for
// use outside the platform layer.

#include <cstdint>
#include <span>

#include "platform/file_stamp.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace platform::detail {

#ifdef _WIN32
using NativeFile = void*;                                    // a HANDLE
inline constexpr std::int64_t kTicksPerSecond = 10'000'000;  // of 100 ns
#else
using NativeFile = int;
inline constexpr std::int64_t kTicksPerSecond = 1'000'000'000;
FileStamp StampOfStat(const struct stat& st);
#endif

// The file system's clock now, in the ticks of the stamp's times.
std::int64_t FileClockNow();

// A 64-bit hash of a run of bytes (XXH64).
std::uint64_t HashOfBytes(std::span<const std::uint8_t> bytes);

// True when a write made from now on would give the file stamped `stamp`
// other times than the stamp's: the file system's clock has moved on by more
// than its tick since the stamp's times.
bool TimesTellWritesFromNow(const FileStamp& stamp);

// The stamp of an open file; `exists` is false when the system cannot say.
FileStamp StampOfOpenFile(NativeFile file);

// Reads from `offset` of the open file, wherever it was read before: the
// count of bytes read, 0 at the end, -1 when the read fails.
std::int64_t ReadAt(NativeFile file, std::uint64_t offset, std::span<std::uint8_t> into);

// Reads the whole open file (it must have been opened for reading) and hashes
// it, as HashOfBytes would its bytes; false when a read fails.
bool HashOfOpenFile(NativeFile file, std::uint64_t& hash);

// True when `now`, the stamp of the open `file`, is still the file stamped
// `whenRead`: same identity, size and times, and where the stamp keeps a hash
// of the bytes, the same bytes.
bool StillTheFileRead(NativeFile file, const FileStamp& now, const FileStamp& whenRead);

}  // namespace platform::detail
