/*
 * Finds the positions of the entries that hold every space-separated word of a filter text, ASCII
 * case aside. MatchingPositions asks EntryMatches about each entry in turn; that cuts the filter
 * into words and has ContainsFolded look for each one, in any order, trying MatchesAt wherever the
 * first byte fits. Letters are compared through one table built at compile time.
 */
#include "bench/ascii_filter.h"

#include <array>

namespace bench::ascii_filter {
namespace {

constexpr std::array<unsigned char, 256> kFolded = [] {
    std::array<unsigned char, 256> table{};
    for (std::size_t b = 0; b < table.size(); ++b) {
        table[b] = static_cast<unsigned char>(b >= 'A' && b <= 'Z' ? b + ('a' - 'A') : b);
    }
    return table;
}();

unsigned char Folded(char c) { return kFolded[static_cast<unsigned char>(c)]; }

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Spaces in the text are skipped before each byte of the word, so "longsword" matches "Long
// Sword".
bool MatchesAt(std::string_view text, std::size_t at, std::string_view word) {
    for (const char w : word) {
        while (at < text.size() && text[at] == ' ') ++at;
        if (at == text.size() || Folded(text[at]) != Folded(w)) return false;
        ++at;
    }
    // A match may not end inside a UTF-8 character, which a word cut after a lead byte would
    // otherwise do.
    return at == text.size() || !IsContinuation(text[at]);
}

bool ContainsFolded(std::string_view text, std::string_view word) {
    // The word must not be empty; EntryMatches only passes words of at least one byte.
    const unsigned char first = Folded(word[0]);
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (Folded(text[at]) != first || IsContinuation(text[at])) continue;
        if (MatchesAt(text, at, word)) return true;
    }
    return false;
}

bool EntryMatches(std::string_view entry, std::string_view filterText) {
    std::size_t at = 0;
    while (at < filterText.size()) {
        if (filterText[at] == ' ') {
            ++at;
            continue;
        }
        std::size_t end = filterText.find(' ', at);
        if (end == std::string_view::npos) end = filterText.size();
        if (!ContainsFolded(entry, filterText.substr(at, end - at))) return false;
        at = end;
    }
    // A filter that is empty or all spaces gets here without a test, so it matches every entry.
    return true;
}

}  // namespace

std::vector<std::size_t> MatchingPositions(const catalog::EntryList& list,
                                           std::string_view filterText) {
    std::vector<std::size_t> positions;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (EntryMatches(list[i], filterText)) positions.push_back(i);
    }
    return positions;
}

}  // namespace bench::ascii_filter
