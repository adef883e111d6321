#include "bench/standard_map_join.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "catalog/trim.h"

namespace bench::standard_map {
namespace {

// Hashes a key whether held or looked up, so that a line's identifier is
// looked up where it stands, without a copy.
struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const noexcept {
        return std::hash<std::string_view>{}(key);
    }
};

// The entries of one trimmed text: the first of them, the rest chained
// behind it, and whether a line named them yet.
struct SameText {
    std::uint32_t first = 0;
    bool named = false;
};

}  // namespace

void JoinNames(catalog::EntryList& entries, platform::LineSource& tableLines) {
    // Only the entries are indexed: a table of any length adds nothing to
    // the index. Its keys are copies, as appending a name may move an
    // entry's text. Positions fit in 32 bits, as a list of 2^32 entries would
    // not fit in memory.
    std::unordered_map<std::string, SameText, KeyHash, std::equal_to<>> index;
    index.reserve(entries.size());
    std::vector<std::uint32_t> next(entries.size(), 0);  // 1 + the next entry of the same text
    for (std::size_t e = entries.size(); e-- > 0;) {
        SameText& same = index[std::string(catalog::Trim(entries[e]))];
        next[e] = same.first;
        same.first = static_cast<std::uint32_t>(e + 1);
    }
    // The first line of each identifier gives its name, as a search from the
    // top of the table would find it.
    auto name = [&](std::string_view key, std::string_view text) {
        const auto found = index.find(key);
        if (found == index.end() || found->second.named) return;
        found->second.named = true;
        for (std::uint32_t e = found->second.first; e != 0; e = next[e - 1]) {
            entries[e - 1].append(text);
        }
    };
    for (std::string_view raw; tableLines.Next(raw);) {
        const std::string_view line = catalog::Trim(raw);
        const std::size_t bar = line.find('|');
        if (bar == std::string_view::npos) {
            name({}, line);
        } else {
            name(catalog::Trim(line.substr(0, bar)), line.substr(bar + 1));
        }
    }
}

}  // namespace bench::standard_map
