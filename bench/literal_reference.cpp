/*
 * Loads a save and its named lists by plain whole-buffer steps. LoadSave reads the image, finds
 * the anchor and reads the slot tables from there, then builds the item and modifier lists from
 * their definitions. Each list gets its names from a table that is decoded in one go, split at its
 * CRs and joined by comparing every entry with every line. The splitters count characters from 1,
 * and IsCrAt and Positions translate that to string indexes.
 */
#include "bench/literal_reference.h"

#include <cstring>

#include "catalog/folder_locations.h"
#include "catalog/name_tables.h"
#include "catalog/trim.h"
#include "platform/messages.h"
#include "platform/native_file.h"
#include "savefile/block_locator.h"

namespace bench::literal {
namespace {

// The character at position `p`, counting from 1; positions past the end
// hold none.
bool IsCrAt(const std::string& text, std::size_t p) {
    return p >= 1 && p <= text.size() && text[p - 1] == '\r';
}

// The characters at positions `from` to `to`, those past the end left out.
std::string Positions(const std::string& text, std::size_t from, std::size_t to) {
    // `from` must be at least 1, as the subtraction below would wrap at 0; the splitters pass last
    // + 1. Two CRs in a row make `to` less than `from` and give an empty piece.
    if (to < from || from > text.size()) return std::string();
    if (to > text.size()) to = text.size();
    return text.substr(from - 1, to - from + 1);
}

// The length of the well-formed sequence of one to three bytes at `at`; 0
// when it is malformed, cut short or four bytes long.
std::size_t SequenceAt(std::span<const std::uint8_t> s, std::size_t at) {
    const std::uint8_t lead = s[at];
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    std::uint32_t code = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        code = lead & 0x0F;
    } else {
        // Four-byte leads end here, and so do continuation bytes standing where a lead should be.
        return 0;
    }
    if (at + length > s.size()) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((s[at + i] & 0xC0) != 0x80) return 0;
        code = (code << 6) | (s[at + i] & 0x3F);
    }
    // A code that would fit a shorter sequence is malformed: C1 81 decodes to 0x41, below 0x80.
    // The three-byte check also refuses the surrogates D800 to DFFF.
    if (length == 2 && code < 0x80) return 0;
    if (length == 3 && (code < 0x800 || (code >= 0xD800 && code <= 0xDFFF))) return 0;
    return length;
}

}  // namespace

std::int64_t FindAnchor(platform::MemoryStream& image) {
    // Three bytes at `offset` as a stream reads them, or "Stream read error".
    auto read = [&](std::int64_t offset, std::uint8_t* out) {
        const std::span<const std::uint8_t> bytes = image.Bytes();
        if (offset < 0 || static_cast<std::uint64_t>(offset) + 3 > bytes.size()) {
            platform::ThrowStreamReadError();
        }
        std::memcpy(out, bytes.data() + offset, 3);
    };
    std::int64_t result = 0;
    std::uint8_t anchor[3];
    read(image.Size() - 24, anchor);
    // The three bytes at Size() - 24 are the pattern, and the first place that holds them wins,
    // which may lie well before that offset. The search cannot come up empty, because the pattern
    // matches itself at the latest. An image under 24 bytes already fails at the read above.
    for (std::int64_t offset = 0; offset <= image.Size() - 3; ++offset) {
        std::uint8_t here[3];
        read(offset, here);
        if (here[0] == anchor[0] && here[1] == anchor[1] && here[2] == anchor[2]) {
            result = offset;
            break;
        }
    }
    return result;
}

std::string DecodeTable(std::span<const std::uint8_t> bytes) {
    std::string text;
    std::size_t at = 0;
    // The byte order mark turns into a single '?', which the splitters take off again.
    if (bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) {
        text.push_back('?');
        at = 3;
    }
    while (at < bytes.size()) {
        const std::size_t length = SequenceAt(bytes, at);
        // One malformed sequence discards the whole table, including the text decoded before it,
        // so no names are joined from it.
        if (length == 0) return std::string();
        text.append(reinterpret_cast<const char*>(bytes.data()) + at, length);
        at += length;
    }
    return text;
}

