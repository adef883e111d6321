#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/error.h"
#include "platform/file_replace.h"
#include "platform/file_replace_native.h"
#include "platform/file_stamp_native.h"
#include "platform/messages.h"
#include "platform/native_file.h"

namespace platform {
namespace detail {

std::string NameAsCompared(std::string_view fileName) { return std::string(fileName); }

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

class Fd {
  public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd() { Close(); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    Fd& operator=(Fd&& other) noexcept {
        Close();
        fd_ = other.fd_;
        other.fd_ = -1;
        return *this;
    }
    int Get() const { return fd_; }
    bool IsOpen() const { return fd_ >= 0; }
    bool Close() {
        const bool ok = fd_ < 0 || ::close(fd_) == 0;
        fd_ = -1;
        return ok;
    }

  private:
    int fd_;
};

// Our saves exclude each other through an advisory lock on the folder that
// holds the save: it needs no file of its own, so nothing is left behind, and
// the system drops it when its holder dies. A folder's saves are short, so
// that two saves of different files in one folder wait for each other too is
// no burden. Where the file system has no such locks, the save goes on
// without one; the checks against other programs still guard it.
class SaveLock {
  public:
    SaveLock(const std::string& folder, const std::string& full, std::chrono::milliseconds wait,
             bool take = true)
        : dir_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        if (!dir_.IsOpen() && errno == EACCES) {
            // A folder that we may write in but not list: no lock on it, and
            // no leftovers found in it, but the save itself still works.
            dir_ = Fd(::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
            if (dir_.IsOpen()) return;
            errno = EACCES;
        }
        if (!dir_.IsOpen()) ThrowCannotCreateFile(full, std::strerror(errno));
        if (!take) return;
        const auto deadline = std::chrono::steady_clock::now() + wait;
        while (::flock(dir_.Get(), LOCK_EX | LOCK_NB) != 0) {
            if (errno == EINTR) continue;
            if (errno != EWOULDBLOCK) break;
            if (std::chrono::steady_clock::now() >= deadline) ThrowSaveInProgress(full);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    int Folder() const { return dir_.Get(); }

  private:
    Fd dir_;  // closing it releases the lock
};

void RemoveLeftovers(int folder, const std::string& fileName) {
    const int listFd = ::fcntl(folder, F_DUPFD_CLOEXEC, 0);
    if (listFd < 0) return;
    DIR* dir = ::fdopendir(listFd);
    if (dir == nullptr) {
        ::close(listFd);
        return;
    }
    std::vector<std::string> leftovers;
    while (const dirent* entry = ::readdir(dir)) {
        if (IsTemporaryOf(entry->d_name, fileName)) leftovers.emplace_back(entry->d_name);
    }
    ::closedir(dir);
    for (const std::string& name : leftovers) (void)::unlinkat(folder, name.c_str(), 0);
}

// Extended attributes, and with them the ACLs, which Linux keeps as such.
// Those that we may not set (another's security labels) stay behind.
void CopyExtendedAttributes(int from, int to) {
    const ssize_t size = ::flistxattr(from, nullptr, 0);
    if (size <= 0) return;
    std::vector<char> names(static_cast<std::size_t>(size));
    const ssize_t got = ::flistxattr(from, names.data(), names.size());
    if (got <= 0) return;
    std::vector<char> value;
    for (std::size_t at = 0; at < static_cast<std::size_t>(got);) {
        const char* name = names.data() + at;
        at += std::strlen(name) + 1;
        const ssize_t length = ::fgetxattr(from, name, nullptr, 0);
        if (length < 0) continue;
        value.resize(static_cast<std::size_t>(length));
        const ssize_t read = ::fgetxattr(from, name, value.data(), value.size());
        if (read < 0) continue;
        (void)::fsetxattr(to, name, value.data(), static_cast<std::size_t>(read), 0);
    }
}

// What stands under the name of one of our own files and is not a plain
// file with that one name goes: a link (not what it points to), a pipe, a
// device, an empty folder, another file's hard link. A folder with files in
// it is the user's, and stays: the write then fails.
void RemoveWhatIsNotOurs(int folder, const std::string& full, const std::string& fileName) {
    struct stat st {};
    if (::fstatat(folder, fileName.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return;
    if (S_ISREG(st.st_mode) && st.st_nlink == 1) return;
    const int flags = S_ISDIR(st.st_mode) ? AT_REMOVEDIR : 0;
    if (::unlinkat(folder, fileName.c_str(), flags) != 0) {
        ThrowCannotCreateFile(full, std::strerror(S_ISDIR(st.st_mode) ? EISDIR : errno));
    }
}

bool NoExchangeHere(int code) { return code == EINVAL || code == ENOSYS || code == ENOTSUP; }

std::string WriteFailureReason(int code) {
    if (code == 0) return std::string(msg::kStreamWrite);
    if (code == ENOSPC) return std::string(msg::kDiskFull);
    if (code == EFBIG) return std::string(msg::kFileTooLarge);
    return std::strerror(code);
}

}  // namespace

FileStamp Replace(std::string_view path, std::span<const std::uint8_t> bytes,
                  const FileStamp* whenRead, const ReplaceSteps& steps) {
    const std::string full = FullPath(path);  // as messages name it
    const std::string target = steps.ownFile ? full : FinalTarget(full);
    const std::string folder = FolderOf(target);
    const std::string fileName = FileNameOf(target);
    const SaveLock lock(folder, full, steps.lockWait, !steps.lockHeld);
    const int dir = lock.Folder();
    if (steps.bytesUnderLock) bytes = steps.bytesUnderLock();

    struct stat oldStat {};
    if (steps.ownFile) RemoveWhatIsNotOurs(dir, full, fileName);
    const bool exists =
        (steps.ownFile ? ::lstat(target.c_str(), &oldStat) : ::stat(target.c_str(), &oldStat)) == 0;
    if (exists) {
        RefuseReadOnly(full, oldStat);
        if (::access(target.c_str(), W_OK) != 0) ThrowCannotCreateFile(full, std::strerror(errno));
    }
    struct stat dirStat {};
    if (::fstat(dir, &dirStat) != 0) ThrowCannotCreateFile(full, std::strerror(errno));
    if ((dirStat.st_mode & kAnyWrite) == 0) ThrowCannotCreateFile(full, std::strerror(EACCES));

    // The old file, held open: the checks below compare this very file, and
    // after the exchange it tells whether the file taken away is the one
    // loaded.
    Fd old;
    FileStamp expected;
    if (exists) {
        old = Fd(::open(target.c_str(),
                        O_RDONLY | O_CLOEXEC | O_NONBLOCK | (steps.ownFile ? O_NOFOLLOW : 0)));
        if (!old.IsOpen()) ThrowCannotCreateFile(full, std::strerror(errno));
        const FileStamp now = detail::StampOfOpenFile(old.Get());
        if (whenRead && whenRead->exists) {
            if (!(now == *whenRead) && !detail::StillTheFileRead(old.Get(), now, *whenRead)) {
                ThrowChanged(full);
            }
            expected = Settled(now, *whenRead);
        } else {
            expected = now;
            std::uint64_t hash = 0;
            if (detail::HashOfOpenFile(old.Get(), hash)) expected.bytesHash = hash;
        }
    }
    if (steps.checkOnly) return expected;

    RemoveLeftovers(dir, fileName);
    StepsAroundBackup around(steps);
    const FileStamp settled =
        around.Backup(exists, expected, full, [&] { return detail::StampOfOpenFile(old.Get()); });

    std::string temp;
    Fd out;
    for (unsigned attempt = 0; attempt < 100 && !out.IsOpen(); ++attempt) {
        temp = TemporaryNameFor(fileName, NextUnique());
        // A new save gets the mode that the user's umask gives; the copy of
        // an existing one stays private until it has the old file's mode.
        out = Fd(::openat(dir, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                          exists ? 0600 : 0666));
        if (!out.IsOpen() && errno != EEXIST) break;
    }
    if (!out.IsOpen()) ThrowCannotCreateFile(full, std::strerror(errno));

    bool ok = WriteAll(out.Get(), bytes);
    int writeError = ok ? 0 : errno;
    if (ok && exists) {
        ok = ::fchmod(out.Get(), oldStat.st_mode & 07777) == 0;
        if (!ok) writeError = errno;
        // Keep the owner where we may; a user's own file is already theirs.
        if (ok && ::geteuid() == 0) (void)!::fchown(out.Get(), oldStat.st_uid, oldStat.st_gid);
        if (ok) CopyExtendedAttributes(old.Get(), out.Get());
    }
    // The hashes are made while the disk takes our bytes: ours, for the stamp
    // that the next save compares, and, where the old file is recent, its
    // own, if its times already tell every write made after this moment (if
    // not, its bytes are compared after the exchange).
    const bool oldHashedNow =
        exists && settled.recent && settled.bytesHash && detail::TimesTellWritesFromNow(settled);
    std::uint64_t ourHash = 0;
    bool oldAsRead = true;
    std::thread hashing([&] {
        ourHash = detail::HashOfBytes(bytes);
        std::uint64_t oldHash = 0;
        if (oldHashedNow) {
            oldAsRead = detail::HashOfOpenFile(old.Get(), oldHash) && oldHash == *settled.bytesHash;
        }
    });
    if (ok && ::fsync(out.Get()) != 0) {
        ok = false;
        writeError = errno;
    }
    hashing.join();
    if (!ok) {
        out.Close();
        ::unlinkat(dir, temp.c_str(), 0);
        throw CannotWriteFile(full, WriteFailureReason(writeError));
    }
    auto removeOurs = [&] { (void)::unlinkat(dir, temp.c_str(), 0); };
    auto refuse = [&] {
        removeOurs();
        ThrowChanged(full);
    };
    if (!oldAsRead) refuse();
    FileStamp atExchange = settled;  // what the file taken away must match
    if (oldHashedNow) atExchange.bytesHash.reset();

    if (!exists) {
        if (steps.atSwap) steps.atSwap();
        // A file that another program made meanwhile is the one to keep.
        if (::renameat2(dir, temp.c_str(), dir, fileName.c_str(), RENAME_NOREPLACE) != 0) {
            int code = errno;
            if (NoExchangeHere(code)) {
                code = ::linkat(dir, temp.c_str(), dir, fileName.c_str(), 0) == 0 ? 0 : errno;
                removeOurs();
            }
            if (code == EEXIST) refuse();
            if (code != 0) {
                removeOurs();
                ThrowCannotCreateFile(full, std::strerror(code));
            }
        }
    } else {
        // The last check before the exchange: the same file under the name,
        // not written since the backup.
        struct stat atName {};
        const FileStamp now = detail::StampOfOpenFile(old.Get());
        if (::fstatat(dir, fileName.c_str(), &atName, 0) != 0 ||
            static_cast<std::uint64_t>(atName.st_dev) != settled.volume ||
            static_cast<std::uint64_t>(atName.st_ino) != settled.fileId ||
            !(now == settled || detail::StillTheFileRead(old.Get(), now, settled))) {
            refuse();
        }
        if (steps.atSwap) steps.atSwap();

        if (::renameat2(dir, temp.c_str(), dir, fileName.c_str(), RENAME_EXCHANGE) == 0) {
            // The exchange moved the change time of both files, so what tells
            // here is the identity, the size, the modification time and,
            // for a recent file not hashed above, the bytes.
            struct stat aside {};
            FileStamp oldNow = detail::StampOfOpenFile(old.Get());
            const bool same = ::fstatat(dir, temp.c_str(), &aside, AT_SYMLINK_NOFOLLOW) == 0 &&
                              static_cast<std::uint64_t>(aside.st_dev) == settled.volume &&
                              static_cast<std::uint64_t>(aside.st_ino) == settled.fileId;
            oldNow.changed = settled.changed;
            if (!same || !detail::StillTheFileRead(old.Get(), oldNow, atExchange)) {
                // Put back what we took away; our file goes.
                if (::renameat2(dir, temp.c_str(), dir, fileName.c_str(), RENAME_EXCHANGE) != 0) {
                    (void)::renameat(dir, temp.c_str(), dir, fileName.c_str());
                    ThrowChanged(full);
                }
                refuse();
            }
            removeOurs();  // now the old file
        } else if (const int code = errno; NoExchangeHere(code)) {
            if (::renameat(dir, temp.c_str(), dir, fileName.c_str()) != 0) {
                const int renameCode = errno;
                removeOurs();
                ThrowCannotCreateFile(full, std::strerror(renameCode));
            }
        } else {
            removeOurs();
            ThrowCannotCreateFile(full, std::strerror(code));
        }
    }

    // The rename is durable only once the folder's entry is on disk too.
    (void)::fsync(dir);
    around.Landed();
    FileStamp ours = detail::StampOfOpenFile(out.Get());
    // Our own file is recent by its nature: its bytes stand in for its times.
    ours.recent = true;
    ours.bytesHash = ourHash;
    return ours;
}

}  // namespace detail

struct SaveWriteLock::Held {
    Held(const std::string& full, std::chrono::milliseconds wait)
        : lock(detail::FolderOf(detail::FinalTarget(full)), full, wait) {}
    detail::SaveLock lock;
};

SaveWriteLock::SaveWriteLock(std::string_view path, std::chrono::milliseconds wait)
    : held_(std::make_unique<Held>(FullPath(path), wait)) {}

SaveWriteLock::~SaveWriteLock() = default;

// One rename puts the new file in place: a load sees the old file or the new.
struct SaveReadGuard::Held {};

SaveReadGuard::SaveReadGuard(std::string_view /*path*/) {}

SaveReadGuard::~SaveReadGuard() = default;

}  // namespace platform
