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

// A 64-bit hash of a run of bytes, fed in pieces of any size; the same bytes
// give the same hash however they are cut.
class BytesHasher {
  public:
    void Update(std::span<const std::uint8_t> bytes);
    std::uint64_t Final() const;

  private:
    void Block(const std::uint8_t* block);

    std::uint64_t lanes_[4] = {0x60EA27EEADC0B5D6ull, 0xC2B2AE3D27D4EB4Full, 0,
                               0x61C8864E7A143579ull};
    std::uint8_t pending_[32] = {};
    std::size_t pendingSize_ = 0;
    std::uint64_t total_ = 0;
};

std::uint64_t HashOfBytes(std::span<const std::uint8_t> bytes);

// True when a write made from now on would give the file stamped `stamp`
// other times than the stamp's: the file system's clock has moved on by more
// than its tick since the stamp's times.
bool TimesTellWritesFromNow(const FileStamp& stamp);

#ifdef _WIN32
using NativeFile = void*;  // a HANDLE
// The stamp of an open file; `exists` is false when the system cannot say.
FileStamp StampOfOpenFile(NativeFile handle);
#else
using NativeFile = int;
FileStamp StampOfStat(const struct stat& st);
FileStamp StampOfOpenFile(NativeFile fd);
#endif

// Reads the whole open file (it must have been opened for reading) and hashes
// it; false when a read fails.
bool HashOfOpenFile(NativeFile file, std::uint64_t& hash);

// True when `now`, the stamp of the open `file`, is still the file stamped
// `whenRead`: the same size, and the same identity and times where those
// tell (the stamp is not recent), or else the same bytes as the stamp's hash.
// Without a hash, moved times are a change.
bool StillTheFileRead(NativeFile file, const FileStamp& now, const FileStamp& whenRead);

}  // namespace platform::detail
