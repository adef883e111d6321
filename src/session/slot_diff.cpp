/*
 * Compares two sessions slot by slot. The views returned point into the sessions' catalogs, so
 * both sessions must outlive the result.
 */
#include "session/slot_diff.h"

namespace session {

std::vector<SlotDifference> DiffSlots(const SaveSession& save, const SaveSession& other) {
    std::vector<SlotDifference> differences;
    for (int slot = 1; slot <= savefile::kSlotCount; ++slot) {
        const SlotView a = save.Slot(slot);
        const SlotView b = other.Slot(slot);
        if (a.item != b.item || a.modifier != b.modifier) differences.push_back({slot, a, b});
    }
    return differences;
}

}  // namespace session
