#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// What the machine allows for the same work, measured beside the product's
// figures: the bytes cannot be had faster than by reading them, searched
// faster than by one memchr pass, nor saved faster than by one write and one
// flush to disk.
namespace bench::floor {

// Reads every byte of each file into a fresh buffer of its own, as a load
// must; returns the number of bytes read.
std::int64_t ReadEveryByte(const std::vector<std::string>& paths);

// A byte value that the bytes hold least often (none, usually), so that
// memchr for it runs over all of them.
std::uint8_t RarestByte(std::span<const std::uint8_t> bytes);

// One memchr pass over all the bytes for `value`; returns how often it occurs.
std::int64_t MemchrPass(std::span<const std::uint8_t> bytes, std::uint8_t value);

// What any save that leaves the old file whole until the new one is complete
// must do: writes the bytes to a new file beside `path`, flushes it to disk,
// renames it over `path` and flushes the folder, so that the rename itself
// survives a crash.
void ReplaceAtomically(const std::string& path, std::span<const std::uint8_t> bytes);

// Has the file system that holds `folder` write out everything it holds for
// later (syncfs), as it does by itself within seconds.
void WriteOutFileSystem(const std::string& folder);

}  // namespace bench::floor
