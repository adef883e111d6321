#include "session/save_session.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <future>
#include <memory>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "platform/backups.h"
#include "platform/error.h"
#include "platform/file_replace.h"
#include "platform/identifier_lists.h"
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

// The steps of a replacement that keeps the file replaced as a backup, under
// the replacement's lock, so that the backup is the very file replaced. The
// backup is part of the save: the record names it before the save lands (a
// record that cannot be written fails the save with nothing written), it goes
// again when the save fails, and it is marked as landed (and older ones are
// pruned) once the save is in place; `landed` then learns which it was.
platform::ReplaceSteps KeepingABackup(
    const std::string& savePath,
    const std::function<void(const std::optional<std::string>&)>& landed = {}) {
    platform::ReplaceSteps steps;
    auto made = std::make_shared<std::optional<std::string>>();
    auto when = std::make_shared<std::chrono::system_clock::time_point>();
    steps.beforeReplace = [savePath, made, when] {
        if (platform::IsRegularFile(savePath)) {
            *when = std::chrono::system_clock::now();
            *made = platform::MakeNotedBackup(savePath, *when, platform::SaveLockHeld::Yes);
        }
    };
    steps.ifFailed = [made] {
        if (*made) platform::DropBackup(**made);
    };
    steps.afterReplace = [savePath, made, when, landed] {
        if (*made) platform::RecordBackup(savePath, **made, *when, platform::SaveLockHeld::Yes);
        if (landed) landed(*made);
    };
    return steps;
}

// The identifiers of the catalog's lists, which give a save's numbers their
// meaning.
platform::IdentifierLists ListsOf(const catalog::Catalog& c) {
    platform::IdentifierLists lists;
    for (const std::string& entry : c.items) lists.items.push_back(catalog::IdentifierOf(entry));
    for (const std::string& entry : c.modifiers) {
        lists.modifiers.push_back(catalog::IdentifierOf(entry));
    }
    return lists;
}

// Whether the bytes can be a save at all: long enough for an anchor, with
// the block that it places lying wholly inside them.
bool CanBeASave(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < static_cast<std::size_t>(savefile::kAnchorDistanceFromEnd)) return false;
    const std::int64_t start = savefile::FindAnchorIn(bytes) - savefile::kBlockBeforeAnchor;
    return start >= 0 && start + savefile::kBlockLength <= static_cast<std::int64_t>(bytes.size());
}

// The backup that the user named: a path, or a bare name in the save's folder.
std::string NamedBackup(const std::string& save, const std::string& named) {
    const bool bare = named.find_first_of("/\\") == std::string::npos;
    const std::filesystem::path folder = platform::FsPath(save).parent_path();
    std::string full =
        platform::FullPath(bare ? platform::Utf8Of(folder / platform::FsPath(named)) : named);
    const std::filesystem::path path = platform::FsPath(full);
    std::error_code ec;
    if (path.parent_path() != folder ||
        !platform::IsBackupName(platform::Utf8Of(path.filename()),
                                platform::Utf8Of(platform::FsPath(save).filename())) ||
        std::filesystem::symlink_status(path, ec).type() != std::filesystem::file_type::regular) {
        throw platform::NotABackupOf(full, save);
    }
    return full;
}

}  // namespace

namespace {

using SharedCatalog = std::shared_ptr<const catalog::Catalog>;

// The game's lists, read on a thread of their own while the save is read
// (the two share nothing). A machine that gives no further thread reads them
// when asked.
std::shared_future<SharedCatalog> CatalogFor(std::string_view gameFolder,
                                             const std::string& savePath,
                                             catalog::MissingLanguageSetting language,
                                             const std::optional<std::string>& module) {
    return std::async(std::launch::async | std::launch::deferred,
                      [folder = std::string(gameFolder), savePath, language, module] {
                          return std::make_shared<const catalog::Catalog>(
                              catalog::LoadCatalog(folder, savePath, language, module));
                      })
        .share();
}

}  // namespace

SaveSession SaveSession::Open(std::string_view gameFolder, std::string_view savePath,
                              MissingSave missing, const std::function<void()>& saveRead,
                              catalog::MissingLanguageSetting language,
                              const std::optional<std::string>& module) {
    SaveSession s;
    s.savePath_ = platform::FullPath(savePath);
    const auto lists = CatalogFor(gameFolder, s.savePath_, language, module);
    {
        // No save of ours puts its file in place while this one is read.
        const platform::SaveReadGuard reading(s.savePath_);
        // Taken before the read: a write that slips in between shows as a change.
        s.stamp_ = platform::StampOf(s.savePath_);
        if (missing == MissingSave::NoBlock) {
            s.anchorOffset_ = savefile::FindBlockAnchor(s.image_, s.savePath_);
        } else {
            s.anchorOffset_ = savefile::LoadAndFindAnchor(s.image_, s.savePath_);
        }
    }
    s.ReadSlots(saveRead);
    // A save that cannot be read is told before the game's files.
    s.catalog_ = lists.get();
    return s;
}

