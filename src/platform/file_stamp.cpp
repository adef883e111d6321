#include "platform/file_stamp.h"

#include <xxhash.h>

#include <algorithm>
#include <vector>

#include "platform/error.h"
#include "platform/file_stamp_native.h"
#include "platform/native_file.h"

namespace platform {
namespace detail {
namespace {

// Small enough that each piece is still in the cache when it is hashed.
constexpr std::size_t kChunk = std::size_t{256} << 10;

constexpr XXH64_hash_t kSeed = 0;

// Times that show whole seconds only come from a file system that keeps no
// more (FAT keeps two); the others take them from a clock that ticks every
// few milliseconds. Both with room to spare.
std::int64_t TimeGrainOf(const FileStamp& stamp) {
    const bool wholeSeconds =
        stamp.modified % kTicksPerSecond == 0 && stamp.changed % kTicksPerSecond == 0;
    return wholeSeconds ? 3 * kTicksPerSecond : kTicksPerSecond / 10;
}

}  // namespace

bool TimesTellWritesFromNow(const FileStamp& stamp) {
    return FileClockNow() >= std::max(stamp.modified, stamp.changed) + TimeGrainOf(stamp);
}

std::uint64_t HashOfBytes(std::span<const std::uint8_t> bytes) {
    return XXH64(bytes.data(), bytes.size(), kSeed);
}

bool HashOfOpenFile(NativeFile file, std::uint64_t& hash) {
    std::vector<std::uint8_t> chunk(kChunk);
    XXH64_state_t state;
    XXH64_reset(&state, kSeed);
    std::uint64_t offset = 0;
    for (;;) {
        const std::int64_t got = ReadAt(file, offset, chunk);
        if (got < 0) return false;
        if (got == 0) break;
        XXH64_update(&state, chunk.data(), static_cast<std::size_t>(got));
        offset += static_cast<std::uint64_t>(got);
    }
    hash = XXH64_digest(&state);
    return true;
}

bool StillTheFileRead(NativeFile file, const FileStamp& now, const FileStamp& whenRead) {
    if (!now.exists || now.volume != whenRead.volume || now.fileId != whenRead.fileId ||
        now.size != whenRead.size) {
        return false;
    }
    // Times that tell, unmoved: nothing wrote the file.
    if (now == whenRead && (!whenRead.recent || !whenRead.bytesHash)) return true;
    // Moved times (a mode changed, a link added or taken, a touch) or times
    // too recent to tell: the bytes decide.
    if (!whenRead.bytesHash) return false;
    std::uint64_t hash = 0;
    return HashOfOpenFile(file, hash) && hash == *whenRead.bytesHash;
}

}  // namespace detail

void AddBytesAsRead(FileStamp& stamp, std::span<const std::uint8_t> bytesAsRead) {
    if (stamp.exists && stamp.recent) stamp.bytesHash = detail::HashOfBytes(bytesAsRead);
}

void AddBytesHash(FileStamp& stamp, std::span<const std::uint8_t> bytesAsRead) {
    if (stamp.exists) stamp.bytesHash = detail::HashOfBytes(bytesAsRead);
}

}  // namespace platform
