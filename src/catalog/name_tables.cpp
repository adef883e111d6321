#include "catalog/name_tables.h"

#include <unordered_map>

#include "catalog/trim.h"
#include "platform/messages.h"
#include "platform/native_file.h"

namespace catalog {
namespace {

bool IsContinuation(std::uint8_t b) { return (b & 0xC0) == 0x80; }

// The length of the well-formed UTF-8 sequence at `at`, or 0 when it is
// malformed; `bad` is then the length of the broken part to replace, so that
// a sequence cut short counts as one broken character.
std::size_t SequenceAt(std::span<const std::uint8_t> s, std::size_t at, std::size_t& bad) {
    const std::uint8_t lead = s[at];
    std::size_t length = 0;
    std::uint8_t low = 0x80;
    std::uint8_t high = 0xBF;
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
    } else {
        bad = 1;
        return 0;
    }
    std::size_t i = 1;
    for (; i < length && at + i < s.size(); ++i) {
        const std::uint8_t b = s[at + i];
        const bool ok = i == 1 ? (b >= low && b <= high) : IsContinuation(b);
        if (!ok) break;
    }
    if (i == length) return length;
    bad = i;
    return 0;
}

}  // namespace

bool IsSafeLanguageCode(std::string_view code) {
    return code.find_first_of(std::string_view("/\\:\0", 4)) == std::string_view::npos &&
           code.find("..") == std::string_view::npos;
}

std::optional<std::string> ChooseNameTable(std::string_view languageCode,
                                           const std::string& primary,
                                           const std::string& fallback) {
    if (IsSafeLanguageCode(languageCode) && platform::IsRegularFile(primary)) return primary;
    if (platform::IsRegularFile(fallback)) return fallback;
    return std::nullopt;
}

std::string DecodeTableText(std::span<const std::uint8_t> bytes) {
    std::size_t at = 0;
    if (bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) at = 3;
    std::string text;
    text.reserve(bytes.size() - at);
    while (at < bytes.size()) {
        // Runs of plain ASCII are copied whole.
        std::size_t run = at;
        while (run < bytes.size() && bytes[run] < 0x80) ++run;
        text.append(reinterpret_cast<const char*>(bytes.data()) + at, run - at);
        at = run;
        if (at == bytes.size()) break;
        std::size_t bad = 0;
        const std::size_t length = SequenceAt(bytes, at, bad);
        if (length) {
            text.append(reinterpret_cast<const char*>(bytes.data()) + at, length);
            at += length;
        } else {
            text.push_back('?');
            at += bad;
        }
    }
    return text;
}

platform::TextList SplitTableLines(std::string_view text) { return platform::SplitLines(text); }

void JoinNames(EntryList& entries, const platform::TextList& tableLines) {
    // The first line of each identifier gives its name, as a search from the
    // top of the table would find it.
    std::unordered_map<std::string_view, std::string_view> names;
    names.reserve(tableLines.size());
    for (const std::string& raw : tableLines) {
        const std::string_view line = Trim(raw);
        const std::size_t bar = line.find('|');
        if (bar == std::string_view::npos) {
            names.try_emplace(std::string_view(), line);
        } else {
            names.try_emplace(Trim(line.substr(0, bar)), line.substr(bar + 1));
        }
    }
    for (std::string& entry : entries) {
        const auto found = names.find(Trim(entry));
        if (found != names.end()) entry.append(found->second);
    }
}

platform::TextList ReadNameTable(const std::string& path) {
    platform::ByteBuffer bytes;
    platform::OsError error;
    if (!platform::ReadWholeFile(path, bytes, error)) {
        platform::ThrowCannotOpenFile(platform::FullPath(path), error.text);
    }
    return SplitTableLines(DecodeTableText({bytes.data.get(), bytes.size}));
}

}  // namespace catalog
