#pragma once

#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/definition_lists.h"
#include "cli/arguments.h"
#include "cli/columns.h"
#include "session/loadout_export.h"
#include "session/remap.h"
#include "session/save_session.h"
#include "session/slot_list.h"

namespace cli {

// The 96 slots with their numbers and entries, as aligned text or JSON; as
// text, a slot whose modifier its item does not get is marked. With `bytes`,
// each slot's whole record too, in hex. Given a line width (a terminal's),
// the entries are cut to fit it.
void PrintSlots(const session::SaveSession& save, bool json, bool bytes, LineWidth lineWidth,
                std::ostream& out);

// The items' positions and entries, as text or JSON, with their facts: those
// that match the filter text (catalog::EntryMatches; an empty one matches
// all) and, given `types`, are of one of them, each at its own position and,
// as text, in columns as wide as what they print; in the order of `sort`.
void PrintItems(const catalog::Catalog& catalog, std::string_view filterText,
                const std::optional<std::vector<catalog::ItemType>>& types, bool json,
                LineWidth lineWidth, std::ostream& out,
                catalog::ItemSortKey sort = catalog::ItemSortKey::ModuleOrder);

// The modifiers in the same way; given `forItem` (a position or an
// identifier), only those that the item gets.
void PrintModifiers(const catalog::Catalog& catalog, std::string_view filterText,
                    const std::optional<std::string>& forItem, bool json, LineWidth lineWidth,
                    std::ostream& out);

// Prints each slot whose item or modifier lies beyond its list, or whose
// modifier its item does not get, with the reasons, and whether the module
// changed since the editor last wrote the save; true when there is none of
// these.
bool CheckSlots(const session::SaveSession& save, bool json, std::ostream& out);

// What set does once the assignments are made: store the save, with or
// without a backup first, or only tell what would change.
enum class SetMode { Store, StoreWithoutBackup, DryRun };

// Applies the assignments in order, as the modify command does, and saves; a
// range to each of its slots, but one given only a modifier to those that
// hold an item.
// Every assignment is resolved before anything changes, so one that names
// nothing leaves the file unwritten. Prints the slots whose numbers changed
// (in a dry run: would change), or that nothing changed when no slot's bytes
// do, in which case nothing is written.
void SetSlots(session::SaveSession& save, const std::vector<AssignmentText>& assignments,
              SetMode mode, std::ostream& out);

// Puts the item of `addition`, with its modifier or else modifier 0, into
// the first `count` empty slots (those whose item is 0), in slot order, and
// saves as set does, printing set's line for each slot it used. Fails,
// writing nothing, when fewer slots are empty or the item or modifier names
// nothing.
void AddItem(session::SaveSession& save, const AssignmentText& addition, int count, SetMode mode,
             std::ostream& out);

// The editor's backups of the save, newest first: file name, local time when
// made, size; or as JSON, a list of objects with file, time and size.
void PrintBackups(std::string_view savePath, bool json, std::ostream& out);

// Writes the save's loadout to the file, through the safe replacement, or to
// `out` without one or given "-"; a file that is a stream or a device (a
// pipe, /dev/null, /dev/stdout) is written as it is and never read. Fails, writing nothing, as
// session::ExportLoadout.
void ExportSlots(const session::SaveSession& save, session::UnnamedSlots unnamed,
                 const std::optional<std::string>& file, std::ostream& out);

// Gives the chosen slots the loadout file's items and modifiers by
// identifier (the loadout read from `in` when the file is "-"), and saves as set does, printing the
// slots whose numbers changed in set's lines. A refusal of the file or of an identifier leaves the
// save unwritten.
void ImportSlots(session::SaveSession& save, std::string_view loadoutFile, std::istream& in,
                 const session::SlotSet& slots, SetMode mode, std::ostream& out);

// The lists that a save's numbers followed before a module update: the old
// definitions files (the modifiers' only when given), or the lists recorded
// with one of the save's backups.
struct OldDefinitions {
    catalog::EntryList items;
    std::optional<catalog::EntryList> modifiers;
};

// Whether anything stands at the path (a link to nothing does not).
bool PathExists(const std::string& path);

// The file that a name given beside a save stands for: a bare file name is
// looked up in the save's folder (where its backups are), a path is taken as
// it stands.
std::string BesideSave(std::string_view savePath, const std::string& named);

// Carries the slots across a module update from the old lists, saves as set
// does and prints each slot whose numbers changed, old and new with the
// identifier, and each slot left as it is since its number lies beyond its
// old list; or that nothing changed, when no slot's bytes do.
void RemapSlots(session::SaveSession& save, const OldDefinitions& old,
                session::MissingIdentifiers missing, session::UnknownNumbers unknown, SetMode mode,
                std::ostream& out);

}  // namespace cli
