#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "catalog/catalog.h"
#include "platform/file_mapping.h"
#include "platform/file_replace.h"
#include "platform/file_stamp.h"
#include "platform/identifier_lists.h"
#include "savefile/block_locator.h"
#include "savefile/slot_records.h"

namespace session {

// How a save that is not there is met. The window finds no block in it and
// fails where the block is read ("Stream read error"); the command line, with
// no window to look at, names the reason at once.
enum class MissingSave { NoBlock, NameTheReason };

// Whether a store keeps the save as it was beside it first (see
// platform::KeepBackup). A backup that cannot be made refuses the store.
enum class Backup { Keep, None };

// What a store did: wrote the save, or found that the slots' bytes are those
// on disk already and wrote nothing (no file, no backup).
enum class Stored { Written, NothingToWrite };

// One slot as the editor shows it: its numbers, and the entries they name in
// the item and modifier lists, or nothing when a number lies beyond its list.
struct SlotView {
    int slot = 0;
    std::int32_t item = 0;
    std::int32_t modifier = 0;
    const std::string* itemEntry = nullptr;
    const std::string* modifierEntry = nullptr;
};

// One loaded save and everything read for it: the file, its image and slot
// block, and the game's lists for its module. It is the one place that loads
// and stores a save; the window and the command line only ask it.
class SaveSession {
  public:
    // Reads the save whole, finds and reads its slot block, and builds the
    // catalog for its module. `saveRead` runs once the save's bytes are in
    // memory, before the block is read: the window shows "loading.." there.
    // Fails with the message of the first thing that cannot be read; nothing
    // outside the new session is changed then. `language` tells the catalog
    // what to do without the game's language setting; `module` names the
    // save's module in place of its folder's name (see catalog::LoadCatalog).
    static SaveSession Open(
        std::string_view gameFolder, std::string_view savePath, MissingSave missing,
        const std::function<void()>& saveRead = {},
        catalog::MissingLanguageSetting language = catalog::MissingLanguageSetting::Fail,
        const std::optional<std::string>& module = std::nullopt);

    // The same for a caller that only looks (lists, checks, exports,
    // compares): the save is mapped read-only, not copied, and a missing save
    // names the reason. The session cannot be stored, and keeps none of the
    // save's bytes once its block is read.
    static SaveSession OpenToRead(
        std::string_view gameFolder, std::string_view savePath,
        catalog::MissingLanguageSetting language = catalog::MissingLanguageSetting::Fail,
        const std::optional<std::string>& module = std::nullopt);
    // The same with the lists that `listsOf` read, shared, whatever folder the
    // save lies in: a save compared with one of its module.
    static SaveSession OpenToRead(const SaveSession& listsOf, std::string_view savePath);

    // Open for a command that reads the save, changes it and writes it back:
    // the save's lock (platform::SaveWriteLock) is taken before the read and
    // held while the session lives, so that a second such command waits for
    // this one's store to land and then reads the new bytes.
    static SaveSession OpenToWrite(
        std::string_view gameFolder, std::string_view savePath, MissingSave missing,
        catalog::MissingLanguageSetting language = catalog::MissingLanguageSetting::Fail,
        const std::optional<std::string>& module = std::nullopt);

    const std::string& SavePath() const noexcept { return savePath_; }
    std::int64_t AnchorOffset() const noexcept { return anchorOffset_; }
    const catalog::Catalog& Catalog() const noexcept { return *catalog_; }

    // Slot 1 to 96; any other number fails with a message naming it.
    SlotView Slot(int slot) const;

    // Gives the slot an item and/or a modifier, both positions in their
    // lists. Everything is checked before anything changes: a position that
    // names no entry, or a number that the record cannot hold, fails and
    // leaves the slot as it was.
    void Assign(int slot, std::optional<std::int32_t> item, std::optional<std::int32_t> modifier);

    // Gives the slot both numbers as they are, also numbers beyond the lists,
    // which a save of another module holds and an undo gives back. A slot
    // given the numbers it was loaded with is written with its bytes as
    // loaded. Fails, leaving the slot as it was, only on a number that the
    // record cannot hold.
    void SetNumbers(int slot, savefile::SlotNumbers numbers);

    // The record that a store would write for the slot: its 8 bytes.
    savefile::SlotRecord Record(int slot) const;

