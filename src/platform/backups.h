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
// existing file is never overwritten. A save with other names (hard links)
// gets a copy whatever the method. Returns the backup's full path. The
// backup is not yet the editor's: NoteBackup makes it so before the save it
// was made for lands, and DropBackup removes it when that save fails. Fails,
// naming the save, when no backup can be made; nothing has been changed then.
std::string MakeBackup(std::string_view savePath, std::chrono::system_clock::time_point now,
                       BackupMethod method = BackupMethod::LinkWhereAllowed);

// Removes a backup that MakeBackup made for a save that then failed.
void DropBackup(std::string_view backupPath) noexcept;

// Names the backup in the save's record of the editor's backups (see
// BackupRecordOf) as the newest, not yet landed, before the save's new file
// is put in place: a save that dies at any later point leaves a record that
// names it. A record that cannot be written fails, with the backup removed,
// as "Cannot make a backup of "<save>", so nothing was written. <why the
// record could not be written>".
void NoteBackup(std::string_view savePath, std::string_view backupPath,
                std::chrono::system_clock::time_point now, SaveLockHeld held);

// MakeBackup and NoteBackup in one, with no moment between them in which a
// save that dies leaves a backup that the record does not name: a link
// (whose identity is the save's own) is named before it is made, a copy as
// soon as it is. Fails as either.
std::string MakeNotedBackup(std::string_view savePath, std::chrono::system_clock::time_point now,
                            SaveLockHeld held,
                            BackupMethod method = BackupMethod::LinkWhereAllowed);

// Marks the backup in the record as landed (noting it first if NoteBackup did
// not), once the save it was made for is in place, then removes the editor's
// backups of that save beyond its oldest and its newest `kBackupsKept`. Only
// files that the record names and that are still the very files the editor
// made (regular files, not links or folders, with the device, inode, size
// and modification time recorded) are ever removed. Never fails: a record
// that cannot be written now still names the backup, unmarked, and the next
// save marks it.
void RecordBackup(std::string_view savePath, std::string_view backupPath,
                  std::chrono::system_clock::time_point now, SaveLockHeld held) noexcept;

// MakeBackup, NoteBackup and RecordBackup at once, for a save that is
// already in place.
std::string KeepBackup(std::string_view savePath, std::chrono::system_clock::time_point now,
                       BackupMethod method = BackupMethod::LinkWhereAllowed);

// True when the save is a regular file with other names (hard links), which
// keep its old bytes when a save gives its own name a new file.
bool HasOtherNames(std::string_view savePath);

// One of the editor's backups of a save.
struct BackupEntry {
    std::string path;       // full path
    std::int64_t madeAt;    // when the editor made it, seconds since 1970 (UTC)
    std::string localTime;  // the same as local time, "YYYY-MM-DD HH:MM:SS"
    std::int64_t size;      // bytes
    // False for a file named as the editor names this save's backups that
    // its record does not name (kept by an earlier version's save that died,
    // or left when the record was lost): shown, with its modification time as
    // `madeAt`, but never chosen by a restore and never removed.
    bool recorded = true;
};

// The editor's backups of a save that are still there, newest first, in the
// order in which the editor made them (whatever the clock said then); after
// them those not recorded, newest name first.
std::vector<BackupEntry> BackupEntriesOf(std::string_view savePath);

// The recorded ones, as full paths.
std::vector<std::string> BackupsOf(std::string_view savePath);

// The hidden file beside the save that records which backups the editor made,
// in what order, and what each file is: ".<save name>.ive-backups". It is the
// editor's own file: never read or written through a link, read only as a
// regular file of sane size, and replaced when anything else stands under
// its name. A damaged record forgets some backups (they stay on disk, listed
// as not recorded, never removed by the editor) and never fails a save.
std::string BackupRecordOf(std::string_view savePath);

// True when `fileName` has the form of a backup name of the save named
// `saveFileName` (whoever made the file).
bool IsBackupName(std::string_view fileName, std::string_view saveFileName);

}  // namespace platform
