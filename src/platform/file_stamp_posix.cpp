/*
 * Takes a file's stamp through stat or fstat and compares it with an earlier one. Both routes end
 * in StampOfStat, so a stamp by path and one by descriptor can be compared field by field.
 * ChangedSince takes the stamp and the bytes from one descriptor, so a rename in between cannot
 * mix two files.
 */
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <string>

#include "platform/file_stamp.h"
#include "platform/file_stamp_native.h"

namespace platform {
namespace detail {

std::int64_t FileClockNow() {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<std::int64_t>(now.tv_sec) * kTicksPerSecond + now.tv_nsec;
}

FileStamp StampOfStat(const struct stat& st) {
    FileStamp stamp;
    // A directory, pipe or device gives the empty stamp, so callers see it as a file that does not
    // exist.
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
    stamp.links = static_cast<std::uint64_t>(st.st_nlink);
    // Must follow the two times above, which the test compares with the clock.
    stamp.recent = !TimesTellWritesFromNow(stamp);
    return stamp;
}

FileStamp StampOfOpenFile(NativeFile fd) {
    struct stat st {};
    return ::fstat(fd, &st) == 0 ? StampOfStat(st) : FileStamp{};
}

std::int64_t ReadAt(NativeFile fd, std::uint64_t offset, std::span<std::uint8_t> into) {
    for (;;) {
        const ssize_t got = ::pread(fd, into.data(), into.size(), static_cast<off_t>(offset));
        // A signal may interrupt the read before any byte arrives; only that failure is tried
        // again, others return -1.
        if (got >= 0 || errno != EINTR) return got;
    }
}

}  // namespace detail

FileStamp StampOf(std::string_view path) {
    const std::string name(path);
    struct stat st {};
    if (name.empty() || ::stat(name.c_str(), &st) != 0) return FileStamp{};
    return detail::StampOfStat(st);
}

bool ChangedSince(std::string_view path, const FileStamp& whenRead) {
    const std::string name(path);
    // O_NONBLOCK keeps the open from waiting on a pipe that has no writer; its stamp then counts
    // as no file.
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

}  // namespace platform
