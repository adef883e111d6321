#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/own_file.h"

namespace platform {

OwnFileRead ReadOwnFile(std::string_view utf8, std::size_t limit, std::string& text) {
    text.clear();
    const std::string path(utf8);
    // Non-blocking, so that a pipe put under the name does not hold us up;
    // no-follow, so that a link is refused rather than read through.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT ? OwnFileRead::Missing : OwnFileRead::NotOurs;
    struct stat st {};
    OwnFileRead result = OwnFileRead::Read;
    if (::fstat(fd, &st) != 0) {
        result = OwnFileRead::Unreadable;
    } else if (!S_ISREG(st.st_mode) || st.st_nlink != 1) {
        result = OwnFileRead::NotOurs;
    } else if (static_cast<std::size_t>(st.st_size) > limit) {
        result = OwnFileRead::TooLarge;
    }
    // Read one byte past the limit: a file that grows meanwhile is too large
    // as well, and never read whole.
    char buffer[16384];
    while (result == OwnFileRead::Read) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) result = OwnFileRead::Unreadable;
        if (got <= 0) break;
        text.append(buffer, static_cast<std::size_t>(got));
        if (text.size() > limit) result = OwnFileRead::TooLarge;
    }
    ::close(fd);
    if (result != OwnFileRead::Read) text.clear();
    return result;
}

std::uint64_t NamesOfFile(std::string_view utf8) {
    struct stat st {};
    return ::stat(std::string(utf8).c_str(), &st) == 0 ? st.st_nlink : 0;
}

}  // namespace platform
