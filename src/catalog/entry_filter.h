#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "catalog/definition_lists.h"

namespace catalog {

// What a user who typed a filter text is looking for: the text splits at
// spaces into words, and each word must occur somewhere in an entry
// ("identifier name", in UTF-8), in the identifier or the name, the entry's
// spaces not counted ("木棒" finds "itm_club 木 棒"). Letters of any script
// match in either case (full case folding: "STRASSE" finds "Straße"), and
// with or without their marks ("ubungsaxt" finds "Übungsaxt"). A word matches
// whole characters only, so that a Chinese word finds exactly its own
// characters; it may end inside a letter that folds to two ("stras" finds
// "Straße"). A text that is empty or only spaces matches every entry. The
// text is folded once, for all the entries it is tried on.
class EntryFilter {
  public:
    explicit EntryFilter(std::string_view filterText);

    bool Matches(std::string_view entry) const;
    // Every character of the words, as CharacterMask has them.
    std::uint64_t Mask() const noexcept { return mask_; }

  private:
    std::vector<std::vector<char32_t>> words_;  // folded, none empty
    std::uint64_t mask_ = 0;
};

// The characters of an entry, folded and spaces left out, as the bits of a
// mask: each letter and digit of ASCII and "_" has a bit of its own, others
// share the rest. An entry whose mask lacks a bit of a filter's Mask cannot
// match it, which a keystroke finds out without reading the entry.
std::uint64_t CharacterMask(std::string_view entry);

// Whether `entry` is one that a user who typed `filterText` is looking for.
bool EntryMatches(std::string_view entry, std::string_view filterText);

// The positions of the list's entries that match, in list order: the numbers
// a slot stores, so that a filtered view still names each entry by its own.
std::vector<std::size_t> MatchingPositions(const EntryList& list, std::string_view filterText);
// The same, with the CharacterMask of each entry of the list taken before.
std::vector<std::size_t> MatchingPositions(const EntryList& list,
                                           const std::vector<std::uint64_t>& masks,
                                           std::string_view filterText);

}  // namespace catalog
