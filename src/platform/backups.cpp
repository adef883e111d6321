#include "platform/backups.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <optional>
#include <system_error>

#include "platform/error.h"
#include "platform/file_replace.h"
#include "platform/file_stamp.h"
#include "platform/memory_stream.h"
#include "platform/messages.h"
#include "platform/name_hash.h"
#include "platform/native_file.h"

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

// One line of the record: when the backup was made, the identity of the file
// made (so that a file put under its name later is not taken for it), and
// its name in the save's folder.
struct RecordLine {
    std::int64_t madeAt = 0;
    std::uint64_t fileId = 0;
    std::string name;
};

constexpr std::string_view kRecordHead = "inveditor backups 1";
constexpr std::uintmax_t kLongestRecord = std::uintmax_t{1} << 20;

template <typename Number>
bool ReadNumber(std::string_view text, Number& value) {
    if (!AllDigits(text)) return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

// The record's lines in the order the backups were made, oldest first. What
// cannot be read (a missing file, a damaged line, a name that is no backup
// name of this save, which could otherwise lead the pruning to another file)
// is left out.
std::vector<RecordLine> ReadRecord(const fs::path& save) {
    std::vector<RecordLine> lines;
    const std::string saveName = Utf8Of(save.filename());
    const std::string record = BackupRecordOf(Utf8Of(save));
    std::error_code ec;
    // Far more than any record of ours: not one, so read as none.
    if (fs::file_size(FsPath(record), ec) > kLongestRecord || ec) return lines;
    std::vector<std::uint8_t> bytes;
    try {
        MemoryStream stream;
        stream.LoadFromFile(record);
        bytes.assign(stream.Bytes().begin(), stream.Bytes().end());
    } catch (const Error&) {
        return lines;
    }
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(at, end - at);
        at = end + 1;
        if (line.ends_with('\r')) line.remove_suffix(1);
        const std::size_t tab1 = line.find('\t');
        const std::size_t tab2 = tab1 == std::string_view::npos ? tab1 : line.find('\t', tab1 + 1);
        if (tab2 == std::string_view::npos) continue;
        RecordLine parsed;
        parsed.name = std::string(line.substr(tab2 + 1));
        if (!ReadNumber(line.substr(0, tab1), parsed.madeAt) ||
            !ReadNumber(line.substr(tab1 + 1, tab2 - tab1 - 1), parsed.fileId) ||
            !ParseBackupName(parsed.name, saveName)) {
            continue;
        }
        // A name recorded twice counts where it was recorded last.
        std::erase_if(lines, [&](const RecordLine& l) { return l.name == parsed.name; });
        lines.push_back(std::move(parsed));
    }
    return lines;
}

void WriteRecord(const fs::path& save, const std::vector<RecordLine>& lines, SaveLockHeld held) {
    std::string text(kRecordHead);
    text += '\n';
    for (const RecordLine& l : lines) {
        text += std::to_string(l.madeAt) + '\t' + std::to_string(l.fileId) + '\t' + l.name + '\n';
    }
    const std::string record = BackupRecordOf(Utf8Of(save));
    const bool isNew = !IsRegularFile(record);
    ReplaceSteps steps;
    steps.lockHeld = held == SaveLockHeld::Yes;
    ReplaceFileContents(record,
                        std::span<const std::uint8_t>(
                            reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
                        steps);
    // A replacement keeps the mark.
    if (isNew) MarkHidden(record);
}

// The file under the recorded name is still the one the editor made: a
// regular file (a link, a folder or anything else under that name is not),
// with the identity recorded.
bool StillOurs(const fs::path& folder, const RecordLine& line) {
    const fs::path path = folder / FsPath(line.name);
    std::error_code ec;
    if (fs::symlink_status(path, ec).type() != fs::file_type::regular || ec) return false;
    const FileStamp stamp = StampOf(Utf8Of(path));
    return stamp.exists && stamp.fileId == line.fileId;
}

std::int64_t SecondsOf(std::chrono::system_clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count();
}

}  // namespace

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