SaveSession SaveSession::OpenToRead(std::string_view gameFolder, std::string_view savePath,
                                    catalog::MissingLanguageSetting language,
                                    const std::optional<std::string>& module) {
    const auto lists = CatalogFor(gameFolder, platform::FullPath(savePath), language, module);
    SaveSession s = MapSave(savePath);
    s.catalog_ = lists.get();
    return s;
}

SaveSession SaveSession::OpenToRead(const SaveSession& listsOf, std::string_view savePath) {
    SaveSession s = MapSave(savePath);
    s.catalog_ = listsOf.catalog_;
    return s;
}

SaveSession SaveSession::MapSave(std::string_view savePath) {
    SaveSession s;
    s.savePath_ = platform::FullPath(savePath);
    s.readOnly_ = true;
    {
        const platform::SaveReadGuard reading(s.savePath_);
        s.stamp_ = platform::StampOf(s.savePath_);
        platform::OsError error;
        if (!platform::MappedFile::Map(s.savePath_, s.mapped_, error)) {
            platform::ThrowCannotOpenFile(s.savePath_, error.text);
        }
    }
    s.anchorOffset_ = savefile::FindAnchorIn(s.mapped_.Bytes());
    s.ReadSlots({});
    // Nothing looks at the bytes again: the mapping goes while the lists are
    // still being read.
    s.mapped_ = platform::MappedFile{};
    return s;
}

void SaveSession::ReadSlots(const std::function<void()>& saveRead) {
    // Where the file system keeps whole seconds only, the bytes tell a later
    // write that the times cannot.
    platform::AddBytesAsRead(stamp_, SaveBytes());
    if (saveRead) saveRead();
    tables_.Read(SaveBytes(), anchorOffset_);
    diskBlock_ = tables_.Block();
}

void SaveSession::RefuseIfReadOnly() const {
    if (readOnly_) throw std::logic_error("a save opened only to be read cannot be stored");
}

SaveSession SaveSession::OpenToWrite(std::string_view gameFolder, std::string_view savePath,
                                     MissingSave missing, catalog::MissingLanguageSetting language,
                                     const std::optional<std::string>& module) {
    auto lock = std::make_unique<platform::SaveWriteLock>(savePath);
    SaveSession s = Open(gameFolder, savePath, missing, {}, language, module);
    s.writeLock_ = std::move(lock);
    return s;
}

SlotView SaveSession::Slot(int slot) const {
    CheckSlot(slot);
    const savefile::SlotNumbers n = NumbersOf(tables_, slot);
    return {slot, n.item, n.modifier, EntryAt(catalog_->items, n.item),
            EntryAt(catalog_->modifiers, n.modifier)};
}

