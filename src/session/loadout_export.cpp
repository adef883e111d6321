/*
 * Turns each slot's numbers into identifiers by way of the save's catalog entries, keeping the
 * slot's record beside them.
 */
#include "session/loadout_export.h"

#include "platform/messages.h"

namespace session {

Loadout ExportLoadout(const SaveSession& save, UnnamedSlots unnamed) {
    Loadout loadout;
    loadout.module = save.Catalog().moduleName;
    for (int slot = 1; slot <= savefile::kSlotCount; ++slot) {
        const SlotView v = save.Slot(slot);
        auto& held = loadout.slots[slot - 1];
        if (v.item == 0) {
            // An entry without item, unlike no entry at all: an import empties the first and
            // leaves the second alone.
            held = LoadoutSlot{};
            continue;
        }
        if (v.itemEntry && v.modifierEntry) {
            held = LoadoutSlot{catalog::IdentifierOf(*v.itemEntry),
                               catalog::IdentifierOf(*v.modifierEntry), save.Record(slot)};
            continue;
        }
        // The item is named first when both numbers lack an entry. With LeaveOut the slot simply
        // stays without an entry.
        if (unnamed == UnnamedSlots::Refuse) {
            throw v.itemEntry ? platform::SlotCannotBeNamed(slot, "modifier", v.modifier)
                              : platform::SlotCannotBeNamed(slot, "item", v.item);
        }
    }
    return loadout;
}

}  // namespace session
