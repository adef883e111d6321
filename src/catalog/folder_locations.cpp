#include "catalog/folder_locations.h"

#include <array>

#include "platform/error.h"
#include "platform/name_case.h"
#include "platform/native_file.h"

namespace catalog {
namespace {

// A colon does not count, though FolderPartOf cuts at one: "C:f.sav" has the folder part "C:",
// which holds no folder name to give or remove.
bool IsSeparator(char c) { return c == '\\' || c == '/'; }

std::size_t LastSeparator(std::string_view text) { return text.find_last_of("\\/"); }

// The separator that a folder's own text uses; the system's own when it has none.
char SeparatorOf(std::string_view folder) {
    const std::size_t at = LastSeparator(folder);
    if (at != std::string_view::npos) return folder[at];
#ifdef _WIN32
    return '\\';
#else
    return '/';
#endif
}

// Joins the parts after `base` with the separator of `base`. Each part is
// spelled as its folder spells it, so that a game unpacked on a system where
// case matters is read as on Windows, where it was made.
std::string Extend(std::string_view base, std::initializer_list<std::string_view> parts,
                   bool separatorFirst = false) {
    const char sep = SeparatorOf(base);
    std::string path(base);
    bool first = true;
    for (std::string_view part : parts) {
        if (!first || separatorFirst) path.push_back(sep);
        if (path.empty() || IsSeparator(path.back())) {
            path.append(platform::NameIgnoringCase(path, part));
        } else {
            path.append(part);
        }
        first = false;
    }
    return path;
}

}  // namespace

std::string FolderPartOf(std::string_view path) {
    const std::size_t at = path.find_last_of("\\/:");
    return at == std::string_view::npos ? std::string() : std::string(path.substr(0, at + 1));
}

std::string GameFolderOf(std::string_view executablePath) { return FolderPartOf(executablePath); }

std::string ModuleNameOf(std::string_view savePath) {
    const std::string folder = FolderPartOf(savePath);
    if (folder.empty() || !IsSeparator(folder.back())) return std::string();
    // The closing separator must go, or the search would find it again: "C:\Saves\Native\f.sav"
    // leaves "C:\Saves\Native", whose last separator, at 8, gives "Native".
    const std::string_view inner = std::string_view(folder).substr(0, folder.size() - 1);
    const std::size_t before = LastSeparator(inner);
    return before == std::string_view::npos ? std::string() : std::string(inner.substr(before + 1));
}

std::string UserFolderOf(std::string_view savePath) {
    std::string folder = FolderPartOf(savePath);
    for (int level = 0; level < 2; ++level) {
        if (folder.empty() || !IsSeparator(folder.back())) break;
        const std::size_t before =
            LastSeparator(std::string_view(folder).substr(0, folder.size() - 1));
        // Going on would wrap npos + 1 to 0 and empty the folder; "C:\a\f.sav" loses one level and
        // stays at "C:\".
        if (before == std::string::npos) break;
        folder.resize(before + 1);
    }
    return folder;
}

std::string ReadFirstLine(std::string_view path, std::size_t longest) {
    platform::OsError error;
    platform::InputFile file = platform::InputFile::Open(path, error);
    if (!file.IsOpen()) throw platform::Error(platform::InOutErrorMessage(error));

    // A CR is left out wherever it stands: before an LF it belongs to the line
    // end, elsewhere it is dropped and the line goes on.
    std::string line;
    std::array<char, 4096> chunk;
    for (;;) {
        const std::int64_t got = file.Read(chunk.data(), chunk.size(), error);
        if (got < 0) throw platform::Error(platform::InOutErrorMessage(error));
        if (got == 0) return line;
        for (std::int64_t i = 0; i < got; ++i) {
            const char c = chunk[static_cast<std::size_t>(i)];
            if (c == '\n' || c == '\x1A') return line;
            if (c != '\r') line.push_back(c);
            // Tested after the byte is added, so a `longest` of 4 gives "abcde" for "abcdef", and
            // a caller can tell a line that is too long from one that just fits.
            if (line.size() > longest) return line;
        }
    }
}

std::string ItemDefinitionsPath(std::string_view gameFolder, std::string_view module) {
    return Extend(gameFolder, {"Modules", module, "item_kinds1.txt"});
}

// Takes no module, unlike the other definitions and the name tables: one modifier file serves the
// whole game folder.
std::string ModifierDefinitionsPath(std::string_view gameFolder) {
    return Extend(gameFolder, {"Data", "item_modifiers.txt"});
}

std::string LanguageSettingPath(std::string_view userFolder) {
    return Extend(userFolder, {"Tessilune", "language.txt"}, true);
}

std::string ItemNamesPath(std::string_view gameFolder, std::string_view module,
                          std::string_view languageCode) {
    return Extend(gameFolder, {"Modules", module, "languages", languageCode, "item_kinds.csv"});
}

std::string ModifierNamesPath(std::string_view gameFolder, std::string_view module,
                              std::string_view languageCode) {
    return Extend(gameFolder, {"Modules", module, "languages", languageCode, "item_modifiers.csv"});
}

}  // namespace catalog
