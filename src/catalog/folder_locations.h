#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>

namespace catalog {

// Every data file is found from two paths: the game folder (the folder of the
// editor's executable) and the save file. Both "\" and "/" are separators, so
// that Windows paths and real Linux paths are read alike; a path is extended
// with the separator that its own folder part uses.

// The path up to and including its last "\", "/" or ":"; empty when it has none.
std::string FolderPartOf(std::string_view path);

// `GameFolder`: the folder part of the executable's full path.
std::string GameFolderOf(std::string_view executablePath);

// The name of the folder that directly holds the file; empty when no
// separator stands before it (C:\f.sav, N\f.sav, f.sav).
std::string ModuleNameOf(std::string_view savePath);

// The folder two levels above the folder that holds the file, with its
// trailing separator; removal stops at the drive or the start of the path.
std::string UserFolderOf(std::string_view savePath);

// The first line of a text file, as bytes: it ends at LF, CR LF, byte 26 or
// the end of the file; a CR not followed by LF is left out and the line goes
// on. Fails with the message of the table of input/output errors ("File not
// found", "Invalid filename", "File access denied", "I/O error <code>", ...).
// A line longer than `longest` bytes is read only as far as its first
// `longest` + 1 bytes, which are what it gives.
std::string ReadFirstLine(std::string_view path,
                          std::size_t longest = std::numeric_limits<std::size_t>::max() - 1);

// The paths of the data files. Each folder and file after the game or user
// folder that does not exist as spelled is taken as its folder spells it,
// ignoring case (platform::NameIgnoringCase); on Windows they are as spelled.
std::string ItemDefinitionsPath(std::string_view gameFolder, std::string_view module);
std::string ModifierDefinitionsPath(std::string_view gameFolder);
std::string LanguageSettingPath(std::string_view userFolder);
std::string ItemNamesPath(std::string_view gameFolder, std::string_view module,
                          std::string_view languageCode);
std::string ModifierNamesPath(std::string_view gameFolder, std::string_view module,
                              std::string_view languageCode);

// The language code of the fallback tables.
inline constexpr std::string_view kFallbackLanguage = "cns";

}  // namespace catalog
