#include "platform/backups.h"

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <system_error>

#include "platform/backup_record.h"
#include "platform/error.h"
#include "platform/file_replace.h"
#include "platform/file_stamp.h"
#include "platform/memory_stream.h"
#include "platform/messages.h"
#include "platform/name_hash.h"
#include "platform/native_file.h"
#include "platform/own_file.h"

namespace fs = std::filesystem;

namespace platform {
namespace {

struct BackupName {
    std::string stamp;  // YYYYMMDD-HHMMSS
    unsigned number = 1;
};

bool AllDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The longest name a folder entry may have, in bytes (Linux) or UTF-16 units
// (Windows, where a UTF-8 byte is never fewer units): a backup's name must
// fit even when the save's own name fills it nearly.
constexpr std::size_t kLongestName = 255;
constexpr std::size_t kLongestEnding = 26;  // ".YYYYMMDD-HHMMSS-99999.bak"

// What a backup's name starts with: the save's name, or for a name too long
// to take the ending, as much of it as fits, whole characters only, and a
// hash of the whole name that tells apart two long names with one beginning.
std::string BackupStem(std::string_view saveName) {
    if (saveName.size() + kLongestEnding <= kLongestName) return std::string(saveName);
    constexpr std::size_t kHashPart = 9;  // "~" and 8 hex digits
    std::size_t keep = kLongestName - kLongestEnding - kHashPart;
    while (keep > 0 && (static_cast<unsigned char>(saveName[keep]) & 0xC0) == 0x80) --keep;
    return std::string(saveName.substr(0, keep)) + "~" + detail::NameHashHex8(saveName);
}

// The backup that `name` is of the save named `saveName`, if it is one.
std::optional<BackupName> ParseBackupName(std::string_view name, std::string_view saveName) {
    const std::string stem = BackupStem(saveName);
    if (!name.starts_with(stem) || !name.ends_with(".bak")) return std::nullopt;
    name.remove_prefix(stem.size());
    name.remove_suffix(4);
    // ".YYYYMMDD-HHMMSS" and maybe "-N"
    if (name.size() < 16 || name[0] != '.' || name[9] != '-') return std::nullopt;
    if (!AllDigits(name.substr(1, 8)) || !AllDigits(name.substr(10, 6))) return std::nullopt;
    BackupName parsed;
    parsed.stamp = std::string(name.substr(1, 15));
    std::string_view rest = name.substr(16);
    if (!rest.empty()) {
        if (rest[0] != '-' || !AllDigits(rest.substr(1)) || rest.size() > 6) return std::nullopt;
        parsed.number = static_cast<unsigned>(std::stoul(std::string(rest.substr(1))));
        if (parsed.number < 2) return std::nullopt;
    }
    return parsed;
}

std::string LocalTime(std::time_t t, const char* format) {
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &t);
#else
    localtime_r(&t, &local);
#endif
    char text[32];
    std::strftime(text, sizeof text, format, &local);
    return text;
}

std::string LocalStamp(std::chrono::system_clock::time_point now) {
    return LocalTime(std::chrono::system_clock::to_time_t(now), "%Y%m%d-%H%M%S");
}

using detail::FileIdentity;
using detail::RecordEntry;

FileIdentity IdentityOf(const FileStamp& stamp) {
    return {stamp.volume, stamp.fileId, stamp.size, stamp.modified};
}

// The record's entries, oldest first. A record that is not a plain file of
// ours, or larger than any of ours, is read as damaged: as none.
std::vector<RecordEntry> ReadRecord(const fs::path& save) {
    std::string text;
    if (ReadOwnFile(BackupRecordOf(Utf8Of(save)), detail::kLongestRecord, text) !=
        OwnFileRead::Read) {
        return {};
    }
    return detail::ParseBackupRecord(text, Utf8Of(save.filename()));
}

// Writes the record through the safe replacement, never through a link: what
// stands under its name and is not a plain file of ours is replaced.
void WriteRecord(const fs::path& save, const std::vector<RecordEntry>& entries, SaveLockHeld held) {
    const std::string text = detail::BackupRecordText(entries);
    const std::string record = BackupRecordOf(Utf8Of(save));
    std::string old;
    const bool isNew = ReadOwnFile(record, detail::kLongestRecord, old) != OwnFileRead::Read;
    ReplaceSteps steps;
    steps.lockHeld = held == SaveLockHeld::Yes;
    steps.ownFile = true;
    ReplaceFileContents(record,
                        std::span<const std::uint8_t>(
                            reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
                        steps);
    // A replacement keeps the mark.
    if (isNew) MarkHidden(record);
}

bool IsRegularName(const fs::path& path) {
    std::error_code ec;
    return fs::symlink_status(path, ec).type() == fs::file_type::regular && !ec;
}

bool SameFile(const FileStamp& a, const FileStamp& b) {
    return a.exists && b.exists && a.volume == b.volume && a.fileId == b.fileId;
}

// Whether a reader or a writer (under the save's lock) settles the record.
enum class Settling { Look, Write };

// The entries whose files are still the very files the editor made: regular
// files (a link, a folder or anything else under the name is not) with the
// identity recorded. Anything else is forgotten and left alone. A backup not
// marked as landed that is the save itself (a hard link made for a save that
// died before its landing) is no backup of an earlier version: a writer
// removes that name, which leaves the save's bytes under the save's name. One
// not marked that is another file belongs to a save that landed and died
// before it could say so: it is the newest backup, and a writer marks it.
std::vector<RecordEntry> Settled(const fs::path& save, std::vector<RecordEntry> entries,
                                 Settling settling) {
    const fs::path folder = save.parent_path();
    const FileStamp saveNow = StampOf(Utf8Of(save));
    std::vector<RecordEntry> kept;
    for (RecordEntry& e : entries) {
        const fs::path path = folder / FsPath(e.name);
        if (!IsRegularName(path)) continue;
        const FileStamp stamp = StampOf(Utf8Of(path));
        if (!stamp.exists) continue;
        const FileIdentity now = IdentityOf(stamp);
        if (e.inodeOnly ? now.fileId != e.identity.fileId : !(now == e.identity)) continue;
        if (!e.landed && SameFile(stamp, saveNow)) {
            if (settling == Settling::Write) DropBackup(Utf8Of(path));
            continue;
        }
        if (settling == Settling::Write) {
            e.identity = now;
            e.inodeOnly = false;
            e.landed = true;
        }
        kept.push_back(std::move(e));
    }
    return kept;
}

std::int64_t SecondsOf(std::chrono::system_clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count();
}

// A file's modification time, as FileStamp keeps it, in seconds since 1970.
std::int64_t SecondsOfModified(std::int64_t modified) {
#ifdef _WIN32
    return (modified - 116444736000000000LL) / 10000000;
#else
    return modified / 1000000000;
#endif
}

}  // namespace

bool HasOtherNames(std::string_view savePath) {
    std::error_code ec;
    const fs::path save = FsPath(FullPath(savePath));
    return IsRegularName(fs::canonical(save, ec)) && !ec && NamesOfFile(Utf8Of(save)) > 1;
}

bool IsBackupName(std::string_view fileName, std::string_view saveFileName) {
    return ParseBackupName(fileName, saveFileName).has_value();
}

std::string BackupRecordOf(std::string_view savePath) {
    const fs::path save = FsPath(FullPath(savePath));
    // Appended, not joined with operator+: GCC 12 at -O3 takes the joined
    // temporaries for overlapping copies (-Werror=restrict).
    std::string name = ".";
    name += BackupStem(Utf8Of(save.filename()));
    name += ".ive-backups";
    return Utf8Of(save.parent_path() / FsPath(name));
}

namespace {

// Tells the record of a backup: before a link is made (`linkedTo` is then the
// save's stamp, which a link shares), or once a copy is.
using NoteOfBackup = std::function<void(const std::string& path, const FileStamp* linkedTo)>;

std::string MakeBackupNoting(std::string_view savePath, std::chrono::system_clock::time_point now,
                             BackupMethod method, const NoteOfBackup& note) {
    const std::string full = FullPath(savePath);
    const fs::path save = FsPath(full);
    std::error_code ec;
    // A save reached through a link is backed up as the file it names.
    fs::path source = fs::canonical(save, ec);
    if (ec) throw CannotKeepBackup(full, ec.message());

    // A save with other names (hard links) keeps its old file under those
    // once the replacement gives the save's name a new one: a backup linked
    // to it would change whenever a program writes into one of them, so it
    // is a copy.
    const bool link = method == BackupMethod::LinkWhereAllowed && !HasOtherNames(full);
    const std::string saveName = Utf8Of(save.filename());
    const std::string stamp = LocalStamp(now);
    const std::string base = BackupStem(saveName) + "." + stamp;
    // Numbered after the highest of the same second, so that the names of one
    // second also sort in the order they were made.
    unsigned first = 1;
    for (fs::directory_iterator it(save.parent_path(), ec), end; !ec && it != end;
         it.increment(ec)) {
        const auto parsed = ParseBackupName(Utf8Of(it->path().filename()), saveName);
        if (parsed && parsed->stamp == stamp) first = std::max(first, parsed->number + 1);
    }
    const FileStamp sourceStamp = StampOf(Utf8Of(source));
    fs::path backup;
    for (unsigned number = first;; ++number) {
        const std::string name =
            number == 1 ? base + ".bak" : base + "-" + std::to_string(number) + ".bak";
        backup = save.parent_path() / FsPath(name);
        const std::string path = Utf8Of(backup);
        // An existing name is never overwritten: that file is another one.
        ec.clear();
        if (fs::symlink_status(backup, ec).type() != fs::file_type::not_found) {
            ec = std::make_error_code(std::errc::file_exists);
        } else if (link) {
            ec.clear();
            if (note) note(path, &sourceStamp);
            fs::create_hard_link(source, backup, ec);
            if (ec && ec != std::errc::file_exists) {
                ec.clear();
                fs::copy_file(source, backup, fs::copy_options::none, ec);
                if (!ec && note) note(path, nullptr);
            }
        } else {
            ec.clear();
            fs::copy_file(source, backup, fs::copy_options::none, ec);
            if (!ec && note) note(path, nullptr);
        }
        if (!ec) break;
        if (ec != std::errc::file_exists || number > 99999) {
            // Only a copy that this call began is taken away again.
            if (ec != std::errc::file_exists) DropBackup(Utf8Of(backup));
            throw CannotKeepBackup(full, ec.message());
        }
    }
    return Utf8Of(backup);
}

// Names the backup in the record, as not yet landed, with its identity.
void NoteEntry(const fs::path& save, const std::string& backupPath, const FileIdentity& identity,
               std::chrono::system_clock::time_point now, SaveLockHeld held) {
    try {
        RecordEntry made;
        made.name = Utf8Of(FsPath(backupPath).filename());
        made.madeAt = SecondsOf(now);
        made.identity = identity;
        // An entry of the same name is of a file that was there before this
        // one (a failed save's backup, removed again), whatever it says.
        std::vector<RecordEntry> read = ReadRecord(save);
        std::erase_if(read, [&](const RecordEntry& e) { return e.name == made.name; });
        std::vector<RecordEntry> entries = Settled(save, std::move(read), Settling::Write);
        entries.push_back(std::move(made));
        WriteRecord(save, entries, held);
    } catch (const Error& e) {
        DropBackup(backupPath);
        throw CannotKeepBackup(Utf8Of(save), e.Message());
    }
}

}  // namespace

std::string MakeBackup(std::string_view savePath, std::chrono::system_clock::time_point now,
                       BackupMethod method) {
    return MakeBackupNoting(savePath, now, method, {});
}

std::string MakeNotedBackup(std::string_view savePath, std::chrono::system_clock::time_point now,
                            SaveLockHeld held, BackupMethod method) {
    const fs::path save = FsPath(FullPath(savePath));
    return MakeBackupNoting(
        savePath, now, method, [&](const std::string& path, const FileStamp* linkedTo) {
            NoteEntry(save, path, IdentityOf(linkedTo ? *linkedTo : StampOf(path)), now, held);
        });
}

void DropBackup(std::string_view backupPath) noexcept {
    std::error_code ignored;
    fs::remove(FsPath(backupPath), ignored);
}

void NoteBackup(std::string_view savePath, std::string_view backupPath,
                std::chrono::system_clock::time_point now, SaveLockHeld held) {
    NoteEntry(FsPath(FullPath(savePath)), std::string(backupPath), IdentityOf(StampOf(backupPath)),
              now, held);
}

void RecordBackup(std::string_view savePath, std::string_view backupPath,
                  std::chrono::system_clock::time_point now, SaveLockHeld held) noexcept {
    try {
        const fs::path save = FsPath(FullPath(savePath));
        const fs::path folder = save.parent_path();
        const std::string name = Utf8Of(FsPath(backupPath).filename());
        std::vector<RecordEntry> read = ReadRecord(save);
        // One that NoteBackup did not note is added now, as the newest.
        if (std::none_of(read.begin(), read.end(),
                         [&](const RecordEntry& e) { return e.name == name; })) {
            const FileStamp stamp = StampOf(backupPath);
            if (!stamp.exists) return;
            RecordEntry made;
            made.name = name;
            made.madeAt = SecondsOf(now);
            made.identity = IdentityOf(stamp);
            read.push_back(std::move(made));
        }
        // The one just made is the newest whatever the clock says.
        const auto it = std::find_if(read.begin(), read.end(),
                                     [&](const RecordEntry& e) { return e.name == name; });
        std::rotate(it, it + 1, read.end());
        read.back().landed = true;
        std::vector<RecordEntry> entries = Settled(save, std::move(read), Settling::Write);

        // The oldest stays, and the newest kBackupsKept. Only those whose
        // identity was just found to be the one recorded are removed.
        std::vector<RecordEntry> kept;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const bool keep = i == 0 || i + kBackupsKept >= entries.size();
            std::error_code ec;
            if (!keep && fs::remove(folder / FsPath(entries[i].name), ec)) continue;
            kept.push_back(entries[i]);  // one that cannot go now goes next time
        }
        WriteRecord(save, kept, held);
    } catch (...) {
        // The save has landed, and the record names the backup already.
    }
}

