#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/definition_lists.h"
#include "cli/arguments.h"
#include "session/save_session.h"

namespace cli {

// The 96 slots with their numbers and entries, as aligned text or JSON; as
// text, a slot whose modifier its item does not get is marked.
void PrintSlots(const session::SaveSession& save, bool json, std::ostream& out);

// The items' positions and entries, as text or JSON, with their facts: those
// that match the filter text (catalog::EntryMatches; an empty one matches
// all) and, given `types`, are of one of them, each at its own position and,
// as text, in the line it has in the whole list.
void PrintItems(const catalog::Catalog& catalog, std::string_view filterText,
                const std::optional<std::vector<catalog::ItemType>>& types, bool json,
                std::ostream& out);

// The modifiers in the same way; given `forItem` (a position or an
// identifier), only those that the item gets.
void PrintModifiers(const catalog::Catalog& catalog, std::string_view filterText,
                    const std::optional<std::string>& forItem, bool json, std::ostream& out);

// Prints each slot whose item or modifier lies beyond its list, or whose
// modifier its item does not get, with the reasons; true when there is none.
bool CheckSlots(const session::SaveSession& save, bool json, std::ostream& out);

// What set does once the assignments are made: store the save, with or
// without a backup first, or only tell what would change.
enum class SetMode { Store, StoreWithoutBackup, DryRun };

// Applies the assignments in order, as the modify command does, and saves.
// Every assignment is resolved before anything changes, so one that names
// nothing leaves the file unwritten. Prints the slots whose numbers changed
// (in a dry run: would change).
void SetSlots(session::SaveSession& save, const std::vector<AssignmentText>& assignments,
              SetMode mode, std::ostream& out);

}  // namespace cli
