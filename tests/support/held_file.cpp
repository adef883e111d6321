/*
 * Keeps a file open through a raw system handle from construction to destruction, and reads it
 * back through that same handle. The constructor throws when the open fails, so ReadAll and the
 * destructor can count on a valid handle.
 */
#include "support/held_file.h"

#include <stdexcept>

#include "platform/native_file.h"

#ifdef _WIN32
#include "platform/windows_api.h"
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace testsupport {

#ifdef _WIN32

HeldFile::HeldFile(const std::string& path, Sharing sharing) {
    // Share flags limit what other opens may ask for. FILE_SHARE_DELETE is in none of the cases,
    // so deleting or renaming fails while the handle is open.
    const DWORD share = sharing == Sharing::Read           ? FILE_SHARE_READ
                        : sharing == Sharing::ReadAndWrite ? FILE_SHARE_READ | FILE_SHARE_WRITE
                                                           : 0;
    HANDLE h = CreateFileW(platform::Wide(path).c_str(), GENERIC_READ, share, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot hold " + path);
    handle_ = h;
}

HeldFile::~HeldFile() { CloseHandle(handle_); }

std::vector<std::uint8_t> HeldFile::ReadAll() const {
    // The handle keeps its position between calls; without this seek to 0 a second ReadAll would
    // start at the end.
    LARGE_INTEGER start{};
    if (!SetFilePointerEx(handle_, start, nullptr, FILE_BEGIN)) throw std::runtime_error("seek");
    std::vector<std::uint8_t> bytes;
    std::uint8_t buffer[4096];
    DWORD got = 0;
    while (ReadFile(handle_, buffer, sizeof buffer, &got, nullptr) && got > 0) {
        bytes.insert(bytes.end(), buffer, buffer + got);
    }
    return bytes;
}

#else

HeldFile::HeldFile(const std::string& path, Sharing) {
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) throw std::runtime_error("cannot hold " + path);
}

HeldFile::~HeldFile() { ::close(fd_); }

std::vector<std::uint8_t> HeldFile::ReadAll() const {
    std::vector<std::uint8_t> bytes;
    std::uint8_t buffer[4096];
    for (off_t at = 0;;) {
        // pread takes its own offset, so each call starts at 0 whatever was read before.
        const ssize_t got = ::pread(fd_, buffer, sizeof buffer, at);
        if (got < 0) throw std::runtime_error("read");
        if (got == 0) break;
        bytes.insert(bytes.end(), buffer, buffer + got);
        at += got;
    }
    return bytes;
}

#endif

}  // namespace testsupport
