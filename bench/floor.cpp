/*
 * Times nothing itself but does the bare system work a measurement needs: reading whole files,
 * scanning memory for one byte value, and putting a file durably in place. The value RarestByte
 * picks is meant to be handed to MemchrPass, whose scan then stops as seldom as possible. The
 * functions share no state, and a failed system call ends in an exception from Fail.
 */
#include "bench/floor.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace bench::floor {
namespace {

// Reads errno, so it has to be called straight after the failed call, before another call can
// overwrite the reason.
[[noreturn]] void Fail(const std::string& what, const std::string& path) {
    throw std::runtime_error(what + " " + path + ": " + std::strerror(errno));
}

}  // namespace

std::int64_t ReadEveryByte(const std::vector<std::string>& paths) {
    std::int64_t total = 0;
    for (const std::string& path : paths) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) Fail("cannot open", path);
        struct stat st {};
        if (::fstat(fd, &st) != 0) Fail("cannot stat", path);
        const auto size = static_cast<std::size_t>(st.st_size);
        // The buffer is left uninitialised, so no time goes into zeroing bytes that read
        // overwrites; an empty file still gets one byte.
        auto buffer = std::make_unique_for_overwrite<std::uint8_t[]>(size ? size : 1);
        std::size_t filled = 0;
        // One read may return less than asked, so the loop goes on from `filled`; a signal only
        // causes a retry.
        while (filled < size) {
            const ssize_t got = ::read(fd, buffer.get() + filled, size - filled);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) Fail("cannot read", path);
            filled += static_cast<std::size_t>(got);
        }
        ::close(fd);
        total += static_cast<std::int64_t>(filled);
    }
    return total;
}

// Ties go to the smallest value because the comparison is strict; empty input gives 0.
std::uint8_t RarestByte(std::span<const std::uint8_t> bytes) {
    std::array<std::int64_t, 256> counts{};
    for (const std::uint8_t b : bytes) ++counts[b];
    std::size_t rarest = 0;
    for (std::size_t v = 1; v < counts.size(); ++v) {
        if (counts[v] < counts[rarest]) rarest = v;
    }
    return static_cast<std::uint8_t>(rarest);
}

std::int64_t MemchrPass(std::span<const std::uint8_t> bytes, std::uint8_t value) {
    std::int64_t found = 0;
    const std::uint8_t* cursor = bytes.data();
    const std::uint8_t* end = bytes.data() + bytes.size();
    while (cursor < end) {
        const void* hit = std::memchr(cursor, value, static_cast<std::size_t>(end - cursor));
        if (!hit) break;
        ++found;
        // The next search starts one past the hit, so adjacent occurrences each count: 7, 7, 3
        // searched for 7 gives 2.
        cursor = static_cast<const std::uint8_t*>(hit) + 1;
    }
    return found;
}

void ReplaceAtomically(const std::string& path, std::span<const std::uint8_t> bytes) {
    const std::string fresh = path + ".new";
    // O_EXCL makes the call fail if the .new file already exists, rather than write into it.
    const int fd = ::open(fresh.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) Fail("cannot create", fresh);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) Fail("cannot write", fresh);
        done += static_cast<std::size_t>(wrote);
    }
    // The data must be on disk before the rename, or a crash could leave the name on an incomplete
    // file.
    if (::fsync(fd) != 0) Fail("cannot flush", fresh);
    ::close(fd);
    if (::rename(fresh.c_str(), path.c_str()) != 0) Fail("cannot rename over", path);
    const std::size_t slash = path.find_last_of('/');
    // The slash is kept, so "/a" gives "/" and not an empty name; a bare file name means the
    // current folder.
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) Fail("cannot open", folder);
    if (::fsync(dir) != 0) Fail("cannot flush", folder);
    ::close(dir);
}

void WriteOutFileSystem(const std::string& folder) {
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) Fail("cannot open", folder);
    if (::syncfs(dir) != 0) Fail("cannot write out the file system of", folder);
    ::close(dir);
}

}  // namespace bench::floor
