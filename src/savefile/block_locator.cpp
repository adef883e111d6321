#include "savefile/block_locator.h"

#include <cstring>

#include "platform/messages.h"
#include "platform/native_file.h"

namespace savefile {

std::int64_t FindAnchorIn(std::span<const std::uint8_t> bytes) {
    const auto size = static_cast<std::int64_t>(bytes.size());
    if (size < kAnchorDistanceFromEnd) platform::ThrowStreamReadError();
    const std::uint8_t* data = bytes.data();
    const std::uint8_t* anchor = data + (size - kAnchorDistanceFromEnd);

    // memchr finds the candidates for the first byte at memory speed; each one
    // costs two more comparisons. The anchor's own place ends the search, so
    // the scan never reads past it.
    const std::uint8_t* cursor = data;
    const std::uint8_t* last = anchor;
    for (;;) {
        const auto remaining = static_cast<std::size_t>(last - cursor) + 1;
        const void* hit = std::memchr(cursor, anchor[0], remaining);
        // The anchor's own place always matches, so a hit exists.
        const auto* candidate = static_cast<const std::uint8_t*>(hit);
        if (candidate[1] == anchor[1] && candidate[2] == anchor[2]) return candidate - data;
        cursor = candidate + 1;
    }
}

std::int64_t FindBlockAnchor(SaveImage& image, std::string_view fileName) {
    if (!platform::IsRegularFile(fileName)) return 0;
    image.LoadFromFile(fileName);
    return FindAnchorIn(image.Bytes());
}

}  // namespace savefile
