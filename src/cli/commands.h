#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/definition_lists.h"
#include "cli/arguments.h"
#include "session/save_session.h"

namespace cli {

// The 96 slots with their numbers and entries, as aligned text or JSON.
void PrintSlots(const session::SaveSession& save, bool json, std::ostream& out);

// A list's positions and entries, as text or JSON: those that match the
// filter text (catalog::EntryMatches; an empty one matches all), each at its
// own position and, as text, in the line it has in the whole list.
void PrintList(const catalog::EntryList& list, std::string_view filterText, bool json,
               std::ostream& out);

// What set does once the assignments are made: store the save, with or
// without a backup first, or only tell what would change.
enum class SetMode { Store, StoreWithoutBackup, DryRun };

// Applies the assignments in order, as the modify command does, and saves.
// Every assignment is resolved before anything changes, so one that names
// nothing leaves the file unwritten. Prints the slots whose numbers changed
// (in a dry run: would change), or that nothing changed when no slot's bytes
// do, in which case nothing is written.
void SetSlots(session::SaveSession& save, const std::vector<AssignmentText>& assignments,
              SetMode mode, std::ostream& out);

// The editor's backups of the save, newest first: file name, local time when
// made, size; or as JSON, a list of objects with file, time and size.
void PrintBackups(std::string_view savePath, bool json, std::ostream& out);

}  // namespace cli
