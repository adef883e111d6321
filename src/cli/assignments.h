#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "catalog/catalog.h"
#include "cli/arguments.h"

namespace cli {

// One assignment of the set command, resolved to list positions.
struct Assignment {
    int slot = 0;
    std::optional<std::int32_t> item;      // none: the slot keeps its item
    std::optional<std::int32_t> modifier;  // none: the slot keeps its modifier
};

// Resolves an assignment against the lists. ITEM and MODIFIER are a position
// in their list or an identifier matched exactly; a slot, number or
// identifier that names nothing fails with a message that says which, and an
// identifier that stands at several positions with one that names them all.
Assignment ResolveAssignment(const AssignmentText& text, const catalog::Catalog& lists);

// The position in a list of a reference to an entry, as in an assignment;
// `what` ("item" or "modifier") names the list in the message.
std::int32_t PositionIn(const catalog::EntryList& list, const std::string& ref, const char* what);

}  // namespace cli
