// A name table file's reading, line by line, and the joining of its names.
//
// Input: two bytes (little-endian) giving the length of an entries part, the
// entries part (one entry per line), and the table's bytes. The identifiers
// of the table's own lines are added as entries too, so that names are
// joined on most inputs. Properties:
// - the lines, read in chunks of any size, hold no line end and are
//   well-formed UTF-8; together they equal the table's bytes (less a leading
//   byte-order mark and the line ends) when those are well-formed, and keep
//   every other ASCII byte in order, so that no "|" is lost;
// - every entry keeps its text and gains at most the name of the first line
//   whose identifier equals the entry's trimmed text.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/definition_lists.h"
#include "catalog/name_tables.h"
#include "fuzz_support.h"
#include "platform/text_lists.h"

namespace {

using platform::TextList;

// Well-formed UTF-8: no overlong form, no surrogate, nothing above U+10FFFF.
bool IsWellFormedUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        std::size_t n = 0;
        std::uint32_t cp = 0;
        if (b < 0x80) {
            ++i;
            continue;
        } else if ((b & 0xE0) == 0xC0) {
            n = 2;
            cp = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            n = 3;
            cp = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            n = 4;
            cp = b & 0x07;
        } else {
            return false;
        }
        if (i + n > s.size()) return false;
        for (std::size_t k = 1; k < n; ++k) {
            const auto c = static_cast<unsigned char>(s[i + k]);
            if ((c & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (c & 0x3F);
        }
        const std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < least[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += n;
    }
    return true;
}

std::string AsciiWithoutQuestionMarks(std::string_view s) {
    std::string out;
    for (const char c : s) {
        if (static_cast<unsigned char>(c) < 0x80 && c != '?') out.push_back(c);
    }
    return out;
}

std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && static_cast<unsigned char>(s.front()) <= 32) s.remove_prefix(1);
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= 32) s.remove_suffix(1);
    return s;
}

// The name that the first matching line gives, searched from the top.
bool FirstName(const TextList& lines, std::string_view key, std::string& name) {
    for (const std::string& raw : lines) {
        const std::string_view line = Trimmed(raw);
        const std::size_t bar = line.find('|');
        const std::string_view id =
            bar == std::string_view::npos ? "" : Trimmed(line.substr(0, bar));
        if (id == key) {
            name = std::string(bar == std::string_view::npos ? line : line.substr(bar + 1));
            return true;
        }
    }
    return false;
}

std::string WithoutLineEnds(std::string_view text) {
    std::string out;
    for (const char c : text) {
        if (c != '\r' && c != '\n') out.push_back(c);
    }
    return out;
}

// The lines hold no line end and, together, the decoded text.
void CheckDecoding(std::span<const std::uint8_t> table, const TextList& lines) {
    std::string joined;
    for (const std::string& line : lines) {
        FUZZ_CHECK(line.find_first_of("\r\n") == std::string::npos, "a line holds a line end");
        FUZZ_CHECK(IsWellFormedUtf8(line), "a decoded line is not UTF-8");
        joined += line;
    }
    std::string_view raw = fuzzsupport::AsText(table);
    if (raw.substr(0, 3) == "\xEF\xBB\xBF") raw.remove_prefix(3);
    const std::string rawText = WithoutLineEnds(raw);
    FUZZ_CHECK(joined.size() <= rawText.size(), "decoding made the text longer");
    if (IsWellFormedUtf8(raw)) FUZZ_CHECK(joined == rawText, "well-formed text was changed");
    FUZZ_CHECK(AsciiWithoutQuestionMarks(joined) == AsciiWithoutQuestionMarks(rawText),
               "an ASCII byte was lost or added");
}

TextList FileLines(const std::string& path, std::size_t chunk) {
    catalog::TableFileLines file(path, chunk);
    TextList read;
    for (std::string_view line; file.Next(line);) read.emplace_back(line);
    return read;
}

TextList EntryLines(std::string_view text) {
    TextList entries;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string_view::npos;
         start = end + 1) {
        entries.emplace_back(text.substr(start, end - start));
    }
    if (start < text.size()) entries.emplace_back(text.substr(start));
    return entries;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    std::size_t entriesSize = data[0] | (data[1] << 8);
    if (entriesSize > size - 2) entriesSize = size - 2;
    const std::span<const std::uint8_t> entriesPart(data + 2, entriesSize);
    const std::span<const std::uint8_t> table(data + 2 + entriesSize, size - 2 - entriesSize);

    const std::string path = fuzzsupport::ScratchPath("item_kinds.csv");
    fuzzsupport::WriteFile(path, table);
    const TextList lines = FileLines(path, std::size_t{1} << 16);
    CheckDecoding(table, lines);
    FUZZ_CHECK(FileLines(path, 1 + size % 5) == lines, "reading the file in small chunks differs");

    catalog::EntryList entries = EntryLines(fuzzsupport::AsText(entriesPart));
    for (const std::string& line : lines) {
        entries.push_back(line.substr(0, line.find('|')) + " ");
    }
    const catalog::EntryList before = entries;
    catalog::TableFileLines file(path);
    catalog::JoinNames(entries, file);
    FUZZ_CHECK(entries.size() == before.size(), "the number of entries changed");
    for (std::size_t i = 0; i < entries.size(); ++i) {
        FUZZ_CHECK(entries[i].compare(0, before[i].size(), before[i]) == 0,
                   "an entry lost its text: " + before[i]);
        std::string name;
        const bool named = FirstName(lines, Trimmed(before[i]), name);
        FUZZ_CHECK(entries[i] == (named ? before[i] + name : before[i]),
                   "entry " + std::to_string(i) + " has not the first match's name");
    }
    return 0;
}
