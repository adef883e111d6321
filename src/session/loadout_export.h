#pragma once

#include "session/loadout.h"
#include "session/save_session.h"

namespace session {

// What an export does with a slot whose number lies beyond its list, which
// no identifier names: refuse the export, naming the slot, or leave the slot
// out of the loadout.
enum class UnnamedSlots { Refuse, LeaveOut };

// The save's 96 slots by identifier. An empty slot (item 0) is written
// without item or modifier, whatever its modifier byte holds.
Loadout ExportLoadout(const SaveSession& save, UnnamedSlots unnamed);

}  // namespace session