std::string MakeBackup(std::string_view savePath, std::chrono::system_clock::time_point now,
                       BackupMethod method) {
    const std::string full = FullPath(savePath);
    const fs::path save = FsPath(full);
    std::error_code ec;
    // A save reached through a link is backed up as the file it names.
    fs::path source = fs::canonical(save, ec);
    if (ec) throw CannotKeepBackup(full, ec.message());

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
    fs::path backup;
    for (unsigned number = first;; ++number) {
        const std::string name =
            number == 1 ? base + ".bak" : base + "-" + std::to_string(number) + ".bak";
        backup = save.parent_path() / FsPath(name);
        // An existing name is never overwritten: that file is another one.
        ec.clear();
        if (method == BackupMethod::LinkWhereAllowed) {
            fs::create_hard_link(source, backup, ec);
            if (ec && ec != std::errc::file_exists) {
                ec.clear();
                fs::copy_file(source, backup, fs::copy_options::none, ec);
            }
        } else {
            fs::copy_file(source, backup, fs::copy_options::none, ec);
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

void DropBackup(std::string_view backupPath) noexcept {
    std::error_code ignored;
    fs::remove(FsPath(backupPath), ignored);
}

void RecordBackup(std::string_view savePath, std::string_view backupPath,
                  std::chrono::system_clock::time_point now, SaveLockHeld held) noexcept {
    try {
        const fs::path save = FsPath(FullPath(savePath));
        const fs::path folder = save.parent_path();
        std::vector<RecordLine> lines = ReadRecord(save);
        // Those that are no longer the editor's files are forgotten, untouched.
        std::erase_if(lines, [&](const RecordLine& l) { return !StillOurs(folder, l); });
        RecordLine made;
        made.madeAt = SecondsOf(now);
        made.name = Utf8Of(FsPath(backupPath).filename());
        const FileStamp stamp = StampOf(backupPath);
        if (!stamp.exists) return;
        made.fileId = stamp.fileId;
        std::erase_if(lines, [&](const RecordLine& l) { return l.name == made.name; });
        lines.push_back(made);

        // The oldest stays, and the newest kBackupsKept; the one just made is
        // the newest whatever the clock says.
        std::vector<RecordLine> kept;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const bool keep = i == 0 || i + kBackupsKept >= lines.size();
            std::error_code ec;
            if (!keep && fs::remove(folder / FsPath(lines[i].name), ec)) continue;
            kept.push_back(lines[i]);  // one that cannot go now goes next time
        }
        WriteRecord(save, kept, held);
    } catch (...) {
        // The save has landed; an unrecorded backup is only kept longer.
    }
}

std::string KeepBackup(std::string_view savePath, std::chrono::system_clock::time_point now,
                       BackupMethod method) {
    std::string made = MakeBackup(savePath, now, method);
    RecordBackup(savePath, made, now, SaveLockHeld::No);
    return made;
}

std::vector<BackupEntry> BackupEntriesOf(std::string_view savePath) {
    const fs::path save = FsPath(FullPath(savePath));
    const fs::path folder = save.parent_path();
    std::vector<BackupEntry> entries;
    const std::vector<RecordLine> lines = ReadRecord(save);
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
        if (!StillOurs(folder, *it)) continue;
        const fs::path path = folder / FsPath(it->name);
        std::error_code ec;
        const std::uintmax_t size = fs::file_size(path, ec);
        if (ec) continue;
        entries.push_back({Utf8Of(path), it->madeAt,
                           LocalTime(static_cast<std::time_t>(it->madeAt), "%Y-%m-%d %H:%M:%S"),
                           static_cast<std::int64_t>(size)});
    }
    return entries;
}

std::vector<std::string> BackupsOf(std::string_view savePath) {
    std::vector<std::string> paths;
    for (BackupEntry& e : BackupEntriesOf(savePath)) paths.push_back(std::move(e.path));
    return paths;
}

}  // namespace platform
