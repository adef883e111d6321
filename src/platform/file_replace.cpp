#include "platform/file_replace.h"

#include <atomic>
#include <chrono>
#include <cstring>
#include <string>

#include "platform/messages.h"
#include "platform/native_file.h"

#ifdef _WIN32
#include "platform/windows_api.h"
#else
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>
#endif

namespace platform {
namespace {

// A name for the new file beside the old one that no other save of this or
// another process picks at the same time.
std::string TemporaryNameBeside(const std::string& full, unsigned attempt) {
    static std::atomic<unsigned> counter{0};
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    return full + ".tmp" + std::to_string(static_cast<unsigned long long>(now) % 1000000007ull) +
           "-" + std::to_string(counter++) + "-" + std::to_string(attempt);
}

}  // namespace

#ifdef _WIN32

void ReplaceFileContents(std::string_view path, std::span<const std::uint8_t> bytes) {
    const std::string full = FullPath(path);
    const std::wstring target = Wide(full);
    const DWORD attributes = GetFileAttributesW(target.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES &&
        (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY))) {
        ThrowCannotCreateFile(full, OsErrorOf(ERROR_ACCESS_DENIED).text);
    }
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        // Prove that the file itself may be written, as a plain overwrite would.
        HANDLE probe = CreateFileW(target.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                   OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (probe == INVALID_HANDLE_VALUE) ThrowCannotCreateFile(full, LastOsError().text);
        CloseHandle(probe);
    }

    std::wstring temp;
    HANDLE h = INVALID_HANDLE_VALUE;
    for (unsigned attempt = 0; attempt < 100 && h == INVALID_HANDLE_VALUE; ++attempt) {
        temp = Wide(TemporaryNameBeside(full, attempt));
        h = CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                        nullptr);
        if (h == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) break;
    }
    if (h == INVALID_HANDLE_VALUE) ThrowCannotCreateFile(full, LastOsError().text);

    std::size_t done = 0;
    bool ok = true;
    while (ok && done < bytes.size()) {
        const std::size_t left = bytes.size() - done;
        const DWORD chunk = left > 0x10000000u ? 0x10000000u : static_cast<DWORD>(left);
        DWORD wrote = 0;
        ok = WriteFile(h, bytes.data() + done, chunk, &wrote, nullptr) && wrote == chunk;
        done += wrote;
    }
    ok = ok && FlushFileBuffers(h);
    CloseHandle(h);
    if (!ok) {
        DeleteFileW(temp.c_str());
        ThrowStreamWriteError();
    }
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        if (!MoveFileExW(temp.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH)) {
            const OsError error = LastOsError();
            DeleteFileW(temp.c_str());
            ThrowCannotCreateFile(full, error.text);
        }
        return;
    }
    // The replace call is meant to carry the old file's attributes over, but
    // not every implementation does; give them to the new file first.
    constexpr DWORD kKept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                            FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    if (attributes & kKept) (void)SetFileAttributesW(temp.c_str(), attributes & kKept);
    // Without a backup name, a replace that fails after taking the old file
    // away leaves it under no name at all; with one, the old file is always
    // under its own name or the backup's, and goes back where it was.
    const std::wstring backup = temp + L".old";
    if (!ReplaceFileW(target.c_str(), temp.c_str(), backup.c_str(), REPLACEFILE_IGNORE_MERGE_ERRORS,
                      nullptr, nullptr)) {
        const OsError error = LastOsError();
        MoveFileExW(backup.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH);
        DeleteFileW(temp.c_str());
        ThrowCannotCreateFile(full, error.text);
    }
    DeleteFileW(backup.c_str());
}

#else

namespace {

bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const std::size_t left = bytes.size() - done;
        const ssize_t wrote =
            ::write(fd, bytes.data() + done, left > (1u << 30) ? (1u << 30) : left);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return false;
        done += static_cast<std::size_t>(wrote);
    }
    return true;
}

constexpr mode_t kAnyWrite = S_IWUSR | S_IWGRP | S_IWOTH;

// The super-user may write anything, but a file or folder without any write
// bit has been made read-only on purpose, so it is refused all the same.
void RefuseReadOnly(const std::string& full, const struct stat& st) {
    if (S_ISDIR(st.st_mode)) ThrowCannotCreateFile(full, std::strerror(EISDIR));
    if ((st.st_mode & kAnyWrite) == 0) ThrowCannotCreateFile(full, std::strerror(EACCES));
}

