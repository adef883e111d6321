#pragma once

// The text of the record that the editor keeps of a save's backups; only the
// platform layer's backups and the fuzz target use it.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform::detail {

// What a file on disk is: a file put under a backup's name later, even one
// that the system gave a deleted backup's inode, differs in one of them.
struct FileIdentity {
    std::uint64_t volume = 0;
    std::uint64_t fileId = 0;
    std::int64_t size = 0;
    std::int64_t modified = 0;  // nanoseconds (100 ns ticks on Windows)
    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// One backup in the record.
struct RecordEntry {
    std::string name;         // in the save's folder, a backup name of the save
    std::int64_t madeAt = 0;  // seconds since 1970 (UTC)
    FileIdentity identity;
    // Written before the save's new file is put in place and marked once it
    // is: a backup that is not marked belongs to a save that died on the way
    // (before or after its landing).
    bool landed = false;
    // Read from a record of an earlier version, which kept the inode number
    // alone: only that is compared until the next save records the rest.
    bool inodeOnly = false;
};

// Far above any record of ours (a line per backup, a dozen backups).
inline constexpr std::size_t kLongestRecord = std::size_t{1} << 20;

// The record's entries, oldest first. A line that cannot be read, and one
// whose name is not a backup name of the save named `saveName` (which could
// otherwise lead the pruning to any other file), is skipped; a name given
// twice counts where it was given last.
std::vector<RecordEntry> ParseBackupRecord(std::string_view text, std::string_view saveName);

// The record's text for the entries. Names are written with every control
// byte, DEL and "%" as "%XX", so that no name can add or change a line.
std::string BackupRecordText(const std::vector<RecordEntry>& entries);

}  // namespace platform::detail
