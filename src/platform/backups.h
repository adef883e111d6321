#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// How many of a save's newest backups are kept, besides its oldest one (the
// closest to the save as it was before the editor first wrote it).
inline constexpr std::size_t kBackupsKept = 10;

// Whether a backup may share the save's bytes on disk (a hard link: no copy,
// the old file simply stays when the save is replaced by a new one) or must
// be a copy of them. Tests choose the copy to see it work where links do.
enum class BackupMethod { LinkWhereAllowed, Copy };

// Whether the caller already holds the save's lock (it runs as a step of the
// save's own replacement), or the record is to be written under a lock of
// its own.
enum class SaveLockHeld { No, Yes };

// Keeps the save as it is now beside it, as "<file name>.<YYYYMMDD-HHMMSS>.bak"
// in local time ("-2", "-3", ... before ".bak" for a second one within the
// same second or a name already taken; a save whose name is too long for that
// ending has it cut, with a hash of the whole name in place of the rest). An
// existing file is never overwritten. Returns the backup's full path. The
// backup is not yet the editor's: RecordBackup makes it so once the save it
// was made for has landed, and DropBackup removes it when that save fails.
// Fails, naming the save, when no backup can be made; nothing has been
// changed then.
std::string MakeBackup(std::string_view savePath, std::chrono::system_clock::time_point now,
                       BackupMethod method = BackupMethod::LinkWhereAllowed);

// Removes a backup that MakeBackup made for a save that then failed.
void DropBackup(std::string_view backupPath) noexcept;

// Notes the backup in the save's record of the editor's backups (see
// BackupRecordOf) as the newest, then removes the editor's backups of that
// save beyond its oldest and its newest `kBackupsKept`. Only files that the
// record names, that are still the very files the editor made (regular
// files, not links or folders, with the same identity on disk), are ever
// removed. A record that cannot be written leaves the backup unrecorded: kept,
// and never removed by the editor. Never fails.
void RecordBackup(std::string_view savePath, std::string_view backupPath,
                  std::chrono::system_clock::time_point now, SaveLockHeld held) noexcept;

// MakeBackup and RecordBackup at once, for a save that is already in place.
std::string KeepBackup(std::string_view savePath, std::chrono::system_clock::time_point now,
                       BackupMethod method = BackupMethod::LinkWhereAllowed);

// One of the editor's backups of a save.
struct BackupEntry {
    std::string path;       // full path
    std::int64_t madeAt;    // when the editor made it, seconds since 1970 (UTC)
    std::string localTime;  // the same as local time, "YYYY-MM-DD HH:MM:SS"
    std::int64_t size;      // bytes
};

// The editor's backups of a save that are still there, newest first, in the
// order in which the editor made them (whatever the clock said then).
std::vector<BackupEntry> BackupEntriesOf(std::string_view savePath);

// The same, as full paths.
std::vector<std::string> BackupsOf(std::string_view savePath);

// The hidden file beside the save that records which backups the editor made
// and in what order: ".<save name>.ive-backups". It is read leniently: a
// line that cannot be read is skipped, so a damaged record forgets some
// backups (they stay on disk, never removed by the editor) and never fails a
// save.
std::string BackupRecordOf(std::string_view savePath);

// True when `fileName` has the form of a backup name of the save named
// `saveFileName` (whoever made the file).
bool IsBackupName(std::string_view fileName, std::string_view saveFileName);

}  // namespace platform
