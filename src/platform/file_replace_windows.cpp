#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/error.h"
#include "platform/file_replace.h"
#include "platform/file_replace_native.h"
#include "platform/file_stamp_native.h"
#include "platform/messages.h"
#include "platform/name_hash.h"
#include "platform/native_file.h"
#include "platform/sharing_retry.h"
#include "platform/windows_api.h"

namespace platform {
namespace detail {

std::string NameAsCompared(std::string_view fileName) {
    std::wstring wide = Wide(fileName);
    if (!wide.empty()) CharUpperBuffW(wide.data(), static_cast<DWORD>(wide.size()));
    return Utf8(wide);
}

namespace {

// Our saves of one file exclude each other through a mutex named after the
// file. The system releases it when its holder dies, so a save that was
// killed never blocks the next one.
class SaveLock {
  public:
    SaveLock(const std::string& full, std::chrono::milliseconds wait, bool take = true) {
        if (!take) return;
        const std::wstring mutexName =
            L"Local\\inveditor-save-" + Wide(NameHashHex16(NameAsCompared(full)));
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

// What stands under the name of one of our own files and is not a plain
// file with that one name goes: a reparse point (not what it points to), an
// empty folder, another file's hard link. A folder with files in it is the
// user's, and stays: the write then fails.
void RemoveWhatIsNotOurs(const std::wstring& target, const std::string& full) {
    const DWORD attributes = GetFileAttributesW(target.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return;
    const bool folder = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0 && !folder) {
        Handle h(CreateFileW(target.c_str(), 0,
                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                             OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
        BY_HANDLE_FILE_INFORMATION info{};
        if (!h.IsOpen() || !GetFileInformationByHandle(h.Get(), &info) ||
            info.nNumberOfLinks <= 1) {
            return;
        }
    }
    if (!(folder ? RemoveDirectoryW(target.c_str()) : DeleteFileW(target.c_str()))) {
        ThrowCannotCreateFile(full, LastOsError().text);
    }
}

}  // namespace

FileStamp Replace(std::string_view path, std::span<const std::uint8_t> bytes,
                  const FileStamp* whenRead, const ReplaceSteps& steps) {
    const std::string full = FullPath(path);
    const std::wstring target = Wide(full);
    const std::wstring folder = FolderOf(target);
    const std::string fileName = FileNameOf(full);
    const SaveLock lock(full, steps.lockWait, !steps.lockHeld);
    if (steps.bytesUnderLock) bytes = steps.bytesUnderLock();

    if (steps.ownFile) RemoveWhatIsNotOurs(target, full);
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
    StepsAroundBackup around(steps);
    const FileStamp settled =
        around.Backup(exists, expected, full, [&] { return StampAt(target); });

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

    around.Landed();
    // The stamp of the file now under the name, if it is still ours; if
    // another program replaced it already, ours tells the next save so.
    const FileStamp atName = StampAt(target);
    if (SameFile(atName, ours)) ours = atName;
    // Our own file is recent by its nature: its bytes stand in for its times.
    ours.recent = true;
    ours.bytesHash = detail::HashOfBytes(bytes);
    return ours;
}

}  // namespace detail

struct SaveWriteLock::Held {
    Held(const std::string& full, std::chrono::milliseconds wait) : lock(full, wait) {}
    detail::SaveLock lock;
};

SaveWriteLock::SaveWriteLock(std::string_view path, std::chrono::milliseconds wait)
    : held_(std::make_unique<Held>(FullPath(path), wait)) {}

SaveWriteLock::~SaveWriteLock() = default;

struct SaveReadGuard::Held {
    explicit Held(const std::string& full) : lock(full, kSaveLockWait) {}
    detail::SaveLock lock;
};

SaveReadGuard::SaveReadGuard(std::string_view path)
    : held_(std::make_unique<Held>(FullPath(path))) {}

SaveReadGuard::~SaveReadGuard() = default;

}  // namespace platform
