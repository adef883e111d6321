/*
 * Walks every slot from 1 to kSlotCount and, where the two records are unequal, keeps both raw
 * records beside both sessions' views of it.
 */
#include "session/slot_diff.h"

namespace session {

std::vector<SlotDifference> DiffSlots(const SaveSession& save, const SaveSession& other) {
    std::vector<SlotDifference> differences;
    for (int slot = 1; slot <= savefile::kSlotCount; ++slot) {
        const savefile::SlotRecord a = save.Record(slot);
        const savefile::SlotRecord b = other.Record(slot);
        if (a != b) differences.push_back({slot, save.Slot(slot), other.Slot(slot), a, b});
    }
    return differences;
}

}  // namespace session
