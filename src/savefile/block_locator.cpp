#include "savefile/block_locator.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/messages.h"
#include "platform/native_file.h"

namespace savefile {

namespace {

// The first place from `begin` up to `last` where the three bytes of `anchor`
// begin, if any; the two bytes after `last` are read too. memchr finds the
// candidates for the first byte at memory speed; each one costs two more
// comparisons.
std::optional<std::size_t> FirstBetween(const std::uint8_t* data, std::size_t begin,
                                        std::size_t last, const std::uint8_t* anchor) {
    std::size_t at = begin;
    while (at <= last) {
        const void* hit = std::memchr(data + at, anchor[0], last - at + 1);
        if (!hit) return std::nullopt;
        const auto candidate =
            static_cast<std::size_t>(static_cast<const std::uint8_t*>(hit) - data);
        if (data[candidate + 1] == anchor[1] && data[candidate + 2] == anchor[2]) return candidate;
        at = candidate + 1;
    }
    return std::nullopt;
}

// A save this large is searched in two parts at once: one core alone reads
// memory at a fraction of what the machine can, and the game's lists are
// read on a thread of their own beside it; more parts measured slower on a
// shared machine.
constexpr std::size_t kSearchedInPartsFrom = std::size_t{32} << 20;
constexpr unsigned kMostParts = 2;

}  // namespace

std::int64_t FindAnchorIn(std::span<const std::uint8_t> bytes, unsigned parts) {
    const auto size = static_cast<std::int64_t>(bytes.size());
    if (size < kAnchorDistanceFromEnd) platform::ThrowStreamReadError();
    const std::uint8_t* data = bytes.data();
    // The anchor's own place always matches, so the search never goes past it.
    const auto last = static_cast<std::size_t>(size - kAnchorDistanceFromEnd);
    const std::uint8_t* anchor = data + last;
    if (parts == 0) {
        parts = last >= kSearchedInPartsFrom
                    ? std::clamp(std::thread::hardware_concurrency(), 1U, kMostParts)
                    : 1;
    }
    parts = static_cast<unsigned>(std::min<std::size_t>(parts, last + 1));
    // Part p holds the places from p * step on; the last one ends at `last`.
    const std::size_t step = (last + 1) / parts;
    std::vector<std::optional<std::size_t>> found(parts);
    const auto search = [&](unsigned p) {
        const std::size_t end = p + 1 == parts ? last : (p + 1) * step - 1;
        found[p] = FirstBetween(data, p * step, end, anchor);
    };
    {
        std::vector<std::jthread> helpers;
        for (unsigned p = 1; p < parts; ++p) {
            try {
                helpers.emplace_back(search, p);
            } catch (const std::system_error&) {
                search(p);  // no thread to be had: searched here
            }
        }
        search(0);
    }
    for (const std::optional<std::size_t>& at : found) {
        if (at) return static_cast<std::int64_t>(*at);
    }
    return static_cast<std::int64_t>(last);
}

namespace {

// Small enough that a piece is still in the cache when it is searched.
constexpr std::size_t kPiece = std::size_t{256} << 10;

// The first place in `bytes` from `from` on where the three bytes of
// `anchor` begin whole, if any.
std::optional<std::size_t> FirstAnchorFrom(std::span<const std::uint8_t> bytes, std::size_t from,
                                           const std::array<std::uint8_t, 3>& anchor) {
    if (from + 3 > bytes.size()) return std::nullopt;
    return FirstBetween(bytes.data(), from, bytes.size() - 3, anchor.data());
}

[[noreturn]] void CannotRead(std::string_view fileName, const platform::OsError& error) {
    platform::ThrowCannotOpenFile(platform::FullPath(fileName), error.text);
}

}  // namespace

std::int64_t LoadAndFindAnchor(SaveImage& image, std::string_view fileName) {
    platform::OsError error;
    platform::InputFile file = platform::InputFile::Open(fileName, error);
    if (!file.IsOpen()) CannotRead(fileName, error);
    const std::int64_t size = file.Size(error);
    if (size < 0) CannotRead(fileName, error);
    if (static_cast<std::uint64_t>(size) > std::numeric_limits<std::size_t>::max() / 2) {
        image.LoadFromFile(fileName);  // fails as a file too large for memory fails
    }
    const auto total = static_cast<std::size_t>(size);
    std::array<std::uint8_t, 3> anchor{};
    const bool anchorRead =
        size >= kAnchorDistanceFromEnd &&
        file.ReadAt(total - kAnchorDistanceFromEnd, anchor, error) == kAnchorLength;

    platform::ByteBuffer buffer;
    buffer.data = std::make_unique_for_overwrite<std::uint8_t[]>(total == 0 ? 1 : total);
    std::size_t filled = 0;
    std::size_t searched = 0;  // no anchor begins before it
    std::optional<std::size_t> found;
    while (filled < total) {
        const std::size_t want = std::min(kPiece, total - filled);
        const std::int64_t got = file.ReadAt(filled, {buffer.data.get() + filled, want}, error);
        if (got < 0) CannotRead(fileName, error);
        if (got == 0) break;  // the file shrank while we read it
        filled += static_cast<std::size_t>(got);
        if (anchorRead && !found) {
            found = FirstAnchorFrom({buffer.data.get(), filled}, searched, anchor);
            searched = filled >= 2 ? filled - 2 : 0;
        }
    }
    buffer.size = filled;
    image.Adopt(std::move(buffer));
    // Found with the anchor that the whole file ends with: the file did not
    // change its end while it was read. Otherwise the image decides alone.
    const std::span<const std::uint8_t> bytes = image.Bytes();
    if (found && filled == total &&
        std::memcmp(bytes.data() + total - kAnchorDistanceFromEnd, anchor.data(), 3) == 0) {
        return static_cast<std::int64_t>(*found);
    }
    return FindAnchorIn(bytes);
}

std::int64_t FindBlockAnchor(SaveImage& image, std::string_view fileName) {
    if (!platform::IsRegularFile(fileName)) return 0;
    return LoadAndFindAnchor(image, fileName);
}

}  // namespace savefile
