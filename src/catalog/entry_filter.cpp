#include "catalog/entry_filter.h"

#include <array>

namespace catalog {
namespace {

// Bytes with ASCII capitals as small letters, every other byte as itself: a
// byte of a multi-byte UTF-8 character is 128 or more and never folds, so no
// folded letter can match part of one.
constexpr std::array<unsigned char, 256> kFolded = [] {
    std::array<unsigned char, 256> table{};
    for (std::size_t b = 0; b < table.size(); ++b) {
        table[b] = static_cast<unsigned char>(b >= 'A' && b <= 'Z' ? b + ('a' - 'A') : b);
    }
    return table;
}();

unsigned char Folded(char c) { return kFolded[static_cast<unsigned char>(c)]; }

bool ContainsFolded(std::string_view text, std::string_view word) {
    if (word.size() > text.size()) return false;
    const unsigned char first = Folded(word[0]);
    const std::size_t lastStart = text.size() - word.size();
    for (std::size_t at = 0; at <= lastStart; ++at) {
        if (Folded(text[at]) != first) continue;
        std::size_t k = 1;
        while (k < word.size() && Folded(text[at + k]) == Folded(word[k])) ++k;
        if (k == word.size()) return true;
    }
    return false;
}

}  // namespace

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
    return true;
}

std::vector<std::size_t> MatchingPositions(const EntryList& list, std::string_view filterText) {
    std::vector<std::size_t> positions;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (EntryMatches(list[i], filterText)) positions.push_back(i);
    }
    return positions;
}

}  // namespace catalog