std::string KeepBackup(std::string_view savePath, std::chrono::system_clock::time_point now,
                       BackupMethod method) {
    std::string made = MakeNotedBackup(savePath, now, SaveLockHeld::No, method);
    RecordBackup(savePath, made, now, SaveLockHeld::No);
    return made;
}

std::vector<BackupEntry> BackupEntriesOf(std::string_view savePath) {
    const fs::path save = FsPath(FullPath(savePath));
    const fs::path folder = save.parent_path();
    std::vector<BackupEntry> entries;
    const std::vector<RecordEntry> recorded = Settled(save, ReadRecord(save), Settling::Look);
    for (auto it = recorded.rbegin(); it != recorded.rend(); ++it) {
        entries.push_back({Utf8Of(folder / FsPath(it->name)), it->madeAt,
                           LocalTime(static_cast<std::time_t>(it->madeAt), "%Y-%m-%d %H:%M:%S"),
                           it->identity.size, true});
    }
    // Files named as the editor names backups of this save that the record
    // does not name (kept by an earlier version, or a record lost): listed,
    // newest name first, never chosen by a restore nor removed.
    const std::string saveName = Utf8Of(save.filename());
    const FileStamp saveNow = StampOf(Utf8Of(save));
    std::vector<BackupEntry> unrecorded;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = Utf8Of(it->path().filename());
        if (!IsBackupName(name, saveName) || !IsRegularName(it->path()) ||
            std::any_of(recorded.begin(), recorded.end(),
                        [&](const RecordEntry& e) { return e.name == name; })) {
            continue;
        }
        const FileStamp stamp = StampOf(Utf8Of(it->path()));
        if (!stamp.exists || SameFile(stamp, saveNow)) continue;
        const std::int64_t madeAt = SecondsOfModified(stamp.modified);
        unrecorded.push_back({Utf8Of(it->path()), madeAt, std::string(), stamp.size, false});
    }
    std::sort(unrecorded.begin(), unrecorded.end(),
              [](const BackupEntry& a, const BackupEntry& b) { return a.path > b.path; });
    for (BackupEntry& e : unrecorded) {
        e.localTime = LocalTime(static_cast<std::time_t>(e.madeAt), "%Y-%m-%d %H:%M:%S");
        entries.push_back(std::move(e));
    }
    return entries;
}

std::vector<std::string> BackupsOf(std::string_view savePath) {
    std::vector<std::string> paths;
    for (BackupEntry& e : BackupEntriesOf(savePath)) {
        if (e.recorded) paths.push_back(std::move(e.path));
    }
    return paths;
}

}  // namespace platform
