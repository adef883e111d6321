// The record of a save's backups on any bytes.
//
// Input: one byte giving the length of the save's file name, the name, and
// the record's text. Properties:
// - every entry read names a backup of that save (so the pruning never
//   reaches another file), in the save's folder, once;
// - the record written for the entries has one line per entry besides its
//   head, and reads back as the same entries.

#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "platform/backup_record.h"
#include "platform/backups.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::size_t nameSize = data[0] < size - 1 ? data[0] : size - 1;
    const std::string saveName(reinterpret_cast<const char*>(data + 1), nameSize);
    if (saveName.empty() || saveName.find_first_of("/\\") != std::string::npos) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data + 1 + nameSize),
                                size - 1 - nameSize);

    const auto entries = platform::detail::ParseBackupRecord(text, saveName);
    std::set<std::string> names;
    for (const auto& e : entries) {
        FUZZ_CHECK(platform::IsBackupName(e.name, saveName), "not a backup name: " + e.name);
        FUZZ_CHECK(e.name.find_first_of("/\\") == std::string::npos, "another folder: " + e.name);
        FUZZ_CHECK(names.insert(e.name).second, "a name twice: " + e.name);
    }

    const std::string written = platform::detail::BackupRecordText(entries);
    std::size_t lines = 0;
    for (const char c : written) lines += c == '\n';
    FUZZ_CHECK(lines == entries.size() + 1, "a name added or took a line");
    const auto again = platform::detail::ParseBackupRecord(written, saveName);
    FUZZ_CHECK(again.size() == entries.size(), "entries lost in the written record");
    for (std::size_t i = 0; i < again.size() && i < entries.size(); ++i) {
        FUZZ_CHECK(again[i].name == entries[i].name && again[i].madeAt == entries[i].madeAt &&
                       again[i].identity == entries[i].identity &&
                       again[i].landed == entries[i].landed,
                   "entry " + std::to_string(i) + " changed: " + entries[i].name);
    }
    return 0;
}