    // Gives the slot a whole record, the numbers it decodes to and the bytes
    // beside them, written as they stand while the slot keeps those numbers:
    // a remap keeps a stack's count with its item, and an import takes it
    // from the loadout. Fails, leaving the slot as it was, only on a record
    // whose numbers the slot cannot hold (an item number above 65279).
    void SetRecord(int slot, const savefile::SlotRecord& record);

    // Whether the module's lists differ from those that the editor noted
    // when it last wrote the save (see platform::RecordListsWritten): its
    // numbers may then name other items. None when nothing is noted.
    std::optional<bool> ModuleChangedSinceWritten() const;

    // The lists noted when the editor last wrote the save, or when it kept
    // the named backup (a path, or a bare file name in the save's folder);
    // none when none are noted. Fails when the name is no backup of the save.
    std::optional<platform::IdentifierLists> ListsWrittenWith(
        const std::optional<std::string>& backup) const;

    // True when a store would write bytes other than those now on disk.
    bool HasUnsavedEdits() const;
    // The same for one slot, 1 to 96; false for any other number.
    bool SlotIsEdited(int slot) const;

    // Writes the slots into the image and the image over the save, in one
    // step that leaves the old file whole when anything fails. Refused, with
    // nothing written, when another program wrote the save since it was
    // loaded, or when the slots' new bytes would move where the next load
    // finds the block. Slots whose bytes are those on disk write nothing. The
    // backup belongs to the save: one made for a save that then fails is
    // removed again, and older ones are pruned only once the save landed.
    // A save that landed notes the lists it was made with, beside it. A
    // failed store may be tried again, and a stored session stored again.
    Stored Store(Backup backup = Backup::Keep);

    // The checks of Store without the write: fails as Store would when the
    // slots' bytes would move the block, another program wrote the save, the
    // save or its folder may not be written, or another save of ours holds
    // it. Says whether Store would write.
    Stored CheckStore() const;

    // True when another program wrote the save since we read or wrote it.
    bool ChangedOnDisk() const;

    // Gives back the memory of the save's bytes once no further store will
    // come; the slots and lists stay to be looked at.
    void ReleaseImage() {
        image_.Clear();
        mapped_ = platform::MappedFile{};
    }

  private:
    SaveSession() = default;
    // The save's bytes as read: the image, or the mapping of a session that
    // only looks.
    std::span<const std::uint8_t> SaveBytes() const noexcept {
        return readOnly_ ? mapped_.Bytes() : image_.Bytes();
    }
    // Maps the save read-only and reads its slot block; no lists.
    static SaveSession MapSave(std::string_view savePath);
    // The block as on disk, once the bytes are there.
    void ReadSlots(const std::function<void()>& saveRead);
    void RefuseIfReadOnly() const;
    void RefuseFalseAnchor(const savefile::SlotBlock& block) const;
    // The stamp with the hash of the bytes as loaded, which tells a file
    // whose times moved but whose bytes did not from one that another
    // program wrote.
    platform::FileStamp StampWithBytes() const;

    std::string savePath_;
    std::unique_ptr<platform::SaveWriteLock> writeLock_;  // held from before the read
    platform::FileStamp stamp_;  // the file as it was read, or as we last wrote it
    savefile::SaveImage image_;
    platform::MappedFile mapped_;
    bool readOnly_ = false;
    std::int64_t anchorOffset_ = 0;
    savefile::SlotTables tables_;
    savefile::SlotBlock diskBlock_{};  // the block's bytes in the file on disk
    std::shared_ptr<const catalog::Catalog> catalog_;
};

// The game's lists for a save, read from the game's files and the save's path
// alone: what only lists the items or the modifiers never reads the save's
// bytes, however large the save. A save that cannot be opened fails as Open
// fails on it, so that a mistyped name is still told.
catalog::Catalog OpenCatalog(
    std::string_view gameFolder, std::string_view savePath,
    catalog::MissingLanguageSetting language = catalog::MissingLanguageSetting::Fail,
    const std::optional<std::string>& module = std::nullopt);

// Puts a backup of the save in the save's place, through the same safe
// replacement, keeping a backup of what it replaces: the named one (a path,
// or a bare file name in the save's folder), or the newest that the editor
// made, chosen under the save's lock. Returns the backup that was put back.
// Fails, writing nothing, when the save has no backups, the named file is no
// backup of it, or it cannot be a save (too short for the slot block and its
// anchor, or its block would lie outside it).
// The lists noted with the backup become those that the save follows.
std::string RestoreBackup(std::string_view savePath, const std::optional<std::string>& backup);

}  // namespace session
