#include "catalog/entry_filter.h"

#include "platform/unicode_text.h"

namespace catalog {
namespace {

// One character of `text` from `at` on, folded; `at` moves past it. Letters
// of ASCII, most of a name's, fold here without a call.
std::size_t FoldedAt(std::string_view text, std::size_t& at, char32_t* out) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte < 0x80) {
        ++at;
        out[0] = byte >= 'A' && byte <= 'Z' ? byte + ('a' - 'A') : byte;
        return 1;
    }
    return platform::FoldCharacter(platform::NextCharacter(text, at), out);
}

// Whether `word` stands in `text` from the character at `at` on, the spaces
// of `text` skipped; the word may end inside the last character's folded
// form, never start inside one.
bool MatchesAt(std::string_view text, std::size_t at, const std::vector<char32_t>& word) {
    std::size_t matched = 0;
    char32_t folded[platform::kMaxFolded];
    while (at < text.size()) {
        if (text[at] == ' ') {
            ++at;
            continue;
        }
        const std::size_t n = FoldedAt(text, at, folded);
        for (std::size_t i = 0; i < n; ++i) {
            if (folded[i] != word[matched]) return false;
            if (++matched == word.size()) return true;
        }
    }
    return false;
}

std::uint64_t BitOf(char32_t c) {
    if (c >= 'a' && c <= 'z') return std::uint64_t{1} << (c - 'a');
    if (c >= '0' && c <= '9') return std::uint64_t{1} << (26 + c - '0');
    if (c == '_') return std::uint64_t{1} << 36;
    constexpr std::uint32_t kShared = 64 - 37;
    return std::uint64_t{1} << (37 + (static_cast<std::uint32_t>(c) * 2654435761U >> 16) % kShared);
}

// Calls `each(start, folded, n)` with each character of `text` but its
// spaces, folded, until it returns true; whether one did. Name tables may put
// a space after every character ("木 棒"), which the player does not type.
template <typename Each>
bool AnyFoldedCharacter(std::string_view text, Each each) {
    char32_t folded[platform::kMaxFolded];
    std::size_t at = 0;
    while (at < text.size()) {
        if (text[at] == ' ') {
            ++at;
            continue;
        }
        const std::size_t start = at;
        const std::size_t n = FoldedAt(text, at, folded);
        if (each(start, folded, n)) return true;
    }
    return false;
}

bool Contains(std::string_view text, const std::vector<char32_t>& word) {
    return AnyFoldedCharacter(text, [&](std::size_t start, const char32_t* folded, std::size_t n) {
        return n != 0 && folded[0] == word[0] && MatchesAt(text, start, word);
    });
}

}  // namespace

EntryFilter::EntryFilter(std::string_view filterText) {
    char32_t folded[platform::kMaxFolded];
    std::vector<char32_t> word;
    std::size_t at = 0;
    while (at <= filterText.size()) {
        if (at == filterText.size() || filterText[at] == ' ') {
            if (!word.empty()) words_.push_back(std::move(word));
            word.clear();
            ++at;
            continue;
        }
        const std::size_t n = FoldedAt(filterText, at, folded);
        word.insert(word.end(), folded, folded + n);
    }
    mask_ = CharacterMask(filterText);
}

std::uint64_t CharacterMask(std::string_view entry) {
    std::uint64_t mask = 0;
    AnyFoldedCharacter(entry, [&mask](std::size_t, const char32_t* folded, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) mask |= BitOf(folded[i]);
        return false;
    });
    return mask;
}

bool EntryFilter::Matches(std::string_view entry) const {
    for (const std::vector<char32_t>& word : words_) {
        if (!Contains(entry, word)) return false;
    }
    return true;
}

bool EntryMatches(std::string_view entry, std::string_view filterText) {
    return EntryFilter(filterText).Matches(entry);
}

std::vector<std::size_t> MatchingPositions(const EntryList& list, std::string_view filterText) {
    return MatchingPositions(list, {}, filterText);
}

std::vector<std::size_t> MatchingPositions(const EntryList& list,
                                           const std::vector<std::uint64_t>& masks,
                                           std::string_view filterText) {
    const EntryFilter filter(filterText);
    const std::uint64_t needed = filter.Mask();
    const bool masked = masks.size() == list.size();
    std::vector<std::size_t> positions;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (masked && (masks[i] & needed) != needed) continue;
        if (filter.Matches(list[i])) positions.push_back(i);
    }
    return positions;
}

}  // namespace catalog
