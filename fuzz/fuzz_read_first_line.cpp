// The first line of the language file, and the table paths built from it.
//
// Input: the bytes of a language file. Properties:
// - the line is the file's bytes up to the first LF or byte 26, less every
//   CR, so it holds no LF, CR or byte 26;
// - a code that is taken as safe names a folder directly inside the module's
//   "languages" folder, on Windows paths and POSIX paths alike, whatever the
//   file holds.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/folder_locations.h"
#include "catalog/name_tables.h"
#include "fuzz_support.h"

namespace {

std::string FirstLineByRule(std::string_view bytes) {
    std::string line;
    for (const char c : bytes) {
        if (c == '\n' || c == '\x1A') break;
        if (c != '\r') line.push_back(c);
    }
    return line;
}

// The components that a path names once "." and ".." are resolved, with "\"
// and "/" both separators, and trailing dots and blanks of a component
// dropped as Windows drops them.
std::vector<std::string> Resolved(std::string_view path) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find_first_of("\\/", start);
        if (end == std::string_view::npos) end = path.size();
        std::string part(path.substr(start, end - start));
        const std::string windowsForm = part.substr(0, part.find_last_not_of(". ") + 1);
        if (part == ".." || windowsForm == "..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != "." && !windowsForm.empty()) {
            parts.push_back(part);
        }
        start = end + 1;
    }
    return parts;
}

void CheckStaysInLanguages(std::string_view gameFolder, const std::string& path,
                           std::string_view fileName) {
    const std::vector<std::string> base = Resolved(std::string(gameFolder) + "Modules/M/languages");
    const std::vector<std::string> parts = Resolved(path);
    FUZZ_CHECK(parts.size() >= base.size() + 1 && parts.size() <= base.size() + 2,
               "a safe code leaves the languages folder: " + path);
    FUZZ_CHECK(std::equal(base.begin(), base.end(), parts.begin()),
               "a safe code leaves the languages folder: " + path);
    FUZZ_CHECK(parts.back() == fileName, "a safe code renames the table: " + path);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> input(data, size);
    const std::string path = fuzzsupport::ScratchPath("language.txt");
    fuzzsupport::WriteFile(path, input);

    const std::string code = catalog::ReadFirstLine(path);
    FUZZ_CHECK(code.find_first_of("\r\n\x1A") == std::string::npos, "a line end in the line");
    FUZZ_CHECK(code == FirstLineByRule(fuzzsupport::AsText(input)), "not the first line");

    if (catalog::IsSafeLanguageCode(code)) {
        for (const std::string_view game : {"/g/", "C:\\G\\"}) {
            CheckStaysInLanguages(game, catalog::ItemNamesPath(game, "M", code), "item_kinds.csv");
            CheckStaysInLanguages(game, catalog::ModifierNamesPath(game, "M", code),
                                  "item_modifiers.csv");
        }
    }
    return 0;
}
