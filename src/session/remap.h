#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "catalog/definition_lists.h"
#include "session/save_session.h"

namespace session {

// The item or modifier list of a definitions file as the module or the game
// had it before an update. A file that has not the form of such definitions
// (an item file begins "itemsfile version N", a modifier file with a
// modifier's line) is refused, naming it: a name table or the other list
// given by mistake would carry every slot to a wrong item.
catalog::EntryList LoadItemDefinitions(std::string_view path);
catalog::EntryList LoadModifierDefinitions(std::string_view path);

// What a remap does with a slot whose identifier the current module lacks:
// refuse the remap, or empty the slot.
enum class MissingIdentifiers { Refuse, Empty };

// What a remap does with a slot whose number lies beyond its old list, which
// says nothing of what it held: refuse the remap, or leave the slot as it is.
enum class UnknownNumbers { Refuse, Keep };

// A slot whose numbers a remap changed, with the identifiers they stand for
// (empty for an emptied slot's).
struct RemappedSlot {
    int slot = 0;
    savefile::SlotNumbers was;
    savefile::SlotNumbers now;
    std::string item;
    std::string modifier;
};

// A slot left as it is, since its number lies beyond its old list: which
// list ("item" or "modifier") and the number.
struct UnknownSlot {
    int slot = 0;
    std::string what;
    std::int32_t number = 0;
};

struct RemapOutcome {
    std::vector<RemappedSlot> changed;  // in slot order
    std::vector<UnknownSlot> kept;      // in slot order
};

// Carries the slots across a module update: each item number is read as a
// position in `oldItems`, and the slot gets the position of that identifier
// in the session's list; the same for modifiers given `oldModifiers`, which
// otherwise keep their numbers. The slot's record stays the item's: bytes 4
// to 6 (a stack's count) are kept. An identifier defined more than once
// pairs copy by copy: its k-th definition in the old list becomes its k-th
// in the new one when both define it as often. An empty slot stays empty.
// A number beyond its old list fails unless `unknown` keeps its slot as it
// is; an identifier that the current list holds at several positions, other
// than copy by copy, fails; so does a missing identifier, unless `missing`
// empties its slot. Everything is looked up first, so a refusal names every
// such slot at once and changes none. Nothing is stored.
RemapOutcome Remap(SaveSession& save, const catalog::EntryList& oldItems,
                   const catalog::EntryList* oldModifiers, MissingIdentifiers missing,
                   UnknownNumbers unknown = UnknownNumbers::Refuse);

}  // namespace session