void SaveSession::Assign(int slot, std::optional<std::int32_t> item,
                         std::optional<std::int32_t> modifier) {
    CheckSlot(slot);
    if (item) {
        if (!EntryAt(catalog_->items, *item)) throw platform::ListIndexOutOfBounds(*item);
        savefile::CheckItemNumber(slot, *item);
    }
    if (modifier) {
        if (!EntryAt(catalog_->modifiers, *modifier)) {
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
    tables_.SetNumbers(slot, numbers);
}

savefile::SlotRecord SaveSession::Record(int slot) const {
    CheckSlot(slot);
    return tables_.EncodedRecord(slot);
}

void SaveSession::SetRecord(int slot, const savefile::SlotRecord& record) {
    CheckSlot(slot);
    const savefile::SlotNumbers numbers = savefile::DecodeRecord(record);
    savefile::CheckItemNumber(slot, numbers.item);
    tables_.SetRecord(slot, record);
}

std::optional<bool> SaveSession::ModuleChangedSinceWritten() const {
    const std::optional<bool> same = platform::LastWrittenWith(
        savePath_,
        std::function<platform::IdentifierLists()>([this] { return ListsOf(*catalog_); }));
    return same ? std::optional<bool>(!*same) : std::nullopt;
}

std::optional<platform::IdentifierLists> SaveSession::ListsWrittenWith(
    const std::optional<std::string>& backup) const {
    if (!backup) return platform::RecordedLists(savePath_);
    return platform::RecordedLists(savePath_, NamedBackup(savePath_, *backup));
}

bool SaveSession::HasUnsavedEdits() const {
    for (int slot = 1; slot <= savefile::kSlotCount; ++slot) {
        if (SlotIsEdited(slot)) return true;
    }
    return false;
}

bool SaveSession::SlotIsEdited(int slot) const {
    // The bytes tell, not the numbers: an import may change only a stack's
    // count.
    return slot >= 1 && slot <= savefile::kSlotCount &&
           tables_.EncodedRecord(slot) != diskBlock_[static_cast<std::size_t>(slot - 1)];
}

void SaveSession::RefuseFalseAnchor(const savefile::SlotBlock& block) const {
    if (const auto at = EarlierAnchor(SaveBytes(), anchorOffset_, block)) {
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

platform::FileStamp SaveSession::StampWithBytes() const {
    platform::FileStamp stamp = stamp_;
    // Until a store sets it, the image holds the bytes as loaded.
    if (!stamp.bytesHash && !SaveBytes().empty()) platform::AddBytesHash(stamp, SaveBytes());
    return stamp;
}

bool SaveSession::ChangedOnDisk() const {
    return platform::ChangedSince(savePath_, StampWithBytes());
}

Stored SaveSession::CheckStore() const {
    RefuseIfReadOnly();
    const savefile::SlotBlock block = tables_.Encoded();
    if (block == diskBlock_) return Stored::NothingToWrite;
    RefuseFalseAnchor(block);
    platform::ReplaceSteps steps;
    steps.checkOnly = true;
    steps.lockHeld = writeLock_ != nullptr;
    (void)platform::ReplaceFileIfUnchanged(savePath_, {}, StampWithBytes(), steps);
    return Stored::Written;
}

Stored SaveSession::Store(Backup backup) {
    RefuseIfReadOnly();
    const savefile::SlotBlock block = tables_.Encoded();
    if (block == diskBlock_) return Stored::NothingToWrite;
    RefuseFalseAnchor(block);
    // The lists that the new numbers follow are noted with the write, so
    // that a module update later finds what they meant.
    auto noteLists = [savePath = savePath_,
                      lists = ListsOf(*catalog_)](const std::optional<std::string>& backupMade) {
        platform::RecordListsWritten(savePath, lists, backupMade, platform::SaveLockHeld::Yes);
    };
    platform::ReplaceSteps steps;
    if (backup == Backup::Keep) {
        steps = KeepingABackup(savePath_, noteLists);
    } else {
        steps.afterReplace = [noteLists] { noteLists(std::nullopt); };
    }
    steps.lockHeld = writeLock_ != nullptr;
    const platform::FileStamp loaded = StampWithBytes();  // before the image takes the new block
    tables_.WriteBlock(image_, anchorOffset_, block);
    platform::FileStamp landed;
    try {
        landed = platform::ReplaceFileIfUnchanged(savePath_, image_.Bytes(), loaded, steps);
    } catch (...) {
        // The file kept its old bytes, and so does the session: an undo
        // back to them then writes nothing.
        tables_.WriteBlock(image_, anchorOffset_, diskBlock_);
        throw;
    }
    // What is on disk now is our own copy; a further save may replace it.
    stamp_ = landed;
    tables_.Landed(block);
    diskBlock_ = block;
    return Stored::Written;
}

catalog::Catalog OpenCatalog(std::string_view gameFolder, std::string_view savePath,
                             catalog::MissingLanguageSetting language,
                             const std::optional<std::string>& module) {
    const std::string full = platform::FullPath(savePath);
    platform::OsError error;
    if (!platform::InputFile::Open(full, error).IsOpen()) {
        platform::ThrowCannotOpenFile(full, error.text);
    }
    return catalog::LoadCatalog(gameFolder, full, language, module);
}

std::string RestoreBackup(std::string_view savePath, const std::optional<std::string>& backup) {
    const std::string full = platform::FullPath(savePath);
    std::string chosen;
    platform::MemoryStream bytes;
    // The backup's bytes follow the lists noted with it; once they are back,
    // so does the save.
    std::optional<platform::IdentifierLists> lists;
    platform::ReplaceSteps steps =
        KeepingABackup(full, [&full, &lists](const std::optional<std::string>& made) {
            if (lists)
                platform::RecordListsWritten(full, *lists, made, platform::SaveLockHeld::Yes);
        });
    steps.bytesUnderLock = [&]() -> std::span<const std::uint8_t> {
        if (backup) {
            chosen = NamedBackup(full, *backup);
        } else {
            const std::vector<std::string> backups = platform::BackupsOf(full);
            if (backups.empty()) throw platform::NoBackups(full);
            chosen = backups.front();
        }
        bytes.LoadFromFile(chosen);
        if (!CanBeASave(bytes.Bytes())) throw platform::NotASave(chosen);
        lists = platform::RecordedLists(full, chosen);
        return bytes.Bytes();
    };
    platform::ReplaceFileContents(full, {}, steps);
    return chosen;
}

}  // namespace session
