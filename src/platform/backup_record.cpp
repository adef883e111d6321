/*
 * Turns the backup record's text into entries and back. Writing gives a head line, then a line of
 * seven tab-separated fields per entry, with the name escaped and last. Reading takes the head
 * first, since it decides which of two line layouts ParseLine expects, then checks each name
 * against the save's before keeping the entry. Encoded and Decoded share NeedsEscape, so the two
 * directions must change together.
 */
#include "platform/backup_record.h"

#include <algorithm>
#include <charconv>

#include "platform/backups.h"

namespace platform::detail {
namespace {

constexpr std::string_view kHeadV1 = "inveditor backups 1";
// Written at the head of each record; kHeadV1 is only read.
constexpr std::string_view kHead = "inveditor backups 2";
constexpr std::string_view kLanded = "landed";
constexpr std::string_view kPending = "pending";
constexpr char kHex[] = "0123456789ABCDEF";

// The digit check refuses a sign, which from_chars would take for a signed type. Twenty digits are
// the length of the largest 64-bit value; one that still overflows fails by `ec`.
template <typename Number>
bool ReadNumber(std::string_view text, Number& value) {
    if (text.empty() || text.size() > 20 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return false;
    }
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

bool NeedsEscape(unsigned char c) { return c < 0x20 || c == 0x7F || c == '%'; }

// "a%b" becomes "a%25b", and a tab becomes "%09". Bytes from 0x80 up stay raw, so UTF-8 names stay
// readable.
std::string Encoded(std::string_view name) {
    std::string out;
    for (const char ch : name) {
        const auto c = static_cast<unsigned char>(ch);
        if (NeedsEscape(c)) {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += ch;
        }
    }
    return out;
}

// Lowercase digits are refused, as kHex has none: a name has one spelling only.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The name as written, or false where it is not as Encoded writes names: a
// byte left raw that must be escaped, or an escape that needs none.
bool Decoded(std::string_view text, std::string& name) {
    name.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (NeedsEscape(c) && c != '%') return false;
        if (c != '%') {
            name += text[i];
            continue;
        }
        // Both digits must follow: "%4" at the end of the text fails.
        if (i + 2 >= text.size()) return false;
        const int high = HexValue(text[i + 1]);
        const int low = HexValue(text[i + 2]);
        // "%0A" passes; "%41" fails, because "A" needs no escape.
        if (high < 0 || low < 0 || !NeedsEscape(static_cast<unsigned char>(high * 16 + low))) {
            return false;
        }
        name += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return true;
}

// The fields of a line, split at tabs.
std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> fields;
    for (std::size_t at = 0;;) {
        const std::size_t tab = line.find('\t', at);
        // With npos as its length, substr takes the rest. Empty fields are kept, so the count is
        // the number of tabs plus one.
        fields.push_back(line.substr(at, tab == std::string_view::npos ? tab : tab - at));
        if (tab == std::string_view::npos) return fields;
        at = tab + 1;
    }
}

// On false, `entry` may be half filled, and the caller must discard it.
bool ParseLine(std::string_view line, bool v1, RecordEntry& entry) {
    const std::vector<std::string_view> f = Fields(line);
    if (v1) {
        // when, inode, and the name as it stood (a tab or a line break in it
        // split the line; such a name is lost here, never misread)
        entry.inodeOnly = true;
        entry.landed = true;
        // The name starts after two fields and their tabs: for "12", "34" and a name, at 2 + 2 + 2
        // = 6.
        entry.name = std::string(line.substr(f.size() >= 3 ? f[0].size() + f[1].size() + 2 : 0));
        return f.size() == 3 && ReadNumber(f[0], entry.madeAt) &&
               ReadNumber(f[1], entry.identity.fileId);
    }
    if (f.size() != 7 || (f[5] != kLanded && f[5] != kPending)) return false;
    entry.landed = f[5] == kLanded;
    std::uint64_t size = 0;
    std::uint64_t modified = 0;
    if (!ReadNumber(f[0], entry.madeAt) || !ReadNumber(f[1], entry.identity.volume) ||
        !ReadNumber(f[2], entry.identity.fileId) || !ReadNumber(f[3], size) ||
        !ReadNumber(f[4], modified) || !Decoded(f[6], entry.name)) {
        return false;
    }
    // A number above the signed range turns negative here, and the return refuses it.
    entry.identity.size = static_cast<std::int64_t>(size);
    entry.identity.modified = static_cast<std::int64_t>(modified);
    return entry.identity.size >= 0 && entry.identity.modified >= 0;
}

}  // namespace

std::vector<RecordEntry> ParseBackupRecord(std::string_view text, std::string_view saveName) {
    std::vector<RecordEntry> entries;
    bool v1 = false;
    bool first = true;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(at, end - at);
        at = end + 1;
        // No name loses a byte here in the current layout, where a carriage return is written as
        // "%0D".
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (first) {
            first = false;
            // A record of another kind, or of a later version, is none we can read.
            if (line != kHead && line != kHeadV1) return entries;
            v1 = line == kHeadV1;
            continue;
        }
        RecordEntry entry;
        if (!ParseLine(line, v1, entry) || !IsBackupName(entry.name, saveName)) continue;
        // Erasing before appending also moves the name to its last place: A, B, A gives B, A. A
        // later line that cannot be read leaves the earlier entry standing.
        std::erase_if(entries, [&](const RecordEntry& e) { return e.name == entry.name; });
        entries.push_back(std::move(entry));
    }
    return entries;
}

// The head is the current one even for entries read from an older record. `inodeOnly` is not
// written, so the full identity must be filled in first, as Settled does for a writer.
std::string BackupRecordText(const std::vector<RecordEntry>& entries) {
    std::string text(kHead);
    text += '\n';
    for (const RecordEntry& e : entries) {
        // The order here is the one in which ParseLine reads fields 0 to 4.
        for (const std::uint64_t n :
             {static_cast<std::uint64_t>(e.madeAt), e.identity.volume, e.identity.fileId,
              static_cast<std::uint64_t>(e.identity.size),
              static_cast<std::uint64_t>(e.identity.modified)}) {
            text += std::to_string(n);
            text += '\t';
        }
        text += e.landed ? kLanded : kPending;
        text += '\t';
        text += Encoded(e.name);
        text += '\n';
    }
    return text;
}

}  // namespace platform::detail
