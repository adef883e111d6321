#include "cli/assignments.h"

#include <algorithm>
#include <vector>

#include "platform/messages.h"
#include "savefile/slot_records.h"

namespace cli {
namespace {

// The value of a text of decimal digits, leading zeros and all; a value
// beyond every list and slot reads as the largest one. None for any other text.
std::optional<std::int64_t> DecimalValue(const std::string& text) {
    if (text.empty()) return std::nullopt;
    std::int64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = std::min<std::int64_t>(value * 10 + (c - '0'), std::int64_t{1} << 40);
    }
    return value;
}

}  // namespace

std::int32_t PositionIn(const catalog::EntryList& list, const std::string& ref, const char* what) {
    if (const auto n = DecimalValue(ref)) {
        if (static_cast<std::uint64_t>(*n) < list.size()) return static_cast<std::int32_t>(*n);
        throw platform::NumberNotInList(what, ref, list.size());
    }
    std::vector<std::size_t> found;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (catalog::IdentifierOf(list[i]) == ref) found.push_back(i);
    }
    if (found.empty()) throw platform::NoSuchIdentifier(what, ref);
    // Real modules define some identifiers twice; which entry the player
    // means only the number tells.
    if (found.size() > 1) throw platform::IdentifierAtSeveralPositions(what, ref, found);
    return static_cast<std::int32_t>(found.front());
}

Assignment ResolveAssignment(const AssignmentText& text, const catalog::Catalog& lists) {
    const auto slot = DecimalValue(text.slot);
    if (!slot || *slot < 1 || *slot > savefile::kSlotCount) {
        throw platform::SlotDoesNotExist(text.slot);
    }
    Assignment a;
    a.slot = static_cast<int>(*slot);
    if (text.item) {
        a.item = PositionIn(lists.items, *text.item, "item");
        savefile::CheckItemNumber(a.slot, *a.item);
    }
    if (text.modifier) {
        a.modifier = PositionIn(lists.modifiers, *text.modifier, "modifier");
        savefile::CheckModifierNumber(a.slot, *a.modifier);
    }
    return a;
}

}  // namespace cli
