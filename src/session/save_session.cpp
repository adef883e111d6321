#include "session/save_session.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

#include "platform/backups.h"
#include "platform/error.h"
#include "platform/file_replace.h"
#include "platform/int_text.h"
#include "platform/messages.h"
#include "platform/native_file.h"

namespace session {
namespace {

const std::string* EntryAt(const catalog::EntryList& list, std::int64_t n) {
    return n >= 0 && static_cast<std::size_t>(n) < list.size() ? &list[static_cast<std::size_t>(n)]
                                                               : nullptr;
}

void CheckSlot(int slot) {
    if (slot < 1 || slot > savefile::kSlotCount) {
        throw platform::SlotDoesNotExist(std::to_string(slot));
    }
}

savefile::SlotNumbers NumbersOf(const savefile::SlotTables& tables, int slot) {
    return {platform::StrToInt(tables.ItemNumbers()[slot]),
            platform::StrToInt(tables.ModifierNumbers()[slot])};
}

// Where the anchor's bytes would first occur once `block` stands in the
// image, if that is before the anchor itself. Only the block's bytes change,
// and the old first occurrence lies behind it, so an earlier one can only
// start within the block or in the two bytes before it.
std::optional<std::int64_t> EarlierAnchor(std::span<const std::uint8_t> image,
                                          std::int64_t anchorOffset,
                                          const savefile::SlotBlock& block) {
    const std::int64_t start = anchorOffset - savefile::kBlockBeforeAnchor;
    const std::int64_t from = std::max<std::int64_t>(0, start - 2);
    const std::int64_t to = start + savefile::kBlockLength + 2;  // still before the anchor
    std::vector<std::uint8_t> window(image.begin() + from, image.begin() + to);
    std::memcpy(window.data() + (start - from), block.data(), sizeof(block));
    const std::uint8_t* anchor = image.data() + image.size() - savefile::kAnchorDistanceFromEnd;
    for (std::size_t i = 0; i + 3 <= window.size(); ++i) {
        if (std::memcmp(window.data() + i, anchor, 3) == 0) {
            return from + static_cast<std::int64_t>(i);
        }
    }
    return std::nullopt;
}

// The steps of a replacement that first keeps the file replaced as a backup,
// under the replacement's lock, so that the backup is the very file replaced.
platform::ReplaceSteps KeepingABackup(const std::string& savePath) {
    platform::ReplaceSteps steps;
    steps.beforeReplace = [savePath] {
        if (platform::IsRegularFile(savePath)) {
            platform::KeepBackup(savePath, std::chrono::system_clock::now());
        }
    };
    return steps;
}

}  // namespace

SaveSession SaveSession::Open(std::string_view gameFolder, std::string_view savePath,
                              MissingSave missing, const std::function<void()>& saveRead) {
    SaveSession s;
    s.savePath_ = platform::FullPath(savePath);
    {
        // No save of ours puts its file in place while this one is read.
        const platform::SaveReadGuard reading(s.savePath_);
        // Taken before the read: a write that slips in between shows as a change.
        s.stamp_ = platform::StampOf(s.savePath_);
        if (missing == MissingSave::NoBlock) {
            s.anchorOffset_ = savefile::FindBlockAnchor(s.image_, s.savePath_);
        } else {
            s.image_.LoadFromFile(s.savePath_);
            s.anchorOffset_ = savefile::FindAnchorIn(s.image_.Bytes());
        }
    }
    // Where the file system keeps whole seconds only, the bytes tell a later
    // write that the times cannot.
    platform::AddBytesAsRead(s.stamp_, s.image_.Bytes());
    if (saveRead) saveRead();
    s.tables_.Read(s.image_, s.anchorOffset_);
    for (int slot = 1; slot <= savefile::kSlotCount; ++slot) {
        s.onDisk_[slot - 1] = NumbersOf(s.tables_, slot);
    }
    s.catalog_ = catalog::LoadCatalog(gameFolder, s.savePath_);
    return s;
}

SlotView SaveSession::Slot(int slot) const {
    CheckSlot(slot);
    const savefile::SlotNumbers n = NumbersOf(tables_, slot);
    return {slot, n.item, n.modifier, EntryAt(catalog_.items, n.item),
            EntryAt(catalog_.modifiers, n.modifier)};
}

void SaveSession::Assign(int slot, std::optional<std::int32_t> item,
                         std::optional<std::int32_t> modifier) {
    CheckSlot(slot);
    if (item) {
        if (!EntryAt(catalog_.items, *item)) throw platform::ListIndexOutOfBounds(*item);
        savefile::CheckItemNumber(slot, *item);
    }
    if (modifier) {
        if (!EntryAt(catalog_.modifiers, *modifier)) {
            throw platform::ListIndexOutOfBounds(*modifier);
        }
        savefile::CheckModifierNumber(slot, *modifier);
    }
    const savefile::SlotNumbers now = NumbersOf(tables_, slot);
    SetNumbers(slot, {item.value_or(now.item), modifier.value_or(now.modifier)});
}

void SaveSession::SetNumbers(int slot, savefile::SlotNumbers numbers) {
    CheckSlot(slot);
    savefile::CheckItemNumber(slot, numbers.item);
    savefile::CheckModifierNumber(slot, numbers.modifier);
    tables_.ItemNumbers()[slot] = platform::IntToStr(numbers.item);
    tables_.ModifierNumbers()[slot] = platform::IntToStr(numbers.modifier);
}

bool SaveSession::HasUnsavedEdits() const {
    for (int slot = 1; slot <= savefile::kSlotCount; ++slot) {
        if (NumbersOf(tables_, slot) != onDisk_[slot - 1]) return true;
    }
    return false;
}

bool SaveSession::ChangedOnDisk() const { return platform::ChangedSince(savePath_, stamp_); }

void SaveSession::RefuseFalseAnchor(const savefile::SlotBlock& block) const {
    if (const auto at = EarlierAnchor(image_.Bytes(), anchorOffset_, block)) {
        // Name the first changed slot whose bytes the false anchor touches.
        const std::int64_t start = anchorOffset_ - savefile::kBlockBeforeAnchor;
        int slot = static_cast<int>(std::max<std::int64_t>(0, *at - start) / 8) + 1;
        const int last =
            std::min<int>(savefile::kSlotCount, static_cast<int>((*at + 2 - start) / 8) + 1);
        for (int s = slot; s <= last; ++s) {
            if (block[s - 1] != tables_.Block()[s - 1]) {
                slot = s;
                break;
            }
        }
        throw platform::FalseAnchor(slot);
    }
}

void SaveSession::CheckStore() const {
    RefuseFalseAnchor(tables_.Encoded());
    platform::RefuseIfChangedSince(savePath_, stamp_);
}

void SaveSession::Store(Backup backup) {
    const savefile::SlotBlock block = tables_.Encoded();
    RefuseFalseAnchor(block);
    const platform::ReplaceSteps steps =
        backup == Backup::Keep ? KeepingABackup(savePath_) : platform::ReplaceSteps{};
    tables_.WriteBlock(image_, anchorOffset_, block);
    // What is on disk then is our own copy; a further save may replace it.
    stamp_ = platform::ReplaceFileIfUnchanged(savePath_, image_.Bytes(), stamp_, steps);
    for (int slot = 1; slot <= savefile::kSlotCount; ++slot) {
        onDisk_[slot - 1] = NumbersOf(tables_, slot);
    }
}

catalog::Catalog OpenCatalog(std::string_view gameFolder, std::string_view savePath) {
    const std::string full = platform::FullPath(savePath);
    platform::OsError error;
    if (!platform::InputFile::Open(full, error).IsOpen()) {
        platform::ThrowCannotOpenFile(full, error.text);
    }
    return catalog::LoadCatalog(gameFolder, full);
}

std::string RestoreBackup(std::string_view savePath, const std::optional<std::string>& backup) {
    const std::string full = platform::FullPath(savePath);
    const std::vector<std::string> backups = platform::BackupsOf(full);
    std::string chosen;
    if (backup) {
        const std::string named = platform::FullPath(*backup);
        if (std::find(backups.begin(), backups.end(), named) == backups.end()) {
            throw platform::NotABackupOf(named, full);
        }
        chosen = named;
    } else {
        if (backups.empty()) throw platform::NoBackups(full);
        chosen = backups.front();
    }
    platform::MemoryStream bytes;
    bytes.LoadFromFile(chosen);
    platform::ReplaceFileContents(full, bytes.Bytes(), KeepingABackup(full));
    return chosen;
}

}  // namespace session
