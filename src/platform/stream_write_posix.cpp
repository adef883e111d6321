/*
 * Tells whether an output path leads to a pipe, device or terminal, and writes bytes straight into
 * such a target. The writer resolves the path, opens it without creating it, and loops until each
 * byte is taken or an error is thrown.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/messages.h"
#include "platform/native_file.h"
#include "platform/stream_write.h"

namespace platform {

bool IsStreamTarget(std::string_view utf8) {
    const std::string full = FullPath(utf8);
    struct stat link {};
    if (full.empty() || lstat(full.c_str(), &link) != 0) return false;
    // The system's own names (/dev/stdout, /proc/self/fd/1) lead to whatever
    // the caller's streams are, a regular file too: write there as a shell's
    // redirection does.
    if (full.starts_with("/dev/") || full.starts_with("/proc/")) return true;
    struct stat target {};
    // A symbolic link that leads nowhere passes lstat but fails here.
    if (stat(full.c_str(), &target) != 0) return false;
    return !S_ISREG(target.st_mode) && !S_ISDIR(target.st_mode);
}

void WriteToStream(std::string_view utf8, std::span<const std::uint8_t> bytes) {
    const std::string full = FullPath(utf8);
    const int fd = open(full.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) ThrowCannotCreateFile(full, InOutErrorMessage(LastOsError()));
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = write(fd, bytes.data() + done, bytes.size() - done);
        // A signal came before any byte was written: the same bytes are tried again.
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) {
            // A write of 0 bytes sets no errno, so a full disk is reported; errno is read before
            // close can change it.
            const OsError error = wrote < 0 ? LastOsError() : OsErrorOf(ENOSPC);
            close(fd);
            throw CannotWriteFile(full, InOutErrorMessage(error));
        }
        done += static_cast<std::size_t>(wrote);
    }
    if (close(fd) != 0 && errno != EINTR) {
        throw CannotWriteFile(full, InOutErrorMessage(LastOsError()));
    }
}

}  // namespace platform
