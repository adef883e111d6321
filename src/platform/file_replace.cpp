#include "platform/file_replace.h"

#include <atomic>
#include <chrono>
#include <cstring>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/error.h"
#include "platform/file_stamp_native.h"
#include "platform/messages.h"
#include "platform/native_file.h"
#include "platform/sharing_retry.h"

#ifdef _WIN32
#include "platform/windows_api.h"
#else
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#endif

// Why the replacement is made the way it is, and what it cannot close.
//
// Our own saves lock each other out for the whole check, write and
// replacement, so between two of them nothing is lost: the second one takes
// the lock only after the first has put its file in place, and then finds
// the file changed since its own load and refuses.
//
// Another program (the game) takes no part in the lock. Against it the file
// is checked twice: once before anything is written, and once more right at
// the replacement, against a stamp that a write cannot leave as it was
// (identity, size and times to the file system's finest tick, and the bytes
// themselves where the file was written too shortly before it was read for
// its times to tell; see FileStamp). On Linux the replacement is an
// atomic exchange of the two names, after which the file taken away is
// checked again: a file that another program put under the name in the
// meantime, or wrote into, is put back and the save refused. What stays open:
// - Linux: a write into the old file, by a program that opened it before the
//   exchange, that lands after the check of the exchanged-out file. It goes
//   into a file that no longer has the save's name. Also a write in the
//   moments from the last full check to the exchange by a program that then
//   sets the modification time back (the exchange itself moves the change
//   time, so that one cannot tell). (Without the exchange, on file systems
//   that lack it, the time from the last check to the rename.)
// - Windows: the system's replace moves the old file aside, and the file put
//   aside is checked: one that another program put under the name, or wrote
//   into, after our last look is put back (in two steps, not one: a reader
//   may find no file for that moment). A write into the old file by a
//   program that holds it open, landing after that check, goes into a file
//   that no longer has the save's name.
// Neither can be closed from our side: the game would have to take the same
// lock, or write only through a rename that refuses to overwrite.

