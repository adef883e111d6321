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

// Runs the step that comes right before the replacement (the backup) and
// returns what the file must still be at the replacement: the stamp that
// `stampNow` takes after that step, with the hash of the bytes loaded. Fails
// as changed when the file (if it `exists`) is no longer the one `expected`.
// A backup made as a hard link adds a name to the file and so moves its
// change time; that alone is no change of its content. (The bytes are
// compared once, at the replacement, where it counts.)
FileStamp SettledAfterBackup(const ReplaceSteps& steps, bool exists, const FileStamp& expected,
                             std::uint64_t linksBefore, const std::string& full,
                             const std::function<FileStamp()>& stampNow);

// The replacement itself, as this system makes it: against the file stamped
// `whenRead`, or against whatever the file holds when `whenRead` is null.
FileStamp Replace(std::string_view path, std::span<const std::uint8_t> bytes,
                  const FileStamp* whenRead, const ReplaceSteps& steps);

}  // namespace platform::detail
