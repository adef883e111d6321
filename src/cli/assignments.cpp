#include "cli/assignments.h"

#include <algorithm>

#include "cli/texts.h"
#include "platform/error.h"
#include "platform/messages.h"
#include "savefile/slot_records.h"

namespace cli {
namespace {

// The value of a text of decimal digits, leading zeros and all; a value
// beyond every list reads as the largest one. None for any other text.
std::optional<std::int64_t> DecimalValue(const std::string& text) {
    if (text.empty()) return std::nullopt;
    std::int64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = std::min<std::int64_t>(value * 10 + (c - '0'), std::int64_t{1} << 40);
    }
    return value;
}

// What is wrong with an assignment, after its slot.
std::string Problem(const std::string& slotText, const platform::Error& e) {
    const std::vector<std::string>& values = e.Values();
    switch (e.GetKind()) {
        case platform::Error::Kind::SlotDoesNotExist:
            return platform::FormatMessage(msg::kCliNoSuchSlot, slotText);
        case platform::Error::Kind::NoSuchIdentifier:
            return platform::FormatMessage(msg::kCliSlotNoSuchEntry,
                                           {slotText, values.at(0), values.at(1)});
        case platform::Error::Kind::NumberCannotBeStored: {
            // It names its slot, the one of a range that cannot hold it.
            std::string text = e.Message();
            text[0] = 's';
            return text;
        }
        default: {
            std::string text = e.Message();
            if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z') text[0] += 'a' - 'A';
            return platform::FormatMessage(msg::kCliSlotProblem, slotText, text);
        }
    }
}

// One assignment resolved; fails as ResolveAssignments tells.
Assignment Resolve(const AssignmentText& text, const catalog::Catalog& lists,
                   const session::IdentifierIndex& items,
                   const session::IdentifierIndex& modifiers) {
    const auto slots = SlotsNamed(text.slot);
    if (!slots) throw platform::SlotDoesNotExist(text.slot);
    Assignment a;
    a.slots = *slots;
    a.skipsEmptySlots = IsRange(text.slot) && !text.item;
    const auto storable = [&a](void (*check)(int, std::int64_t), std::int32_t number) {
        for (int slot = 1; slot <= savefile::kSlotCount; ++slot) {
            if (a.slots.test(static_cast<std::size_t>(slot - 1))) check(slot, number);
        }
    };
    if (text.item) {
        a.item = PositionIn(lists.items, items, *text.item, "item");
        storable(savefile::CheckItemNumber, *a.item);
    }
    if (text.modifier) {
        a.modifier = PositionIn(lists.modifiers, modifiers, *text.modifier, "modifier");
        storable(savefile::CheckModifierNumber, *a.modifier);
    }
    return a;
}

}  // namespace

std::optional<session::SlotSet> SlotsNamed(const std::string& slotText) {
    // The slot list's commas are import's; set names one slot or one range.
    if (slotText.find(',') != std::string::npos) return std::nullopt;
    try {
        return session::ParseSlotList(slotText);
    } catch (const platform::Error&) {
        return std::nullopt;
    }
}

bool IsRange(const std::string& slotText) { return slotText.find('-') != std::string::npos; }

std::int32_t PositionIn(const catalog::EntryList& list, const session::IdentifierIndex& index,
                        const std::string& ref, const char* what) {
    if (const auto n = DecimalValue(ref)) {
        if (static_cast<std::uint64_t>(*n) < list.size()) return static_cast<std::int32_t>(*n);
        throw platform::NumberNotInList(what, ref, list.size());
    }
    const std::vector<std::size_t>& found = index.PositionsOf(ref);
    if (found.empty()) throw platform::NoSuchIdentifier(what, ref);
    // Real modules define some identifiers twice; which entry the player
    // means only the number tells.
    if (found.size() > 1) throw platform::IdentifierAtSeveralPositions(what, ref, found);
    return static_cast<std::int32_t>(found.front());
}

std::vector<Assignment> ResolveAssignments(const std::vector<AssignmentText>& texts,
                                           const catalog::Catalog& lists) {
    const session::IdentifierIndex items(lists.items);
    const session::IdentifierIndex modifiers(lists.modifiers);
    std::vector<Assignment> resolved;
    std::string problems;
    for (const AssignmentText& text : texts) {
        try {
            resolved.push_back(Resolve(text, lists, items, modifiers));
        } catch (const platform::Error& e) {
            // Each of them told at once, so that one run finds them all.
            if (e.GetKind() == platform::Error::Kind::Failure) throw;
            problems.append(problems.empty() ? "" : msg::kCliCheckAnd)
                .append(Problem(text.slot, e));
        }
    }
    if (!problems.empty()) {
        throw platform::Error(platform::FormatMessage(msg::kCliBadAssignments, problems));
    }
    return resolved;
}

}  // namespace cli
