/*
 * Keeps one in-memory file for each scratch name and ends the run when a property breaks.
 * ScratchPath creates the file on the first request for a name and records its path and
 * descriptor; WriteFile looks the descriptor up by path, so it accepts only paths that ScratchPath
 * returned. The descriptors are never closed here, because a /proc/self/fd path works only while
 * its descriptor is open.
 */
#include "fuzz_support.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>

namespace fuzzsupport {
namespace {

struct Scratch {
    std::map<std::string, std::string> pathOfName;
    std::map<std::string, int> fdOfPath;
};

// Never destroyed: the process ends with its files.
Scratch& Files() {
    static auto* files = new Scratch();
    return *files;
}

}  // namespace

void Fail(const char* condition, std::string_view detail, const char* file, int line) {
    std::fprintf(stderr, "\nproperty broken at %s:%d: %s\n  %.*s\n", file, line, condition,
                 static_cast<int>(detail.size()), detail.data());
    std::abort();
}

std::string ScratchPath(std::string_view name) {
    Scratch& files = Files();
    const auto known = files.pathOfName.find(std::string(name));
    if (known != files.pathOfName.end()) return known->second;
    const int fd = ::memfd_create(std::string(name).c_str(), MFD_CLOEXEC);
    if (fd < 0) {
        std::perror("memfd_create");
        std::abort();
    }
    const std::string path = "/proc/self/fd/" + std::to_string(fd);
    files.pathOfName[std::string(name)] = path;
    files.fdOfPath[path] = fd;
    return path;
}

void WriteFile(const std::string& path, std::span<const std::uint8_t> bytes) {
    const auto found = Files().fdOfPath.find(path);
    if (found == Files().fdOfPath.end()) std::abort();
    const int fd = found->second;
    // Emptying the file first drops the tail of a longer earlier input. The loop then resumes
    // after a short write at an explicit offset.
    if (::ftruncate(fd, 0) != 0) std::abort();
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n =
            ::pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (n <= 0) std::abort();
        done += static_cast<std::size_t>(n);
    }
}

}  // namespace fuzzsupport
