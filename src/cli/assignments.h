#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "catalog/catalog.h"
#include "cli/arguments.h"
#include "session/identifier_index.h"
#include "session/slot_list.h"

namespace cli {

// One assignment of the set command, resolved to list positions.
struct Assignment {
    session::SlotSet slots;
    // A range given only a modifier passes over its empty slots: a modifier
    // on nothing is no change a player asks for many slots at once.
    bool skipsEmptySlots = false;
    std::optional<std::int32_t> item;      // none: the slots keep their items
    std::optional<std::int32_t> modifier;  // none: the slots keep their modifiers
};

// The slots that an assignment's slot text names: one slot 1 to 96, or a
// range FIRST-LAST of them; none for any other text.
std::optional<session::SlotSet> SlotsNamed(const std::string& slotText);

// True when the slot text is a range rather than one slot.
bool IsRange(const std::string& slotText);

// Resolves the assignments against the lists. ITEM and MODIFIER are a
// position in their list or an identifier matched exactly; a slot, number or
// identifier that names nothing fails with a message that says which, and an
// identifier that stands at several positions with one that names them all;
// every such assignment is told in one message, each after its slot.
std::vector<Assignment> ResolveAssignments(const std::vector<AssignmentText>& texts,
                                           const catalog::Catalog& lists);

// The position in a list of a reference to an entry, as in an assignment;
// `index` is the list's, and `what` ("item" or "modifier") names the list in
// the message.
std::int32_t PositionIn(const catalog::EntryList& list, const session::IdentifierIndex& index,
                        const std::string& ref, const char* what);

}  // namespace cli
