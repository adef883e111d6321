#include "platform/backups.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <optional>
#include <system_error>

#include "platform/messages.h"
#include "platform/name_hash.h"
#include "platform/native_file.h"

namespace fs = std::filesystem;

namespace platform {
namespace {

struct BackupName {
    std::string stamp;  // YYYYMMDD-HHMMSS
    unsigned number = 1;
    fs::path path;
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

std::string LocalStamp(std::chrono::system_clock::time_point now) {
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &t);
#else
    localtime_r(&t, &local);
#endif
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

std::vector<BackupName> BackupsBeside(const fs::path& save) {
    std::vector<BackupName> found;
    const std::string saveName = Utf8Of(save.filename());
    std::error_code ec;
    for (fs::directory_iterator it(save.parent_path(), ec), end; !ec && it != end;
         it.increment(ec)) {
        if (auto parsed = ParseBackupName(Utf8Of(it->path().filename()), saveName)) {
            parsed->path = it->path();
            found.push_back(std::move(*parsed));
        }
    }
    std::sort(found.begin(), found.end(), [](const BackupName& a, const BackupName& b) {
        return a.stamp != b.stamp ? a.stamp > b.stamp : a.number > b.number;
    });
    return found;
}

}  // namespace

std::string KeepBackup(std::string_view savePath, std::chrono::system_clock::time_point now,
                       BackupMethod method) {
    const std::string full = FullPath(savePath);
    const fs::path save = FsPath(full);
    std::error_code ec;
    // A save reached through a link is backed up as the file it names.
    fs::path source = fs::canonical(save, ec);
    if (ec) throw CannotKeepBackup(full, ec.message());

    const std::string stamp = LocalStamp(now);
    const std::string base = BackupStem(Utf8Of(save.filename())) + "." + stamp;
    // Numbered after the newest of the same second, never in a gap that the
    // removal of old ones left: there it would count as the oldest and go at
    // once.
    unsigned first = 1;
    for (const BackupName& b : BackupsBeside(save)) {
        if (b.stamp == stamp) first = std::max(first, b.number + 1);
    }
    fs::path backup;
    for (unsigned number = first;; ++number) {
        const std::string name =
            number == 1 ? base + ".bak" : base + "-" + std::to_string(number) + ".bak";
        backup = save.parent_path() / FsPath(name);
        // An existing name is never overwritten: that backup is another one.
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
            std::error_code ignored;
            fs::remove(backup, ignored);
            throw CannotKeepBackup(full, ec.message());
        }
    }

    const std::vector<BackupName> all = BackupsBeside(save);
    for (std::size_t i = kBackupsKept; i < all.size(); ++i) {
        std::error_code ignored;  // one that cannot go now goes next time
        fs::remove(all[i].path, ignored);
    }
    return Utf8Of(backup);
}

std::vector<std::string> BackupsOf(std::string_view savePath) {
    std::vector<std::string> paths;
    for (const BackupName& b : BackupsBeside(FsPath(FullPath(savePath)))) {
        paths.push_back(Utf8Of(b.path));
    }
    return paths;
}

}  // namespace platform