namespace platform {
namespace {

constexpr std::string_view kTemporaryStart = ".ive-";
constexpr std::size_t kHashDigits = 16;
constexpr std::size_t kUniqueDigits = 8;

std::string Hex(std::uint64_t value, std::size_t digits) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text(digits, '0');
    for (std::size_t i = digits; i-- > 0; value >>= 4) text[i] = kDigits[value & 0xF];
    return text;
}

bool IsLowerHex(std::string_view text) {
    for (const char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

// The save's name as the file system compares names: on Windows without
// regard to case, so that two spellings of one save share their temporary
// names and their lock.
std::string NameAsCompared(std::string_view fileName) {
#ifdef _WIN32
    std::wstring wide = Wide(fileName);
    if (!wide.empty()) CharUpperBuffW(wide.data(), static_cast<DWORD>(wide.size()));
    return Utf8(wide);
#else
    return std::string(fileName);
#endif
}

std::string TemporaryStartFor(std::string_view saveFileName) {
    const std::string name = NameAsCompared(saveFileName);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(name.data());
    return std::string(kTemporaryStart) +
           Hex(detail::HashOfBytes(std::span<const std::uint8_t>(bytes, name.size())),
               kHashDigits) +
           "-";
}

// True for a new file of a save of `saveFileName`, or (Windows) the old file
// that the replace put aside: TemporaryNameFor's form with ".tmp" or ".old".
bool IsTemporaryOf(std::string_view entry, std::string_view saveFileName) {
    const std::string start = TemporaryStartFor(saveFileName);
    if (entry.size() != start.size() + kUniqueDigits + 4 || !entry.starts_with(start)) {
        return false;
    }
    const std::string_view unique = entry.substr(start.size(), kUniqueDigits);
    const std::string_view end = entry.substr(start.size() + kUniqueDigits);
    return IsLowerHex(unique) && (end == ".tmp" || end == ".old");
}

std::uint32_t NextUnique() {
    static std::atomic<std::uint32_t> next{std::random_device{}()};
    // Spread consecutive numbers, so that two processes seeded close together
    // do not walk into each other's names.
    return next.fetch_add(1) * 2654435761u;
}

std::string FileNameOf(const std::string& full) {
    const std::size_t slash = full.find_last_of("/\\");
    return slash == std::string::npos ? full : full.substr(slash + 1);
}

[[noreturn]] void ThrowChanged(const std::string& full) { throw ChangedSinceLoad(full); }

[[noreturn]] void ThrowSaveInProgress(const std::string& full) { throw SaveInProgress(full); }

// What the later checks compare, once the file `now` was found to be the one
// `before`: its identity and times as they are now, the hash of the bytes it
// was found to hold, and recent where either was (its times do not tell).
FileStamp Settled(const FileStamp& now, const FileStamp& before) {
    FileStamp settled = now;
    settled.bytesHash = before.bytesHash;
    settled.recent = now.recent || before.recent;
    return settled;
}

// The check right after the backup: the same file, of the same size. Times
// that moved (a backup made as a hard link moves the change time, and so may
// anything else) leave the bytes to tell, at the replacement, where they are
// compared anyway; without the loaded bytes' hash they are a change.
bool SettledAfterBackup(const FileStamp& now, const FileStamp& expected, FileStamp& settled) {
    if (!now.exists || now.volume != expected.volume || now.fileId != expected.fileId ||
        now.size != expected.size) {
        return false;
    }
    settled = Settled(now, expected);
    if (now == expected) return true;
    settled.recent = true;
    return settled.bytesHash.has_value();
}

// Runs a replacement's failure step when it is left without having landed.
// Made after the lock, so that it runs while the lock is still held.
class UnlessLanded {
  public:
    explicit UnlessLanded(const std::function<void()>& ifFailed) : ifFailed_(ifFailed) {}
    ~UnlessLanded() {
        if (landed_ || !ifFailed_) return;
        try {
            ifFailed_();
        } catch (...) {  // the failure that brought us here is the one to tell
        }
    }
    UnlessLanded(const UnlessLanded&) = delete;
    UnlessLanded& operator=(const UnlessLanded&) = delete;
    void Landed() { landed_ = true; }

  private:
    const std::function<void()>& ifFailed_;
    bool landed_ = false;
};

}  // namespace

std::string TemporaryNameFor(std::string_view saveFileName, std::uint32_t unique) {
    return TemporaryStartFor(saveFileName) + Hex(unique, kUniqueDigits) + ".tmp";
}

#ifdef _WIN32

namespace {

// Our saves of one file exclude each other through a mutex named after the
// file. The system releases it when its holder dies, so a save that was
// killed never blocks the next one.
class SaveLock {
  public:
    SaveLock(const std::string& full, std::chrono::milliseconds wait, bool take = true) {
        if (!take) return;
        const std::string name = NameAsCompared(full);
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(name.data());
        const std::wstring mutexName =
            L"Local\\inveditor-save-" +
            Wide(Hex(detail::HashOfBytes(std::span<const std::uint8_t>(bytes, name.size())),
                     kHashDigits));
        mutex_ = CreateMutexW(nullptr, FALSE, mutexName.c_str());
        if (mutex_ == nullptr) ThrowCannotCreateFile(full, LastOsError().text);
        const DWORD got = WaitForSingleObject(mutex_, static_cast<DWORD>(wait.count()));
        if (got != WAIT_OBJECT_0 && got != WAIT_ABANDONED) {
            CloseHandle(mutex_);
            ThrowSaveInProgress(full);
        }
    }
    ~SaveLock() {
        if (mutex_ == nullptr) return;
        ReleaseMutex(mutex_);
        CloseHandle(mutex_);
    }
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;

  private:
    HANDLE mutex_ = nullptr;
};

class Handle {
  public:
    explicit Handle(HANDLE h = INVALID_HANDLE_VALUE) : h_(h) {}
    ~Handle() { Close(); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    Handle(Handle&& other) noexcept : h_(other.h_) { other.h_ = INVALID_HANDLE_VALUE; }
    Handle& operator=(Handle&& other) noexcept {
        Close();
        h_ = other.h_;
        other.h_ = INVALID_HANDLE_VALUE;
        return *this;
    }
    HANDLE Get() const { return h_; }
    bool IsOpen() const { return h_ != INVALID_HANDLE_VALUE; }
    void Close() {
        if (IsOpen()) CloseHandle(h_);
        h_ = INVALID_HANDLE_VALUE;
    }

  private:
    HANDLE h_;
};

std::wstring FolderOf(const std::wstring& full) {
    const std::size_t slash = full.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring() : full.substr(0, slash + 1);
}

void RemoveLeftovers(const std::wstring& folder, const std::string& fileName) {
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((folder + L"*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return;
    std::vector<std::wstring> leftovers;
    do {
        if (IsTemporaryOf(Utf8(found.cFileName), fileName)) leftovers.push_back(found.cFileName);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    for (const std::wstring& name : leftovers) {
        const std::wstring path = folder + name;
        SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(path.c_str());
    }
}

Handle OpenToLook(const std::wstring& path) {
    Handle h;
    RetryWhileShared([&] {
        h = Handle(CreateFileW(path.c_str(), GENERIC_READ,
                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        return h.IsOpen();
    });
    return h;
}

// The stamp of the file under a name, looked at for a moment only: a handle
// held any longer would keep the game from putting its own save in place.
FileStamp StampAt(const std::wstring& path, std::optional<std::uint64_t>* hash = nullptr) {
    Handle h = OpenToLook(path);
    if (!h.IsOpen()) return FileStamp{};
    FileStamp stamp = detail::StampOfOpenFile(h.Get());
    if (hash) {
        std::uint64_t bytes = 0;
        if (detail::HashOfOpenFile(h.Get(), bytes)) *hash = bytes;
    }
    return stamp;
}

bool SameFile(const FileStamp& a, const FileStamp& b) {
    return a.exists && b.exists && a.volume == b.volume && a.fileId == b.fileId;
}

// Whether the file under a name is still the one `expected` (see
// detail::StillTheFileRead), with its stamp as it is now.
bool StillTheFileAt(const std::wstring& path, const FileStamp& expected, FileStamp& now) {
    Handle h = OpenToLook(path);
    now = h.IsOpen() ? detail::StampOfOpenFile(h.Get()) : FileStamp{};
    return now.exists && detail::StillTheFileRead(h.Get(), now, expected);
}

std::string_view WriteFailureReason(const OsError& error) {
    if (error.code == ERROR_DISK_FULL || error.code == ERROR_HANDLE_DISK_FULL) {
        return msg::kDiskFull;
    }
    if (error.code == ERROR_FILE_TOO_LARGE) return msg::kFileTooLarge;
    return error.text;
}

FileStamp Replace(std::string_view path, std::span<const std::uint8_t> bytes,
                  const FileStamp* whenRead, const ReplaceSteps& steps) {
    const std::string full = FullPath(path);
    const std::wstring target = Wide(full);
    const std::wstring folder = FolderOf(target);
    const std::string fileName = FileNameOf(full);
    const SaveLock lock(full, steps.lockWait, !steps.lockHeld);
    if (steps.bytesUnderLock) bytes = steps.bytesUnderLock();

    const DWORD attributes = GetFileAttributesW(target.c_str());
    const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    if (exists && (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY))) {
        ThrowCannotCreateFile(full, OsErrorOf(ERROR_ACCESS_DENIED).text);
    }
    if (exists) {
        // Prove that the file itself may be written, as a plain overwrite would.
        HANDLE probe = INVALID_HANDLE_VALUE;
        if (!RetryWhileShared([&] {
                probe = CreateFileW(target.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
                return probe != INVALID_HANDLE_VALUE;
            })) {
            ThrowCannotCreateFile(full, LastOsError().text);
        }
        CloseHandle(probe);
    }

    FileStamp expected;
    if (exists) {
        if (whenRead && whenRead->exists) {
            FileStamp now = StampAt(target);
            if (!now.exists) ThrowCannotCreateFile(full, LastOsError().text);
            if (!(now == *whenRead) && !StillTheFileAt(target, *whenRead, now)) ThrowChanged(full);
            expected = Settled(now, *whenRead);
        } else {
            std::optional<std::uint64_t> hash;
            expected = StampAt(target, &hash);
            if (!expected.exists) ThrowCannotCreateFile(full, LastOsError().text);
            expected.bytesHash = hash;
        }
    }
    if (steps.checkOnly) return expected;

    RemoveLeftovers(folder, fileName);
    if (steps.beforeReplace) steps.beforeReplace();
    UnlessLanded undo(steps.ifFailed);
    FileStamp settled = expected;
    if (exists) {
        if (!SettledAfterBackup(StampAt(target), expected, settled)) ThrowChanged(full);
    }

    std::wstring temp;
    Handle out;
    for (unsigned attempt = 0; attempt < 100 && !out.IsOpen(); ++attempt) {
        temp = folder + Wide(TemporaryNameFor(fileName, NextUnique()));
        out = Handle(CreateFileW(temp.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ,
                                 nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!out.IsOpen() && GetLastError() != ERROR_FILE_EXISTS) break;
    }
    if (!out.IsOpen()) ThrowCannotCreateFile(full, LastOsError().text);

    std::size_t done = 0;
    bool ok = true;
    while (ok && done < bytes.size()) {
        const std::size_t left = bytes.size() - done;
        const DWORD chunk = left > 0x10000000u ? 0x10000000u : static_cast<DWORD>(left);
        DWORD wrote = 0;
        ok = WriteFile(out.Get(), bytes.data() + done, chunk, &wrote, nullptr) && wrote == chunk;
        done += wrote;
    }
    ok = ok && FlushFileBuffers(out.Get());
    const OsError writeError = LastOsError();
    FileStamp ours = detail::StampOfOpenFile(out.Get());
    out.Close();
    if (!ok) {
        DeleteFileW(temp.c_str());
        throw CannotWriteFile(full, WriteFailureReason(writeError));
    }
    auto refuse = [&] {
        DeleteFileW(temp.c_str());
        ThrowChanged(full);
    };

    if (!exists) {
        if (steps.atSwap) steps.atSwap();
        // Without the replace-existing flag the move fails if another program
        // made the file meanwhile: that file is then the one to keep.
        if (!MoveFileExW(temp.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH)) {
            const OsError error = LastOsError();
            if (error.code == ERROR_ALREADY_EXISTS || error.code == ERROR_FILE_EXISTS) refuse();
            DeleteFileW(temp.c_str());
            ThrowCannotCreateFile(full, error.text);
        }
    } else {
        // The last check, right before the replace.
        FileStamp now = StampAt(target);
        if (!(now == settled) && !StillTheFileAt(target, settled, now)) refuse();
        if (steps.atSwap) steps.atSwap();

        // The replace call is meant to carry the old file's attributes over,
        // but not every implementation does; give them to the new file first.
        constexpr DWORD kKept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
        if (attributes & kKept) (void)SetFileAttributesW(temp.c_str(), attributes & kKept);
        // Without a backup name, a replace that fails after taking the old
        // file away leaves it under no name at all; with one, the old file is
        // always under its own name or the backup's, and goes back where it was.
        std::wstring aside = temp;
        aside.replace(aside.size() - 4, 4, L".old");
        if (!RetryWhileShared([&] {
                return ReplaceFileW(target.c_str(), temp.c_str(), aside.c_str(),
                                    REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr) != 0;
            })) {
            const OsError error = LastOsError();
            MoveFileExW(aside.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH);
            DeleteFileW(temp.c_str());
            ThrowCannotCreateFile(full, error.text);
        }
        // What was put aside must be the file loaded, unchanged (the move
        // may have moved its change time); another program's file, or one
        // written into, goes back under the name and ours goes.
        Handle putAside = OpenToLook(aside);
        FileStamp asideStamp =
            putAside.IsOpen() ? detail::StampOfOpenFile(putAside.Get()) : FileStamp{};
        asideStamp.changed = settled.changed;
        const bool same = SameFile(asideStamp, settled) &&
                          detail::StillTheFileRead(putAside.Get(), asideStamp, settled);
        putAside.Close();
        if (!same) {
            if (!ReplaceFileW(target.c_str(), aside.c_str(), nullptr,
                              REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)) {
                MoveFileExW(aside.c_str(), target.c_str(),
                            MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
            }
            ThrowChanged(full);
        }
        DeleteFileW(aside.c_str());
    }

    undo.Landed();
    if (steps.afterReplace) steps.afterReplace();
    // The stamp of the file now under the name, if it is still ours; if
    // another program replaced it already, ours tells the next save so.
    const FileStamp atName = StampAt(target);
    if (SameFile(atName, ours)) ours = atName;
    // Our own file is recent by its nature: its bytes stand in for its times.
    ours.recent = true;
    ours.bytesHash = detail::HashOfBytes(bytes);
    return ours;
}

}  // namespace

struct SaveReadGuard::Held {
    explicit Held(const std::string& full) : lock(full, kSaveLockWait) {}
    SaveLock lock;
};

SaveReadGuard::SaveReadGuard(std::string_view path)
    : held_(std::make_unique<Held>(FullPath(path))) {}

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

bool NoExchangeHere(int code) { return code == EINVAL || code == ENOSYS || code == ENOTSUP; }

std::string WriteFailureReason(int code) {
    if (code == 0) return std::string(msg::kStreamWrite);
    if (code == ENOSPC) return std::string(msg::kDiskFull);
    if (code == EFBIG) return std::string(msg::kFileTooLarge);
    return std::strerror(code);
}

FileStamp Replace(std::string_view path, std::span<const std::uint8_t> bytes,
                  const FileStamp* whenRead, const ReplaceSteps& steps) {
    const std::string full = FullPath(path);  // as messages name it
    const std::string target = FinalTarget(full);
    const std::string folder = FolderOf(target);
    const std::string fileName = FileNameOf(target);
    const SaveLock lock(folder, full, steps.lockWait, !steps.lockHeld);
    const int dir = lock.Folder();
    if (steps.bytesUnderLock) bytes = steps.bytesUnderLock();

    struct stat oldStat {};
    const bool exists = ::stat(target.c_str(), &oldStat) == 0;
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
        old = Fd(::open(target.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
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
    if (steps.beforeReplace) steps.beforeReplace();
    UnlessLanded undo(steps.ifFailed);
    FileStamp settled = expected;
    if (exists) {
        if (!SettledAfterBackup(detail::StampOfOpenFile(old.Get()), expected, settled)) {
            ThrowChanged(full);
        }
    }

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
    undo.Landed();
    if (steps.afterReplace) steps.afterReplace();
    FileStamp ours = detail::StampOfOpenFile(out.Get());
    // Our own file is recent by its nature: its bytes stand in for its times.
    ours.recent = true;
    ours.bytesHash = ourHash;
    return ours;
}

}  // namespace

// One rename puts the new file in place: a load sees the old file or the new.
struct SaveReadGuard::Held {};

SaveReadGuard::SaveReadGuard(std::string_view /*path*/) {}

#endif

FileStamp ReplaceFileIfUnchanged(std::string_view path, std::span<const std::uint8_t> bytes,
                                 const FileStamp& whenRead, const ReplaceSteps& steps) {
    return Replace(path, bytes, &whenRead, steps);
}

void ReplaceFileContents(std::string_view path, std::span<const std::uint8_t> bytes,
                         const ReplaceSteps& steps) {
    (void)Replace(path, bytes, nullptr, steps);
}

SaveReadGuard::~SaveReadGuard() = default;

}  // namespace platform
