#pragma once

#include "session/loadout.h"
#include "session/save_session.h"
#include "session/slot_list.h"

namespace session {

// Gives the chosen slots that the loadout gives their items and modifiers,
// looked up by identifier in the session's own lists; a slot without item
// is emptied (item 0, modifier 0), as is a slot's modifier that the loadout
// leaves out. A slot whose record is that of its item (its number names the
// same identifier in the loadout's module, this save's or another of this
// game) takes bytes 4 to 6 from it, a stack's count; without such a record
// they are cleared, as for any new item. Everything is looked up and checked first: an identifier
// that the module does not have, or has at several positions, fails with one message naming every
// such identifier and its slot, and changes no slot. Nothing is stored.
void ImportLoadout(SaveSession& save, const Loadout& loadout, const SlotSet& slots = AllSlots());

}  // namespace session