platform::TextList SplitItemTable(std::string text) {
    // Taken before the '?' is erased, so b can exceed the text's length by one; IsCrAt accepts
    // positions past the end.
    const std::size_t b = text.size();
    if (!text.empty() && text[0] == '?') text.erase(0, 1);
    platform::TextList scratch;
    std::size_t i = 0;
    std::size_t cr = 0;
    std::size_t last = 0;
    while (i + 1 < b) {
        i = i + 1;
        if (IsCrAt(text, i)) {
            cr = cr + 1;
            // The pieces before the first, third and fifth CR found are kept and those between are
            // dropped, though `last` moves past each of them.
            if (cr % 2 == 1) scratch.push_back(Positions(text, last + 1, i - 1));
            last = i;
            // With a CR at position 4, i becomes 9 and position 10 is looked at next; a CR at 5 to
            // 9 is neither counted nor cut at.
            i = i + 5;
        }
    }
    return scratch;
}

platform::TextList SplitModifierTable(std::string text) {
    const std::size_t b = text.size();
    if (!text.empty() && text[0] == '?') text.erase(0, 1);
    platform::TextList scratch;
    std::size_t last = 0;
    // Every CR found ends a piece here, and a following line feed stays at the front of the next
    // piece. Text after the last CR found is not returned.
    for (std::size_t i = 1; i + 2 <= b; ++i) {
        if (IsCrAt(text, i)) {
            scratch.push_back(Positions(text, last + 1, i - 1));
            last = i;
        }
    }
    return scratch;
}

void JoinNames(catalog::EntryList& entries, const platform::TextList& lines) {
    const std::size_t count = entries.size();
    for (std::size_t e = 0; e < count; ++e) {
        std::size_t j = 0;
        while (j < lines.size()) {
            // The key is taken afresh for each line because a match lengthens the entry. With
            // entry "7" and lines "7|Axe" and "7|Bow", the first makes it "7Axe", which the second
            // no longer matches.
            const std::string_view key = catalog::Trim(entries[e]);
            const std::string_view line = catalog::Trim(lines[j]);
            const std::size_t bar = line.find('|');
            const std::string_view before =
                bar == std::string_view::npos ? std::string_view() : line.substr(0, bar);
            // A line without a bar has an empty key, so it joins only an entry that is blank after
            // trimming, and then as a whole.
            const std::string_view after =
                bar == std::string_view::npos ? line : line.substr(bar + 1);
            if (before == key) entries[e] = entries[e] + std::string(after);
            j = j + 1;
        }
    }
}

namespace {

platform::TextList ReadTable(const std::string& path, bool items) {
    platform::ByteBuffer bytes;
    platform::OsError error;
    // An unreadable table counts as one without lines, so the join leaves the entries as they
    // were.
    if (!platform::ReadWholeFile(path, bytes, error)) return {};
    std::string text = DecodeTable({bytes.data.get(), bytes.size});
    return items ? SplitItemTable(std::move(text)) : SplitModifierTable(std::move(text));
}

}  // namespace

Load LoadSave(const std::string& gameFolder, const std::string& savePath) {
    Load load;
    load.image.LoadFromFile(savePath);
    load.anchorOffset = FindAnchor(load.image);
    load.tables.Read(load.image, load.anchorOffset);

    const std::string module = catalog::ModuleNameOf(savePath);
    platform::TextList lines;
    platform::LoadTextList(catalog::ItemDefinitionsPath(gameFolder, module), lines);
    load.items = catalog::BuildItemList(lines);
    const std::string language =
        catalog::ReadFirstLine(catalog::LanguageSettingPath(catalog::UserFolderOf(savePath)));

    const auto itemTable = catalog::ChooseNameTable(
        language, catalog::ItemNamesPath(gameFolder, module, language),
        catalog::ItemNamesPath(gameFolder, module, catalog::kFallbackLanguage));
    if (itemTable) JoinNames(load.items, ReadTable(*itemTable, true));

    platform::LoadTextList(catalog::ModifierDefinitionsPath(gameFolder), lines);
    load.modifiers = catalog::BuildModifierList(lines);
    const auto modifierTable = catalog::ChooseNameTable(
        language, catalog::ModifierNamesPath(gameFolder, module, language),
        catalog::ModifierNamesPath(gameFolder, module, catalog::kFallbackLanguage));
    if (modifierTable) JoinNames(load.modifiers, ReadTable(*modifierTable, false));
    return load;
}

}  // namespace bench::literal
