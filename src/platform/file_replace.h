#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/file_stamp.h"

namespace platform {

// How long a save waits for another save of the same file to finish.
inline constexpr std::chrono::milliseconds kSaveLockWait{3000};

// What a replacement does besides writing the bytes.
struct ReplaceSteps {
    // Runs under the lock once the file is known to be the one loaded, before
    // anything is written: the save's backup is made here, so that no other
    // save of ours slips in between the backup and the write. An error from
    // it fails the save with nothing written.
    std::function<void()> beforeReplace;
    // Runs under the lock when the replacement fails after beforeReplace ran:
    // what it made for the save (its backup) goes again.
    std::function<void()> ifFailed;
    // Runs under the lock once the new file is in place: the backup is
    // recorded as the editor's here, so a save that failed leaves none. Must
    // not throw; the replacement has landed.
    std::function<void()> afterReplace;
    // Runs under the lock before anything is looked at, and gives the bytes
    // to write in place of those passed: a restore chooses and reads its
    // backup here, so that no save of ours lands between the choice and the
    // write. An error from it fails the replacement with nothing written.
    std::function<std::span<const std::uint8_t>()> bytesUnderLock;
    // The caller already holds the lock that guards this file (a step of
    // another replacement in the same folder writes it): none is taken.
    bool lockHeld = false;
    // The file is one of the editor's own beside a save (its record of
    // backups), in a folder that may come from anywhere: a link under its
    // name is replaced, never followed, and anything else that is not a
    // plain file with that one name (an empty folder, a pipe, a device, a
    // hard link to another file) is removed before the new file is written.
    bool ownFile = false;
    // Only the checks made before anything is written: the replacement
    // fails as it would, or returns the file's stamp having written nothing.
    bool checkOnly = false;
    // Runs after the last check, right before the new file is put in place.
    // Only tests use it, to stand in for another program that writes the
    // save at the worst moment.
    std::function<void()> atSwap;
    std::chrono::milliseconds lockWait = kSaveLockWait;
};

// Puts `bytes` in place of the save's content only if the file is still the
// one stamped `whenRead`, and returns the stamp of the file now on disk (our
// own copy), for a later save of the same load.
//
// The file is never left cut short: the bytes go to a new file in the same
// folder, which is flushed to disk and then put in place of the old one in
// one step. The file keeps its permission bits, owner (where we may), extended
// attributes and ACLs (its attributes on Windows); a save reached through a
// symbolic link is written where it points.
//
// Our own saves of one file exclude each other: the whole check, write and
// replacement runs under an exclusive lock (on Linux on the folder that holds
// the save, on Windows on the save's name). A second save waits up to
// `lockWait` and then fails with "Another program is saving "<full path>" at
// this moment; ...".
//
// The check against other programs is made before anything is written and
// again at the replacement: the file put aside must be the one stamped, or it
// is put back and the save fails with "The save "<full path>" was changed by
// another program after it was loaded; ...". On Windows a file that another
// program holds open (and so keeps from being replaced) for longer than a
// moment fails with "Cannot create file "<full path>". <the system's sharing
// violation>". A file that is gone is written anew, unless another program
// creates it meanwhile.
//
// Before the new file is written, what saves of this file that died left
// behind is removed; nothing else in the folder is touched.
//
// A file that may not be written (read-only, no access, a folder), or a
// folder in which the new file cannot be made, fails with "Cannot create file
// "<full path>". <reason>"; a write that does not complete fails with "Cannot
// write file "<full path>". <reason>" ("Disk full", "File too large", ...).
// On any failure the old file is left exactly as it was and the new file is
// removed.
//
// Whether the file is still the one loaded is decided from what it is: the
// same size and times, or where they differ (a mode changed, a backup made as
// a hard link, the time set), the same bytes as those loaded. Equal bytes are
// no change by another program.
FileStamp ReplaceFileIfUnchanged(std::string_view path, std::span<const std::uint8_t> bytes,
                                 const FileStamp& whenRead, const ReplaceSteps& steps = {});

// The same for a file whatever it holds when the lock is taken, for callers
// that did not read it (a restore of a backup).
void ReplaceFileContents(std::string_view path, std::span<const std::uint8_t> bytes,
                         const ReplaceSteps& steps = {});

// Holds off our own saves of a file while a load reads it. On Windows a
// replacement is more than one step (the old file is put aside before the
// new one takes its name), so a load that ran into one would find no file or
// a file held open; on Linux one rename does it and this does nothing. Waits
// as a save waits for another, then fails the same way.
class SaveReadGuard {
  public:
    explicit SaveReadGuard(std::string_view path);
    ~SaveReadGuard();
    SaveReadGuard(const SaveReadGuard&) = delete;
    SaveReadGuard& operator=(const SaveReadGuard&) = delete;

  private:
    struct Held;
    std::unique_ptr<Held> held_;
};

// Holds the lock that our own saves of a file take (see
// ReplaceFileIfUnchanged) for as long as it lives: a command that reads the
// save, changes it and writes it back takes it before the read, so that a
// second one waits for the first to land and then reads the new bytes, in
// place of refusing a file changed since its read. Its replacements then pass
// ReplaceSteps::lockHeld. Waits as a save waits, then fails the same way.
class SaveWriteLock {
  public:
    explicit SaveWriteLock(std::string_view path, std::chrono::milliseconds wait = kSaveLockWait);
    ~SaveWriteLock();
    SaveWriteLock(const SaveWriteLock&) = delete;
    SaveWriteLock& operator=(const SaveWriteLock&) = delete;

  private:
    struct Held;
    std::unique_ptr<Held> held_;
};

// The name that a save's new file has while it is written, beside the save:
// short, so that a save with the longest name the system allows can still be
// saved, and of a form that a user's file has only by design. `unique` tells
// apart the new files of saves that died one after another.
std::string TemporaryNameFor(std::string_view saveFileName, std::uint32_t unique);

}  // namespace platform
