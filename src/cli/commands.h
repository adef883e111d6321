#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "catalog/definition_lists.h"
#include "cli/arguments.h"
#include "session/save_session.h"

namespace cli {

// The 96 slots with their numbers and entries, as aligned text or JSON.
void PrintSlots(const session::SaveSession& save, bool json, std::ostream& out);

// A list's positions and entries, as text or JSON.
void PrintList(const catalog::EntryList& list, bool json, std::ostream& out);

// Applies the assignments in order, as the modify command does, and saves.
// Every assignment is resolved before anything changes, so one that names
// nothing leaves the file unwritten. Prints the slots whose numbers changed.
void SetSlots(session::SaveSession& save, const std::vector<AssignmentText>& assignments,
              std::ostream& out);

}  // namespace cli
