#pragma once

#include <array>
#include <string_view>

#include "catalog/entry_facts.h"

// The command line's own texts: its usage and help, what its commands print
// and its usage errors. They are English.
namespace cli::msg {

// A usage error is printed as kUsageErrorLine, then a blank line and the
// program's help.
inline constexpr std::string_view kUsageErrorLine = "inveditor-cli: %s";
inline constexpr std::string_view kVersionLine = "inveditor-cli %s";
inline constexpr std::string_view kUsageNoCommand = "no command given";
inline constexpr std::string_view kUsageUnknownCommand = "unknown command '%s'";
inline constexpr std::string_view kUsageUnknownOption = "unknown option '%s'";
inline constexpr std::string_view kUsageNoSave = "no save file given";
inline constexpr std::string_view kUsageUnexpectedArgument = "unexpected argument '%s'";
inline constexpr std::string_view kUsageNeedsValue = "%s needs %s";
// The type that is none of kTypeWords, and the words, separated by ", ".
inline constexpr std::string_view kUsageUnknownType = "unknown type '%s' (one of %s)";
inline constexpr std::string_view kUsageUnknownSortKey = "unknown sort key '%s' (one of %s)";
inline constexpr std::string_view kUsageTakesNoValue = "%s takes no value";
inline constexpr std::string_view kUsageNoAssignment =
    "set needs at least one SLOT=ITEM[:MODIFIER]";
inline constexpr std::string_view kUsageNotAnAssignment = "'%s' is not SLOT=ITEM[:MODIFIER]";
inline constexpr std::string_view kUsageSlotTwice = "slot %s is given more than once";
// The first slot that two assignments share, then the two slot texts.
inline constexpr std::string_view kUsageSlotInTwo = "slot %s is given more than once (%s and %s)";
inline constexpr std::string_view kUsageNoLoadout = "import needs a loadout file";
inline constexpr std::string_view kUsageNoOldItems = "remap needs --from OLD_ITEM_DEFINITIONS";

// The help. The parser builds each usage line from the command's name, its
// arguments and its options; the program's help lists them all, then these
// two and kCliNotes.
inline constexpr std::string_view kCliProgram = "inveditor-cli";
inline constexpr std::string_view kCliUsageHead = "Usage:";
inline constexpr std::string_view kCliOptionsHead = "Options:";
inline constexpr std::string_view kCliCommandHelpUsage = "COMMAND --help";
inline constexpr std::string_view kCliHelpOrVersionUsage = "--help | --version";
inline constexpr std::string_view kCliNotes =
    "DIR is the game folder, the one that holds Modules and Data. Without --game it\n"
    "is $INVEDITOR_GAME, else the folder of this program when it holds Modules, else\n"
    "(on Linux) the folder chosen in the window (inveditor). SLOT is 1 to 96, and\n"
    "SLOT-LAST every slot from SLOT to LAST (1-12); ITEM and MODIFIER are a number\n"
    "in their list or an identifier (itm_..., imod_...). Without MODIFIER, set keeps\n"
    "the slot's modifier; SLOT=:MODIFIER keeps its item, and a range given only a\n"
    "modifier leaves its empty slots alone. Each slot at most once. Options may\n"
    "stand anywhere, as --game DIR or --game=DIR; after -- every argument is a file\n"
    "or a SLOT=ITEM.\n";

// What each command does, under its usage line.
inline constexpr std::string_view kCliShowAbout =
    "Prints the 96 slots of SAVE: each slot's item and modifier, by number and by\n"
    "entry (identifier and name in the game's language). A slot whose modifier the\n"
    "game does not give its item is marked with \"!\".";
inline constexpr std::string_view kCliItemsAbout =
    "Prints the items of the module that SAVE belongs to, each with its number\n"
    "(what a slot stores), its entry (identifier and name in the game's language),\n"
    "its type and its price.";
inline constexpr std::string_view kCliModifiersAbout =
    "Prints the game's item modifiers, each with its number (what a slot stores)\n"
    "and its entry (identifier and name in the game's language).";
inline constexpr std::string_view kCliSetAbout =
    "Gives each SLOT (1 to 96) the ITEM and the MODIFIER, each a number in its list\n"
    "or an identifier (itm_..., imod_...); without MODIFIER the slot keeps its\n"
    "modifier, and SLOT=:MODIFIER keeps its item. A slot that keeps its item keeps\n"
    "the rest of its record too (a stack's count); another item starts it afresh.\n"
    "SLOT-LAST gives every slot from SLOT to LAST the same (1-12=itm_arrows); a\n"
    "range given only a modifier (1-96=:imod_fine) leaves its empty slots alone.\n"
    "Each slot may be given once, alone or in a range. An identifier that stands at\n"
    "more than one position in its list is refused: give the number. Every\n"
    "assignment is checked before anything is written, and one that names no slot,\n"
    "item or modifier writes nothing. Then the save as it was is kept beside it as\n"
    "SAVE.YYYYMMDD-HHMMSS.bak (its oldest and its newest ten are kept), SAVE is\n"
    "written in one safe step, and the slots that changed are printed. When no\n"
    "slot's bytes change, nothing is written and set says so.";
inline constexpr std::string_view kCliRestoreAbout =
    "Puts a backup of SAVE back in its place: BACKUP, one of the SAVE.*.bak files\n"
    "beside it (a path, or a bare file name in the save's folder), or else the\n"
    "newest backup that the editor made. The save is replaced in one safe step,\n"
    "and what it held is itself kept as a backup first. A file that cannot be a\n"
    "save is refused, and nothing is written.\n"
    "\n"
    "Which backups are kept: the editor notes each backup it makes in a hidden\n"
    "file beside the save (.SAVE.ive-backups) and keeps the oldest of them (the\n"
    "closest to the save before the editor first wrote it) and the newest ten.\n"
    "It never removes or restores on its own a file that it did not make: your\n"
    "own files, links and folders of such names are left alone.";
inline constexpr std::string_view kCliBackupsAbout =
    "Lists the backups that the editor made of SAVE and still keeps, newest first,\n"
    "one a line: file name, local time it was made, size in bytes. Files named as\n"
    "its backups that its record does not name follow, marked (not recorded):\n"
    "restore takes one of them only when it is named.";
inline constexpr std::string_view kCliExportAbout =
    "Writes the 96 slots of SAVE as a loadout: a UTF-8 JSON file that names each\n"
    "slot's item and modifier by identifier (itm_..., imod_...), never by number,\n"
    "so that it fits a save of any module with the same identifiers. A slot whose\n"
    "number lies beyond its list has no identifier: the export is refused, naming\n"
    "the slot, unless --skip-unknown leaves it out. Without -o the loadout goes to\n"
    "the standard output.";
inline constexpr std::string_view kCliImportAbout =
    "Gives the slots of SAVE the items and modifiers of LOADOUT (a file that export\n"
    "wrote), each looked up by identifier in SAVE's own module; a slot that LOADOUT\n"
    "leaves out keeps what it holds. An identifier that the module does not have,\n"
    "or has at more than one position, is refused before anything is written, in\n"
    "one message that names each such identifier and its slot. Then SAVE is\n"
    "written as set writes it, with its backup, and the slots that changed are\n"
    "printed.";
inline constexpr std::string_view kCliRemapAbout =
    "Carries SAVE across an update of its module that inserted or removed items:\n"
    "each slot's item number is read as a position in OLD_ITEM_DEFINITIONS (the\n"
    "module's item_kinds1.txt as it was before the update), and the slot gets the\n"
    "position of the same identifier in the module as it is now; the modifiers\n"
    "the same way with --modifiers-from. Identifiers that the module no longer has\n"
    "are refused, all named at once, before anything is written; --empty-missing\n"
    "empties those slots instead. SAVE is written as set writes it, with its\n"
    "backup, and each slot whose numbers changed is printed, old and new number\n"
    "with the identifier. Keep a copy of item_kinds1.txt before you update a\n"
    "module: the editor's backups keep saves, not module files.";
inline constexpr std::string_view kCliDiffAbout =
    "Prints each slot whose item or modifier differs between SAVE and OTHER, one a\n"
    "line beginning with the slot's number, with SAVE's entries and then OTHER's;\n"
    "nothing at all when they hold the same. OTHER is another save or one of\n"
    "SAVE's backups (a path, or a bare file name in the save's folder); without it,\n"
    "the newest backup that the editor made. Exits with 0 whether or not slots\n"
    "differ, 1 on an error.";
inline constexpr std::string_view kCliCheckAbout =
    "Checks the 96 slots of SAVE and prints each slot whose item or modifier is not\n"
    "in its list, or whose modifier the game does not give its item, one a line\n"
    "with the reason; an empty slot is not judged by its modifier. Exits with 0\n"
    "when every slot is in order, 3 when one or more is not, 1 on an error.";

// The arguments' names in the usage lines, what a value option's message
// says it needs, and the options' help.
inline constexpr std::string_view kCliSaveArgument = "SAVE";
inline constexpr std::string_view kCliBackupArgument = "[BACKUP]";
inline constexpr std::string_view kCliAssignmentsArgument =
    "SLOT[-LAST]=ITEM[:MODIFIER] | SLOT[-LAST]=:MODIFIER ...";
inline constexpr std::string_view kCliLoadoutArgument = "LOADOUT";
inline constexpr std::string_view kCliOtherArgument = "[OTHER]";
inline constexpr std::string_view kCliGameValue = "DIR";
inline constexpr std::string_view kCliGameNeeds = "a folder";
inline constexpr std::string_view kCliFindValue = "TEXT";
inline constexpr std::string_view kCliFindNeeds = "a text";
// --type's value as the usage line shows it, and as its option's help does.
inline constexpr std::string_view kCliTypeValue = "TYPE[,TYPE...]";
inline constexpr std::string_view kCliTypeListed = "TYPE";
inline constexpr std::string_view kCliTypeNeeds = "TYPE[,TYPE...]";
inline constexpr std::string_view kCliSortValue = "KEY";
inline constexpr std::string_view kCliSortNeeds = "a sort key";
inline constexpr std::string_view kCliForValue = "ITEM";
inline constexpr std::string_view kCliForNeeds = "an item";
inline constexpr std::string_view kCliFileValue = "FILE";
inline constexpr std::string_view kCliFileNeeds = "a file";
inline constexpr std::string_view kCliSlotsValue = "LIST";
inline constexpr std::string_view kCliSlotsNeeds = "slots as 1-12,40";
inline constexpr std::string_view kCliOldItemsValue = "OLD_ITEM_DEFINITIONS";
inline constexpr std::string_view kCliOldModifiersValue = "OLD_MODIFIER_DEFINITIONS";
inline constexpr std::string_view kCliDefinitionsNeeds = "a definitions file";
inline constexpr std::string_view kCliGameOption =
    "the game folder (default: see inveditor-cli --help)";
inline constexpr std::string_view kCliJsonTableOption =
    "one UTF-8 JSON document in place of the table";
inline constexpr std::string_view kCliJsonListOption =
    "one UTF-8 JSON document in place of the list";
inline constexpr std::string_view kCliFindOption =
    "only the entries that hold every word of TEXT, in the identifier\n"
    "or the name; Latin letters match in either case, and spaces\n"
    "inside a name do not count (木棒 finds \"木 棒\")";
inline constexpr std::string_view kCliJsonBackupsOption =
    "a JSON list of objects with file, time, size and recorded";
// --game as the commands that need no game word it.
inline constexpr std::string_view kCliGameRestoreOption =
    "accepted as by every command; restore needs no game";
inline constexpr std::string_view kCliGameBackupsOption =
    "accepted as by every command; backups needs no game";
inline constexpr std::string_view kCliJsonLinesOption =
    "one UTF-8 JSON document in place of the lines";
inline constexpr std::string_view kCliTypeOption =
    "only the items of these types, separated by commas: horse,\n"
    "one-handed, two-handed, polearm, arrows, bolts, shield, bow,\n"
    "crossbow, thrown, goods, head, body, foot, hand, pistol, musket,\n"
    "bullets, animal, book, other";
inline constexpr std::string_view kCliSortOption =
    "the items in this order: module (as the module lists them, the\n"
    "default), price, armor (the most of head, body and leg), damage\n"
    "(the more of thrust and swing), length, speed, each largest first,\n"
    "or weight, lightest first; items without figures last";
inline constexpr std::string_view kCliForOption =
    "only the modifiers that the game gives ITEM, a number in the\n"
    "item list or an identifier (itm_...)";
inline constexpr std::string_view kCliDryRunOption =
    "check the assignments and print what each slot would get;\n"
    "write nothing, but fail as the save would (read-only, another\n"
    "save at work, changed since loaded)";
inline constexpr std::string_view kCliNoBackupOption =
    "keep no backup of the save before writing it";
// --dry-run of import and remap.
inline constexpr std::string_view kCliDryRunChangesOption =
    "print what each slot would get; write nothing, but fail as\n"
    "the save would (read-only, another save at work, changed\n"
    "since loaded)";
inline constexpr std::string_view kCliOutputOption =
    "write the loadout to FILE, in one safe step, in place of the\n"
    "standard output";
inline constexpr std::string_view kCliSkipUnknownOption =
    "leave out each slot whose item or modifier lies beyond its\n"
    "list, in place of refusing the export";
inline constexpr std::string_view kCliSlotsOption =
    "import only these slots and ranges of slots, separated by\n"
    "commas (1-12,40); the others keep what they hold";
inline constexpr std::string_view kCliFromOption =
    "the module's item definitions (item_kinds1.txt) as they were\n"
    "before the update, which the save's item numbers follow";
inline constexpr std::string_view kCliModifiersFromOption =
    "the game's modifier definitions (item_modifiers.txt) as they\n"
    "were before the update; without it the slots keep their\n"
    "modifier numbers";
inline constexpr std::string_view kCliEmptyMissingOption =
    "empty each slot whose identifier the module no longer has,\n"
    "in place of refusing the remap";
inline constexpr std::string_view kCliJsonDiffOption =
    "a JSON list of objects with slot, save and other, each side\n"
    "with its item and modifier numbers";
inline constexpr std::string_view kCliHelpOption = "this help";
inline constexpr std::string_view kCliVersionOption = "the program's version";

// The words for the item types on the command line and in JSON, by
// catalog::ItemType.
inline constexpr std::array<std::string_view, catalog::kItemTypeCount> kTypeWords = {
    "other",  "horse", "one-handed", "two-handed", "polearm", "arrows", "bolts",
    "shield", "bow",   "crossbow",   "thrown",     "goods",   "head",   "body",
    "foot",   "hand",  "pistol",     "musket",     "bullets", "animal", "book"};

inline constexpr std::size_t kLongestTypeWord = 10;  // "one-handed"

// The kinds of damage in JSON, by catalog::DamageKind.
inline constexpr std::array<std::string_view, 3> kDamageKindWords = {"cut", "pierce", "blunt"};

// What show and set print. The table's head names its columns; an entry that
// a number beyond its list does not name is shown as kCliNotInList. set
// prints kCliSlotChanged for each slot it changed: slot, item number and
// entry, modifier number and entry.
inline constexpr std::string_view kCliSlotColumn = "slot";
inline constexpr std::string_view kCliItemColumn = "item";
inline constexpr std::string_view kCliModifierColumn = "mod";
inline constexpr std::string_view kCliEntryColumn = "entry";
inline constexpr std::string_view kCliNotInList = "(not in the list)";
inline constexpr std::string_view kCliSlotChanged = "slot %d: item %d %s, modifier %d %s";
// What set --dry-run prints for each slot that it would change.
inline constexpr std::string_view kCliSlotWouldChange =
    "slot %d would get: item %d %s, modifier %d %s";
// What remap prints for each slot whose numbers it changed (would change, in
// a dry run): slot, the old and new item number with the item's identifier,
// the same for the modifier.
inline constexpr std::string_view kCliSlotRemapped =
    "slot %d: item %d -> %d %s, modifier %d -> %d %s";
inline constexpr std::string_view kCliSlotWouldRemap =
    "slot %d would get: item %d -> %d %s, modifier %d -> %d %s";
// What diff prints for each slot that differs: slot, then the save's item
// number and entry and modifier number and entry, then the other's.
inline constexpr std::string_view kCliSlotDiffers =
    "%d: item %d %s, modifier %d %s | item %d %s, modifier %d %s";
// After a slot of show whose modifier the game does not give its item.
inline constexpr std::string_view kCliForeignModifierMark = "  !";

// What check prints: a line per slot that is not in order, with its reasons
// separated by kCliCheckAnd, or kCliCheckInOrder when every slot is.
inline constexpr std::string_view kCliCheckSlot = "slot %d: %s";
inline constexpr std::string_view kCliCheckAnd = "; ";
inline constexpr std::string_view kCliCheckItemNotInList = "item %d is not in the item list";
inline constexpr std::string_view kCliCheckModifierNotInList =
    "modifier %d is not in the modifier list";
inline constexpr std::string_view kCliCheckForeignModifier =
    "the game does not give item %d %s the modifier %d %s";
inline constexpr std::string_view kCliCheckInOrder = "every slot is in order";
// The reasons of check --json.
inline constexpr std::string_view kCheckItemNotInListWord = "item_not_in_list";
inline constexpr std::string_view kCheckModifierNotInListWord = "modifier_not_in_list";
inline constexpr std::string_view kCheckForeignModifierWord = "modifier_not_allowed";

// What set prints when no slot's bytes change: nothing was written (in a
// dry run: nothing would be).
inline constexpr std::string_view kCliNothingChanged = "Nothing changed; \"%s\" was not written";
inline constexpr std::string_view kCliNothingWouldChange =
    "Nothing would change; \"%s\" would not be written";

// After a backup in `backups` that the editor's record does not name (an
// earlier version's, or one whose record was lost): restore takes it only by
// name, and the editor never removes it.
inline constexpr std::string_view kCliNotRecorded = "  (not recorded)";

// Said once by a command that wrote a save with other names (hard links).
inline constexpr std::string_view kCliOtherNamesKeepOld =
    "Note: \"%s\" has other names (hard links); they still hold the old bytes, and only this "
    "name holds the new ones";

// What restore prints once the backup is back in the save's place.
inline constexpr std::string_view kCliRestored = "\"%s\" put back as \"%s\"";

// Without a game folder the command line tells the ways it tried, one
// kCliTriedWay line each, and how to give one.
inline constexpr std::string_view kCliNoGameFolder =
    "inveditor-cli: no game folder (the folder that holds Modules and Data). Tried:";
inline constexpr std::string_view kCliTriedWay = "  %s: %s";
inline constexpr std::string_view kCliWayOption = "--game DIR";
inline constexpr std::string_view kCliWayVariable = "INVEDITOR_GAME";
inline constexpr std::string_view kCliWayProgramFolder = "the folder of this program";
inline constexpr std::string_view kCliWayRemembered = "the folder chosen in the window";
inline constexpr std::string_view kCliWayNotGiven = "not given";
inline constexpr std::string_view kCliWayNotSet = "not set";
inline constexpr std::string_view kCliWayNone = "none";
inline constexpr std::string_view kCliWayNoModules = "\"%s\" holds no Modules folder";
inline constexpr std::string_view kCliHowToGiveGame =
    "Give it with --game DIR or INVEDITOR_GAME=DIR, or choose it once in the window\n"
    "(inveditor), which remembers it.";
inline constexpr std::string_view kCliHowToGiveGameWindows =
    "Give it with --game DIR or INVEDITOR_GAME=DIR, or put this program into the\n"
    "game's folder.";

// What is told when the output did not reach its file.
inline constexpr std::string_view kCannotWriteOutput = "Cannot write to the standard output";

// The game's language setting that does not exist, by its full path: the
// failure where the module has no "cns" table, and the note on standard
// error where the command goes on with those tables.
inline constexpr std::string_view kCliNoLanguageSetting =
    "The game's language setting \"%s\" does not exist; the game writes it when a language is "
    "chosen in its options";
inline constexpr std::string_view kCliGoesOnWithoutLanguageSetting =
    "inveditor-cli: the game's language setting \"%s\" does not exist (the game writes it when a "
    "language is chosen in its options); the module's cns name tables are read";

}  // namespace cli::msg
