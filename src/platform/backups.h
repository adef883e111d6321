#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// How many backups of one save are kept; older ones go.
inline constexpr std::size_t kBackupsKept = 10;

// Whether a backup may share the save's bytes on disk (a hard link: no copy,
// the old file simply stays when the save is replaced by a new one) or must
// be a copy of them. Tests choose the copy to see it work where links do.
enum class BackupMethod { LinkWhereAllowed, Copy };

// Keeps the save as it is now beside it, as "<file name>.<YYYYMMDD-HHMMSS>.bak"
// in local time ("-2", "-3", ... before ".bak" for a second one within the
// same second; a save whose name is too long for that ending has it cut, with
// a hash of the whole name in place of the rest), then removes the oldest backups of that save
// beyond the newest `kBackupsKept`. Only names of that exact form for that save are ever removed.
// Returns the backup's full path. Fails, naming the save, when no backup can be made; nothing has
// been changed then.
std::string KeepBackup(std::string_view savePath, std::chrono::system_clock::time_point now,
                       BackupMethod method = BackupMethod::LinkWhereAllowed);

// The backups of a save, newest first, as full paths.
std::vector<std::string> BackupsOf(std::string_view savePath);

}  // namespace platform
