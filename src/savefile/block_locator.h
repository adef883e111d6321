#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/memory_stream.h"

namespace savefile {

// The save file, held whole in memory from the load until the save.
using SaveImage = platform::MemoryStream;

// The rule that places the slot block: the three bytes that stand 24 bytes
// before the end of the file are the anchor, the first place in the file where
// they occur is the anchor offset, and the block begins 856 bytes before it.
inline constexpr std::int64_t kAnchorLength = 3;
inline constexpr std::int64_t kAnchorDistanceFromEnd = 24;
inline constexpr std::int64_t kBlockBeforeAnchor = 856;
inline constexpr std::int64_t kBlockLength = 768;

// The first offset at which the anchor of `bytes` occurs. Fails with "Stream
// read error" when there are fewer than 24 bytes, so that no anchor exists.
// Searched in `parts` at once, each on a thread of its own; 0 chooses by the
// size (one part below 32 MiB).
std::int64_t FindAnchorIn(std::span<const std::uint8_t> bytes, unsigned parts = 0);

// Loads the named file into the image and returns its anchor offset, as
// LoadFromFile and FindAnchorIn would, in one pass: the anchor's bytes are
// read first from the file's end, and each piece of the file is searched as
// soon as it is read, while it is still in the processor's cache. Fails as
// they fail, leaving the image as it was.
std::int64_t LoadAndFindAnchor(SaveImage& image, std::string_view fileName);

// The same, but returns 0 and leaves the image as it was when no file of that
// name exists.
std::int64_t FindBlockAnchor(SaveImage& image, std::string_view fileName);

}  // namespace savefile
