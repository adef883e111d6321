#pragma once

#include <vector>

#include "session/save_session.h"

namespace session {

// A slot whose record differs between two saves, as each
// shows it; the entries point into each session's own lists.
struct SlotDifference {
    int slot = 0;
    SlotView save;
    SlotView other;
    savefile::SlotRecord saveRecord{};
    savefile::SlotRecord otherRecord{};
};

// The slots whose records differ, in slot order; none when the saves hold the
// same. Whole records are compared, so that a stack's count (bytes 4 to 6),
// which no number shows, is told too. Numbers are compared, not identifiers:
// two saves of one module is the case this answers.
std::vector<SlotDifference> DiffSlots(const SaveSession& save, const SaveSession& other);

}  // namespace session
