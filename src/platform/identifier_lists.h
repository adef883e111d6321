#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backups.h"

namespace platform {

// The identifiers of the item list and of the modifier list, in list order:
// what a save's numbers mean.
struct IdentifierLists {
    std::vector<std::string> items;
    std::vector<std::string> modifiers;
    friend bool operator==(const IdentifierLists&, const IdentifierLists&) = default;
};

// Notes, beside the save, that the save now on disk was written with these
// lists, and the backup (its full path) that the write kept, if any. Each
// distinct list is kept once, identifiers only, in a hidden file of the
// save's folder (".ive-list-<hash>"), shared by every save there; the save's
// own hidden record (".<save name>.ive-lists") names the lists of each of its
// last writes. A module update then leaves the old lists to carry the save
// by. Never fails: what cannot be written is not noted.
void RecordListsWritten(std::string_view savePath, const IdentifierLists& lists,
                        const std::optional<std::string>& backupPath, SaveLockHeld held) noexcept;

// The lists that the save's newest write noted, or, given a backup (a full
// path), those of the write that kept it; none when nothing readable is
// noted. A list file whose content does not match its name is none.
std::optional<IdentifierLists> RecordedLists(std::string_view savePath,
                                             const std::optional<std::string>& backupPath = {});

// Whether the save's newest write noted these lists; none when nothing is
// noted for it. Reads the save's record alone.
std::optional<bool> LastWrittenWith(std::string_view savePath, const IdentifierLists& lists);
// The same, the lists made only once a record is found: most saves have none.
std::optional<bool> LastWrittenWith(std::string_view savePath,
                                    const std::function<IdentifierLists()>& lists);

// The hidden record of the save: ".<save name>.ive-lists" beside it.
std::string ListsRecordOf(std::string_view savePath);

}  // namespace platform
