/*
 * Maps identifiers to their positions in a list and turns a slot's identifier into a single
 * position. An index is built once per list; a placer is then asked for slot after slot,
 * collecting its refusals in one text. The caller must finish with RefuseNoted, since a failed
 * placement by itself only returns none.
 */
#include "session/identifier_index.h"

#include "platform/echoed_text.h"
#include "platform/messages.h"

namespace session {

IdentifierIndex::IdentifierIndex(const catalog::EntryList& list) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        // Positions are appended in ascending order, which PlaceCopy relies on to pair the copies
        // of two lists.
        positions_[catalog::IdentifierOf(list[i])].push_back(i);
    }
}

const std::vector<std::size_t>& IdentifierIndex::PositionsOf(const std::string& identifier) const {
    // Static, so that the reference returned for an unknown identifier stays valid after the call.
    static const std::vector<std::size_t> kNone;
    const auto it = positions_.find(identifier);
    return it == positions_.end() ? kNone : it->second;
}

std::optional<std::int32_t> IdentifierPlacer::Place(int slot, const IdentifierIndex& index,
                                                    const char* what, const std::string& identifier,
                                                    bool noteMissing) {
    return PlaceCopy(slot, index, what, identifier, 0, 1, noteMissing);
}

std::optional<std::int32_t> IdentifierPlacer::PlaceCopy(int slot, const IdentifierIndex& index,
                                                        const char* what,
                                                        const std::string& identifier,
                                                        std::size_t copy, std::size_t copies,
                                                        bool noteMissing) {
    const std::vector<std::size_t>& found = index.PositionsOf(identifier);
    if (found.size() == 1) return static_cast<std::int32_t>(found.front());
    // With copies at 5 and 12 here and two in the other list, copy 1 goes to 12. With three in the
    // other list the pairing is unclear, and the identifier is noted.
    if (found.size() == copies && copy < copies) return static_cast<std::int32_t>(found[copy]);
    if (found.empty() && !noteMissing) return std::nullopt;
    const std::string where = found.empty()
                                  ? std::string(platform::msg::kIdentifierMissing)
                                  : platform::FormatMessage(platform::msg::kIdentifierAtPositions,
                                                            platform::ListedPositions(found));
    listed_.append(listed_.empty() ? "" : ", ")
        .append(platform::FormatMessage(
            platform::msg::kIdentifierNotPlaced,
            {std::to_string(slot), what, platform::EscapedControls(identifier), where}));
    return std::nullopt;
}

// Does nothing when no identifier was noted.
void IdentifierPlacer::RefuseNoted(std::string_view module) const {
    if (!listed_.empty()) throw platform::IdentifiersNotInModule(module, listed_);
}

}  // namespace session
