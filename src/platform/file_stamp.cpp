#include "platform/file_stamp.h"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "platform/error.h"
#include "platform/file_stamp_native.h"
#include "platform/messages.h"
#include "platform/native_file.h"

#ifdef _WIN32
#include "platform/windows_api.h"
#else
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace platform {
namespace detail {
namespace {

constexpr std::uint64_t kPrime1 = 0x9E3779B185EBCA87ull;
constexpr std::uint64_t kPrime2 = 0xC2B2AE3D27D4EB4Full;
constexpr std::uint64_t kPrime3 = 0x165667B19E3779F9ull;
constexpr std::uint64_t kPrime5 = 0x27D4EB2F165667C5ull;

std::uint64_t RotateLeft(std::uint64_t x, int bits) { return (x << bits) | (x >> (64 - bits)); }

std::uint64_t Load64(const std::uint8_t* p) {
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    return word;
}

// Small enough that each piece is still in the cache when it is hashed.
constexpr std::size_t kChunk = std::size_t{256} << 10;

}  // namespace

void BytesHasher::Block(const std::uint8_t* block) {
    for (std::size_t lane = 0; lane < 4; ++lane) {
        lanes_[lane] = RotateLeft(lanes_[lane] + Load64(block + 8 * lane) * kPrime2, 31) * kPrime1;
    }
}

void BytesHasher::Update(std::span<const std::uint8_t> bytes) {
    total_ += bytes.size();
    std::size_t at = 0;
    if (pendingSize_ > 0) {
        const std::size_t take = std::min(sizeof pending_ - pendingSize_, bytes.size());
        std::memcpy(pending_ + pendingSize_, bytes.data(), take);
        pendingSize_ += take;
        at = take;
        if (pendingSize_ < sizeof pending_) return;
        Block(pending_);
        pendingSize_ = 0;
    }
    for (; bytes.size() - at >= sizeof pending_; at += sizeof pending_) Block(bytes.data() + at);
    pendingSize_ = bytes.size() - at;
    if (pendingSize_ > 0) std::memcpy(pending_, bytes.data() + at, pendingSize_);
}

std::uint64_t BytesHasher::Final() const {
    std::uint64_t h = RotateLeft(lanes_[0], 1) + RotateLeft(lanes_[1], 7) +
                      RotateLeft(lanes_[2], 12) + RotateLeft(lanes_[3], 18);
    h ^= total_ * kPrime5;
    for (std::size_t i = 0; i < pendingSize_; ++i) {
        h = RotateLeft(h ^ (pending_[i] * kPrime5), 11) * kPrime1;
    }
    h ^= h >> 33;
    h *= kPrime2;
    h ^= h >> 29;
    h *= kPrime3;
    h ^= h >> 32;
    return h;
}

namespace {

#ifdef _WIN32
constexpr std::int64_t kTicksPerSecond = 10'000'000;

std::int64_t FileClockNow() {
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    return static_cast<std::int64_t>((std::uint64_t{now.dwHighDateTime} << 32) | now.dwLowDateTime);
}
#else
constexpr std::int64_t kTicksPerSecond = 1'000'000'000;

std::int64_t FileClockNow() {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<std::int64_t>(now.tv_sec) * kTicksPerSecond + now.tv_nsec;
}
#endif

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
    BytesHasher hasher;
    hasher.Update(bytes);
    return hasher.Final();
}

#ifdef _WIN32

FileStamp StampOfOpenFile(NativeFile handle) {
    FileStamp stamp;
    BY_HANDLE_FILE_INFORMATION info;
    FILE_BASIC_INFO basic;
    if (!GetFileInformationByHandle(handle, &info) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ||
        !GetFileInformationByHandleEx(handle, FileBasicInfo, &basic, sizeof basic)) {
        return stamp;
    }
    stamp.exists = true;
    stamp.volume = info.dwVolumeSerialNumber;
    stamp.fileId = (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow;
    stamp.size =
        static_cast<std::int64_t>((std::uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow);
    stamp.modified = basic.LastWriteTime.QuadPart;
    stamp.changed = basic.ChangeTime.QuadPart;
    stamp.recent = !TimesTellWritesFromNow(stamp);
    return stamp;
}

bool HashOfOpenFile(NativeFile handle, std::uint64_t& hash) {
    std::vector<std::uint8_t> chunk(kChunk);
    BytesHasher hasher;
    std::uint64_t offset = 0;
    for (;;) {
        OVERLAPPED at{};
        at.Offset = static_cast<DWORD>(offset);
        at.OffsetHigh = static_cast<DWORD>(offset >> 32);
        DWORD got = 0;
        if (!ReadFile(handle, chunk.data(), static_cast<DWORD>(chunk.size()), &got, &at)) {
            if (GetLastError() == ERROR_HANDLE_EOF) break;
            return false;
        }
        if (got == 0) break;
        hasher.Update(std::span<const std::uint8_t>(chunk.data(), got));
        offset += got;
    }
    hash = hasher.Final();
    return true;
}

#else

FileStamp StampOfStat(const struct stat& st) {
    FileStamp stamp;
    if (!S_ISREG(st.st_mode)) return stamp;
    stamp.exists = true;
    stamp.volume = static_cast<std::uint64_t>(st.st_dev);
    stamp.fileId = static_cast<std::uint64_t>(st.st_ino);
    stamp.size = static_cast<std::int64_t>(st.st_size);
    constexpr std::int64_t kNanosecondsPerSecond = kTicksPerSecond;
    stamp.modified =
        static_cast<std::int64_t>(st.st_mtim.tv_sec) * kNanosecondsPerSecond + st.st_mtim.tv_nsec;
    stamp.changed =
        static_cast<std::int64_t>(st.st_ctim.tv_sec) * kNanosecondsPerSecond + st.st_ctim.tv_nsec;
    stamp.recent = !TimesTellWritesFromNow(stamp);
    return stamp;
}

FileStamp StampOfOpenFile(NativeFile fd) {
    struct stat st {};
    return ::fstat(fd, &st) == 0 ? StampOfStat(st) : FileStamp{};
}

bool HashOfOpenFile(NativeFile fd, std::uint64_t& hash) {
    std::vector<std::uint8_t> chunk(kChunk);
    BytesHasher hasher;
    off_t offset = 0;
    for (;;) {
        const ssize_t got = ::pread(fd, chunk.data(), chunk.size(), offset);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        if (got == 0) break;
        hasher.Update(std::span<const std::uint8_t>(chunk.data(), static_cast<std::size_t>(got)));
        offset += got;
    }
    hash = hasher.Final();
    return true;
}

#endif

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

#ifdef _WIN32

FileStamp StampOf(std::string_view path) {
    const std::wstring name = Wide(path);
    if (name.empty() || name.find(L'\0') != std::wstring::npos) return FileStamp{};
    HANDLE h = CreateFileW(name.c_str(), FILE_READ_ATTRIBUTES,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return FileStamp{};
    const FileStamp stamp = detail::StampOfOpenFile(h);
    CloseHandle(h);
    return stamp;
}

bool ChangedSince(std::string_view path, const FileStamp& whenRead) {
    const std::wstring name = Wide(path);
    HANDLE h = name.empty() || name.find(L'\0') != std::wstring::npos
                   ? INVALID_HANDLE_VALUE
                   : CreateFileW(name.c_str(), GENERIC_READ,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        // Not readable now; the times still tell.
        const FileStamp now = StampOf(path);
        return now.exists && !(now == whenRead);
    }
    const FileStamp now = detail::StampOfOpenFile(h);
    const bool changed = now.exists && !detail::StillTheFileRead(h, now, whenRead);
    CloseHandle(h);
    return changed;
}

#else

FileStamp StampOf(std::string_view path) {
    const std::string name(path);
    struct stat st {};
    if (name.empty() || ::stat(name.c_str(), &st) != 0) return FileStamp{};
    return detail::StampOfStat(st);
}

bool ChangedSince(std::string_view path, const FileStamp& whenRead) {
    const std::string name(path);
    const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        // Not readable now; the times still tell.
        const FileStamp now = StampOf(path);
        return now.exists && !(now == whenRead);
    }
    const FileStamp now = detail::StampOfOpenFile(fd);
    const bool changed = now.exists && !detail::StillTheFileRead(fd, now, whenRead);
    ::close(fd);
    return changed;
}

#endif

void AddBytesAsRead(FileStamp& stamp, std::span<const std::uint8_t> bytesAsRead) {
    if (stamp.exists && stamp.recent) stamp.bytesHash = detail::HashOfBytes(bytesAsRead);
}

void AddBytesHash(FileStamp& stamp, std::span<const std::uint8_t> bytesAsRead) {
    if (stamp.exists) stamp.bytesHash = detail::HashOfBytes(bytesAsRead);
}

void RefuseIfChangedSince(std::string_view path, const FileStamp& whenRead) {
    if (ChangedSince(path, whenRead)) {
        throw ChangedSinceLoad(FullPath(path));
    }
}

}  // namespace platform
