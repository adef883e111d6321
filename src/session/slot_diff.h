#pragma once

#include <vector>

#include "session/save_session.h"

namespace session {

// A slot whose item or modifier number differs between two saves, as each
// shows it; the entries point into each session's own lists.
struct SlotDifference {
    int slot = 0;
    SlotView save;
    SlotView other;
};

// The slots whose numbers differ, in slot order; none when the saves hold the
// same. Numbers are compared, not identifiers: two saves of one module is the
// case this answers.
std::vector<SlotDifference> DiffSlots(const SaveSession& save, const SaveSession& other);

}  // namespace session
