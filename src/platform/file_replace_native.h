#pragma once

// What the safe save of each system shares with the other; not for use
// outside the platform layer.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "platform/file_replace.h"
#include "platform/file_stamp.h"

namespace platform::detail {

// The save's name as the file system compares names: on Windows without
// regard to case, so that two spellings of one save share their temporary
// names and their lock.
std::string NameAsCompared(std::string_view fileName);

// True for a new file of a save of `saveFileName`, or (Windows) the old file
// that the replace put aside: TemporaryNameFor's form with ".tmp" or ".old".
bool IsTemporaryOf(std::string_view entry, std::string_view saveFileName);

// The number that tells apart the temporary names of one save.
std::uint32_t NextUnique();

std::string FileNameOf(const std::string& full);

[[noreturn]] void ThrowChanged(const std::string& full);
[[noreturn]] void ThrowSaveInProgress(const std::string& full);

// What the later checks compare, once the file `now` was found to be the one
// `before`: its identity and times as they are now, the hash of the bytes it
// was found to hold, and recent where either was (its times do not tell).
FileStamp Settled(const FileStamp& now, const FileStamp& before);

// The steps that a replacement runs around its backup: the backup itself
// (ReplaceSteps::beforeReplace), its undoing when the replacement is left
// without having landed (ifFailed, run on the way out while the lock is still
// held, so the guard is made after the lock), and its recording once it
// landed (afterReplace).
class StepsAroundBackup {
  public:
    explicit StepsAroundBackup(const ReplaceSteps& steps) : steps_(steps) {}
    ~StepsAroundBackup();
    StepsAroundBackup(const StepsAroundBackup&) = delete;
    StepsAroundBackup& operator=(const StepsAroundBackup&) = delete;

    // Runs the backup and returns what the file must still be at the
    // replacement: the stamp that `stampNow` takes after it, with the hash of
    // the bytes loaded. Fails as changed when the file (if it `exists`) is no
    // longer the one `expected`: another file, or another size. A change
    // time that alone moved, on a file whose times tell, is the backup's hard
    // link. Other times that moved leave the bytes to tell, at the
    // replacement, where they are compared anyway; without the loaded bytes'
    // hash they are a change.
    FileStamp Backup(bool exists, const FileStamp& expected, const std::string& full,
                     const std::function<FileStamp()>& stampNow);

    // The new file is in place: the backup stays, and is recorded.
    void Landed();

  private:
    const ReplaceSteps& steps_;
    bool backedUp_ = false;
    bool landed_ = false;
};

// The replacement itself, as this system makes it: against the file stamped
// `whenRead`, or against whatever the file holds when `whenRead` is null.
FileStamp Replace(std::string_view path, std::span<const std::uint8_t> bytes,
                  const FileStamp* whenRead, const ReplaceSteps& steps);

}  // namespace platform::detail
