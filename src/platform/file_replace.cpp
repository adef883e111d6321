#include "platform/file_replace.h"

#include <atomic>
#include <random>
#include <string>

#include "platform/file_replace_native.h"
#include "platform/messages.h"
#include "platform/name_hash.h"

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
namespace detail {
namespace {

constexpr std::string_view kTemporaryStart = ".ive-";
constexpr std::size_t kUniqueDigits = 8;

std::string TemporaryStartFor(std::string_view saveFileName) {
    return std::string(kTemporaryStart) + NameHashHex16(NameAsCompared(saveFileName)) + "-";
}

}  // namespace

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

FileStamp Settled(const FileStamp& now, const FileStamp& before) {
    FileStamp settled = now;
    settled.bytesHash = before.bytesHash;
    settled.recent = now.recent || before.recent;
    return settled;
}

StepsAroundBackup::~StepsAroundBackup() {
    if (landed_ || !backedUp_ || !steps_.ifFailed) return;
    try {
        steps_.ifFailed();
    } catch (...) {  // the failure that brought us here is the one to tell
    }
}

FileStamp StepsAroundBackup::Backup(bool exists, const FileStamp& expected, const std::string& full,
                                    const std::function<FileStamp()>& stampNow) {
    if (steps_.beforeReplace) steps_.beforeReplace();
    backedUp_ = true;
    if (!exists) return expected;
    const FileStamp now = stampNow();
    if (!now.exists || now.volume != expected.volume || now.fileId != expected.fileId ||
        now.size != expected.size) {
        ThrowChanged(full);
    }
    FileStamp settled = Settled(now, expected);
    if (now == expected) return settled;
    // The backup's hard link moves the change time, and nothing else: where
    // the times told every write when the file was checked, one since then
    // would have moved its modification time too. The bytes need no reading.
    if (steps_.beforeReplace && !expected.recent && now.modified == expected.modified) {
        settled.recent = false;
        return settled;
    }
    if (!settled.bytesHash) ThrowChanged(full);
    settled.recent = true;
    return settled;
}

void StepsAroundBackup::Landed() {
    landed_ = true;
    if (steps_.afterReplace) steps_.afterReplace();
}

}  // namespace detail

std::string TemporaryNameFor(std::string_view saveFileName, std::uint32_t unique) {
    return detail::TemporaryStartFor(saveFileName) +
           detail::HexDigits(unique, detail::kUniqueDigits) + ".tmp";
}

FileStamp ReplaceFileIfUnchanged(std::string_view path, std::span<const std::uint8_t> bytes,
                                 const FileStamp& whenRead, const ReplaceSteps& steps) {
    return detail::Replace(path, bytes, &whenRead, steps);
}

void ReplaceFileContents(std::string_view path, std::span<const std::uint8_t> bytes,
                         const ReplaceSteps& steps) {
    (void)detail::Replace(path, bytes, nullptr, steps);
}

}  // namespace platform
