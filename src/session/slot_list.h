#pragma once

#include <bitset>
#include <string_view>

#include "savefile/slot_records.h"

namespace session {

// A set of slots; bit 0 is slot 1.
using SlotSet = std::bitset<savefile::kSlotCount>;

// Every slot.
SlotSet AllSlots();

// Slots and ranges of slots separated by commas, as "1-12,40". A part that is
// no slot 1 to 96, or a range that runs backwards, fails naming that part.
SlotSet ParseSlotList(std::string_view text);

}  // namespace session
