#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "catalog/definition_lists.h"
#include "session/save_session.h"

namespace session {

// The item or modifier list of a module's definitions file, as the module
// had it before an update.
catalog::EntryList LoadItemDefinitions(std::string_view path);
catalog::EntryList LoadModifierDefinitions(std::string_view path);

// What a remap does with a slot whose identifier the current module lacks:
// refuse the remap, or empty the slot.
enum class MissingIdentifiers { Refuse, Empty };

// A slot whose numbers a remap changed, with the identifiers they stand for
// (empty for an emptied slot's).
struct RemappedSlot {
    int slot = 0;
    savefile::SlotNumbers was;
    savefile::SlotNumbers now;
    std::string item;
    std::string modifier;
};

// Carries the slots across a module update: each item number is read as a
// position in `oldItems`, and the slot gets the position of that identifier
// in the session's list; the same for modifiers given `oldModifiers`, which
// otherwise keep their numbers. An empty slot stays empty. A number beyond
// the old list, and an identifier at several positions of the current one,
// fail; so does a missing identifier, unless `missing` empties its slot.
// Everything is looked up first, so a refusal names every such slot at once
// and changes none. Nothing is stored. Returns the slots whose numbers
// changed, in slot order.
std::vector<RemappedSlot> Remap(SaveSession& save, const catalog::EntryList& oldItems,
                                const catalog::EntryList* oldModifiers, MissingIdentifiers missing);

}  // namespace session