std::string FolderOf(const std::string& full) {
    const std::size_t slash = full.rfind('/');
    return slash == std::string::npos ? std::string(".") : full.substr(0, slash + 1);
}

// A save reached through a symbolic link is written where the link points:
// the rename would otherwise put a plain file in the link's place and leave
// the file it names, the player's real save, as it was.
std::string FinalTarget(const std::string& full) {
    struct stat st {};
    if (::lstat(full.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return full;
    char* resolved = ::realpath(full.c_str(), nullptr);
    if (resolved == nullptr) return full;
    std::string target(resolved);
    std::free(resolved);
    return target;
}

// True for a name that TemporaryNameBeside gives for `fileName`:
// "<fileName>.tmp<digits>-<digits>-<digits>".
bool IsTemporaryNameOf(std::string_view name, std::string_view fileName) {
    const std::string prefix = std::string(fileName) + ".tmp";
    if (!name.starts_with(prefix)) return false;
    name.remove_prefix(prefix.size());
    for (int part = 0; part < 3; ++part) {
        std::size_t digits = 0;
        while (digits < name.size() && name[digits] >= '0' && name[digits] <= '9') ++digits;
        if (digits == 0) return false;
        name.remove_prefix(digits);
        if (part < 2) {
            if (name.empty() || name.front() != '-') return false;
            name.remove_prefix(1);
        }
    }
    return name.empty();
}

bool IsOlder(const timespec& a, const timespec& b) {
    return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

// A save killed, or a machine stopped, before its rename leaves the new file
// behind under its temporary name. The next save of the same file that
// succeeds removes those, so that they do not pile up beside the player's
// saves; no other name is touched. Only files older than this save's own new
// file go: a save of the same file that runs at this moment is left to
// finish. (Both times come from the file system's clock.)
void RemoveLeftoverTemporaries(const std::string& folder, const std::string& target,
                               const timespec& savedSince) {
    const std::string fileName = target.substr(target.rfind('/') + 1);
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return;
    std::vector<std::string> leftovers;
    while (const dirent* entry = ::readdir(dir)) {
        struct stat st {};
        if (IsTemporaryNameOf(entry->d_name, fileName) &&
            ::fstatat(::dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 &&
            IsOlder(st.st_mtim, savedSince)) {
            leftovers.emplace_back(entry->d_name);
        }
    }
    for (const std::string& name : leftovers) (void)::unlinkat(::dirfd(dir), name.c_str(), 0);
    ::closedir(dir);
}

}  // namespace

void ReplaceFileContents(std::string_view path, std::span<const std::uint8_t> bytes) {
    const std::string full = FullPath(path);  // as messages name it
    const std::string target = FinalTarget(full);
    const std::string folder = FolderOf(target);

    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (exists) {
        RefuseReadOnly(full, old);
        if (::access(target.c_str(), W_OK) != 0) ThrowCannotCreateFile(full, std::strerror(errno));
    }
    struct stat dir {};
    if (::stat(folder.c_str(), &dir) != 0) ThrowCannotCreateFile(full, std::strerror(errno));
    if (!S_ISDIR(dir.st_mode)) ThrowCannotCreateFile(full, std::strerror(ENOTDIR));
    if ((dir.st_mode & kAnyWrite) == 0) ThrowCannotCreateFile(full, std::strerror(EACCES));

    std::string temp;
    int fd = -1;
    for (unsigned attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = TemporaryNameBeside(target, attempt);
        // A new save gets the mode that the user's umask gives; the copy of
        // an existing one stays private until it has the old file's mode.
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, exists ? 0600 : 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) ThrowCannotCreateFile(full, std::strerror(errno));
    struct stat made {};
    (void)::fstat(fd, &made);

    bool ok = WriteAll(fd, bytes);
    if (ok && exists) {
        ok = ::fchmod(fd, old.st_mode & 07777) == 0;
        // Keep the owner where we may; a user's own file is already theirs.
        if (ok && ::geteuid() == 0) (void)!::fchown(fd, old.st_uid, old.st_gid);
    }
    ok = ok && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (!ok) {
        ::unlink(temp.c_str());
        ThrowStreamWriteError();
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        const int code = errno;
        ::unlink(temp.c_str());
        ThrowCannotCreateFile(full, std::strerror(code));
    }
    RemoveLeftoverTemporaries(folder, target, made.st_mtim);
    // The rename is durable only once the folder's entry is on disk too.
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        (void)::fsync(dirFd);
        ::close(dirFd);
    }
}

#endif

}  // namespace platform
