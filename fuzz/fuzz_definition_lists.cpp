// Loading a text list, and the item and modifier lists built from it.
//
// Input: the bytes of a definition file. Properties:
// - the lines are exactly those of the list-loading rules (CR LF, LF and CR
//   each end a line, a final line end adds no line, the text ends at the
//   first NUL), whether split from memory or loaded from a file;
// - every entry is a prefix of its trimmed line, up to and including the
//   first space, or empty when the line has none; item entries start with
//   "itm"; no line is kept that the rules leave out, and none is lost;
// - an entry's identifier is the entry without its space.

#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/definition_lists.h"
#include "fuzz_support.h"
#include "platform/text_lists.h"

namespace {

using platform::TextList;

// The list-loading rules, one byte at a time.
TextList LinesByRule(std::string_view bytes) {
    TextList lines;
    std::string line;
    bool open = false;  // bytes since the last line end
    for (std::size_t i = 0; i < bytes.size() && bytes[i] != '\0'; ++i) {
        const char c = bytes[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(line);
            line.clear();
            open = false;
            if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        } else {
            line.push_back(c);
            open = true;
        }
    }
    if (open) lines.push_back(line);
    return lines;
}

std::string_view TrimmedLeft(std::string_view s) {
    while (!s.empty() && static_cast<unsigned char>(s.front()) <= 32) s.remove_prefix(1);
    return s;
}

void CheckEntries(const TextList& lines, const catalog::EntryList& entries, bool items) {
    std::size_t k = 0;
    for (const std::string& line : lines) {
        const std::string_view t = TrimmedLeft(line);
        const bool kept = t.size() > 3 && (!items || t.substr(0, 3) == "itm");
        if (!kept) continue;
        FUZZ_CHECK(k < entries.size(), "a kept line has no entry");
        const std::string& e = entries[k++];
        FUZZ_CHECK(t.substr(0, e.size()) == e, "the entry is not a prefix of its trimmed line");
        const std::size_t space = t.find(' ');
        if (space == std::string_view::npos) {
            FUZZ_CHECK(e.empty(), "an entry from a line without a space");
        } else {
            FUZZ_CHECK(e.size() == space + 1, "the entry does not end at the first space");
            if (items) FUZZ_CHECK(e.substr(0, 3) == "itm", e);
            const std::string id = catalog::IdentifierOf(e);
            FUZZ_CHECK(!id.empty() && id.size() <= space && e.substr(0, id.size()) == id,
                       "the identifier is not the entry's text before its space");
        }
    }
    FUZZ_CHECK(k == entries.size(), "an entry without a kept line");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> input(data, size);
    const std::string_view bytes = fuzzsupport::AsText(input);

    const std::string path = fuzzsupport::ScratchPath("definitions.txt");
    fuzzsupport::WriteFile(path, input);
    TextList lines = {"left over"};
    platform::LoadTextList(path, lines);
    FUZZ_CHECK(lines == LinesByRule(bytes), "the lines differ from the loading rules");
    for (const std::string& line : lines) {
        FUZZ_CHECK(line.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos,
                   "a line holds a line end or a NUL");
    }
    platform::TextFileLines chunked(path, 1 + size % 7);
    TextList read;
    for (std::string_view line; chunked.Next(line);) read.emplace_back(line);
    FUZZ_CHECK(read == lines, "reading the file in small chunks differs");

    CheckEntries(lines, catalog::BuildItemList(lines), true);
    CheckEntries(lines, catalog::BuildModifierList(lines), false);

    // Reading the facts beside the lists changes no entry and gives each one
    // its facts or none.
    catalog::ItemFactsList itemFacts;
    catalog::ModifierFactsList modifierFacts;
    FUZZ_CHECK(catalog::BuildItemList(lines, &itemFacts) == catalog::BuildItemList(lines),
               "the items differ when their facts are read");
    FUZZ_CHECK(itemFacts.size() == catalog::BuildItemList(lines).size(),
               "not one item facts per item");
    FUZZ_CHECK(catalog::BuildModifierList(lines, &modifierFacts).size() == modifierFacts.size(),
               "not one modifier facts per modifier");
    for (const auto& facts : itemFacts) {
        if (facts) FUZZ_CHECK(std::isfinite(facts->weight), "a weight that is not a number");
    }
    return 0;
}
