#pragma once

#include <array>
#include <string_view>

#include "catalog/entry_facts.h"

// The command line's own texts: its usage and help, what its commands print
// and its usage errors. They are English.
namespace cli::msg {

// Every error is printed as kErrorLine; a usage error is followed by
// kTryHelp, with the command's name and a space when the line names one.
inline constexpr std::string_view kErrorLine = "inveditor-cli: error: %s";
inline constexpr std::string_view kTryHelp = "Try 'inveditor-cli %s--help'.";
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
inline constexpr std::string_view kUsageNoAddition = "add needs an ITEM[:MODIFIER]";
inline constexpr std::string_view kUsageNotAnAddition = "'%s' is not ITEM[:MODIFIER]";
inline constexpr std::string_view kUsageNotACount = "'%s' is not a count of slots (1 to 96)";
inline constexpr std::string_view kUsageNoLoadout = "import needs a loadout file";
inline constexpr std::string_view kUsageNoOldItems =
    "remap needs --from OLD_ITEM_DEFINITIONS or --from-backup";
inline constexpr std::string_view kUsageModuleIsAPath =
    "--module takes the name of a folder in Modules, not '%s'";
inline constexpr std::string_view kUsageFromAndFromBackup =
    "remap takes --from or --from-backup, not both";
inline constexpr std::string_view kUsageModifiersFromWithBackup =
    "--from-backup takes the modifiers from the backup too; give --modifiers-from only with "
    "--from";

// The help. The parser builds each usage line from the command's name, its
// arguments and its options; the program's help lists them all, then these
// two and kCliNotes.
inline constexpr std::string_view kCliProgram = "inveditor-cli";
inline constexpr std::string_view kCliUsageHead = "Usage:";
inline constexpr std::string_view kCliOptionsHead = "Options:";
inline constexpr std::string_view kCliCommandHelpUsage = "COMMAND --help | help [COMMAND]";
// The hidden command that the shells' completions ask.
inline constexpr std::string_view kCliCompleteCommand = "complete";
// The command that asks for the help, as --help does.
inline constexpr std::string_view kCliHelpCommand = "help";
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
inline constexpr std::string_view kCliAddAbout =
    "Puts ITEM, with MODIFIER or else modifier 0 (the first of the list), into the\n"
    "first N empty slots of SAVE (N is 1 without --count), in slot order: the\n"
    "slots whose item is 0. ITEM and MODIFIER are a number in their list or an\n"
    "identifier (itm_..., imod_...). When fewer than N slots are empty, add is\n"
    "refused and nothing is written. SAVE is written as set writes it, with its\n"
    "backup, and the slots that it used are printed.";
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
    "wrote, or - for the standard input), each looked up by identifier in SAVE's\n"
    "own module, and the count beside each item (bytes 4 to 6) that the loadout's\n"
    "record carries; a slot that LOADOUT leaves out keeps what it holds. An\n"
    "identifier that the module does not have, or has at more than one position,\n"
    "is refused before anything is written, in one message that names each such\n"
    "identifier and its slot. Then SAVE is written as set writes it, with its\n"
    "backup, and the slots that changed are printed.";
inline constexpr std::string_view kCliRemapAbout =
    "Carries SAVE across an update of its module that inserted or removed items:\n"
    "each slot's item number is read as a position in the old item list, and the\n"
    "slot gets the position of the same identifier in the module as it is now,\n"
    "keeping the rest of its record (a stack's count); the modifiers the same way.\n"
    "The old lists are those the editor noted when it last wrote SAVE, with\n"
    "--from-backup (or with the backup named), or the files given with --from\n"
    "(the module's item_kinds1.txt as it was before the update) and\n"
    "--modifiers-from. An identifier defined twice is paired copy by copy.\n"
    "Identifiers that the module no longer has are refused, all named at once,\n"
    "before anything is written; --empty-missing empties those slots instead. A\n"
    "number beyond the old list is refused unless --keep-unknown leaves its slot\n"
    "as it is. SAVE is written as set writes it, with its backup, and each slot\n"
    "whose numbers changed is printed, old and new number with the identifier.";
inline constexpr std::string_view kCliDiffAbout =
    "Prints each slot whose record differs between SAVE and OTHER, one a line\n"
    "beginning with the slot's number: SAVE's item and modifier and then OTHER's\n"
    "where those differ, and the bytes that no number shows where those do (\"bytes\n"
    "4-6: 00 11 00 | 00 00 00\", a stack's count); nothing at all when they hold the\n"
    "same. OTHER is another save or one of SAVE's backups (a path, or a bare file\n"
    "name in the save's folder); without it, the newest backup that the editor\n"
    "made. OTHER is read with SAVE's module (or --module's). Exits with 0 whether\n"
    "or not slots differ, 1 on an error.";
inline constexpr std::string_view kCliCheckAbout =
    "Checks the 96 slots of SAVE and prints each slot whose item or modifier is not\n"
    "in its list, or whose modifier the game does not give its item, one a line\n"
    "with the reason; an empty slot is not judged by its modifier. It says too\n"
    "when the module's lists are not those the editor last wrote SAVE with, as\n"
    "after a module update (remap --from-backup then carries it). Exits with 0\n"
    "when every slot is in order, 3 when one or more is not or the module changed,\n"
    "1 on an error.";

// The arguments' names in the usage lines, what a value option's message
// says it needs, and the options' help.
inline constexpr std::string_view kCliSaveArgument = "SAVE";
inline constexpr std::string_view kCliBackupArgument = "[BACKUP]";
inline constexpr std::string_view kCliAssignmentsArgument =
    "SLOT[-LAST]=ITEM[:MODIFIER] | SLOT[-LAST]=:MODIFIER ...";
inline constexpr std::string_view kCliAdditionArgument = "ITEM[:MODIFIER]";
inline constexpr std::string_view kCliLoadoutArgument = "LOADOUT";
inline constexpr std::string_view kCliOtherArgument = "[OTHER]";
inline constexpr std::string_view kCliGameValue = "DIR";
inline constexpr std::string_view kCliGameNeeds = "a folder";
inline constexpr std::string_view kCliCountValue = "N";
inline constexpr std::string_view kCliCountNeeds = "a count of slots";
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
inline constexpr std::string_view kCliFromBackupValue = "[BACKUP]";
inline constexpr std::string_view kCliModuleValue = "NAME";
inline constexpr std::string_view kCliModuleNeeds = "a module's name";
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
inline constexpr std::string_view kCliCountOption = "fill N empty slots (1 to 96) in place of one";
inline constexpr std::string_view kCliDryRunAddOption =
    "print the slots that the item would go into; write nothing,\n"
    "but fail as the save would (read-only, another save at work,\n"
    "changed since loaded)";
inline constexpr std::string_view kCliNoBackupOption =
    "keep no backup of the save before writing it";
// --dry-run of import and remap.
inline constexpr std::string_view kCliDryRunChangesOption =
    "print what each slot would get; write nothing, but fail as\n"
    "the save would (read-only, another save at work, changed\n"
    "since loaded)";
inline constexpr std::string_view kCliOutputOption =
    "write the loadout to FILE, in one safe step, in place of the\n"
    "standard output (- is the standard output; a pipe or a device,\n"
    "/dev/null or /dev/stdout, is written as it is)";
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
inline constexpr std::string_view kCliFromBackupOption =
    "the item and modifier lists that the editor recorded when it\n"
    "last wrote SAVE (with its newest backup), or with BACKUP (a\n"
    "path, or a bare file name in the save's folder)";
inline constexpr std::string_view kCliKeepUnknownOption =
    "leave as it is each slot whose number lies beyond its old\n"
    "list, in place of refusing the remap";
inline constexpr std::string_view kCliBytesOption =
    "each slot's whole record too, its 8 bytes in hex";
inline constexpr std::string_view kCliModuleOption =
    "the module of the save (and of OTHER for diff), for a save kept\n"
    "outside the game's save folders; default: the name of the\n"
    "save's folder";
inline constexpr std::string_view kCliEmptyMissingOption =
    "empty each slot whose identifier the module no longer has,\n"
    "in place of refusing the remap";
inline constexpr std::string_view kCliJsonDiffOption =
    "a JSON list of objects with slot, save and other, each side\n"
    "with its item and modifier numbers and its record in hex";
inline constexpr std::string_view kCliNoTrimOption =
    "keep long names whole on a terminal too, in place of cutting\n"
    "them to its width";
inline constexpr std::string_view kCliHelpOption = "this help";
inline constexpr std::string_view kCliVersionOption = "the program's version";

// The words for the item types on the command line and in JSON, by
// catalog::ItemType.
inline constexpr std::array<std::string_view, catalog::kItemTypeCount> kTypeWords = {
    "other",  "horse", "one-handed", "two-handed", "polearm", "arrows", "bolts",
    "shield", "bow",   "crossbow",   "thrown",     "goods",   "head",   "body",
    "foot",   "hand",  "pistol",     "musket",     "bullets", "animal", "book"};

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
inline constexpr std::string_view kCliBytesColumn = "bytes";
inline constexpr std::string_view kCliNotInList = "(not in the list)";
// What ends a name cut to the terminal's width.
inline constexpr std::string_view kCliCutMark = "…";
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
// What remap prints for a slot that it empties, its item being gone from the
// module: slot, the old item number and its identifier.
inline constexpr std::string_view kCliSlotEmptied = "slot %d: item %d (%s) -> empty";
inline constexpr std::string_view kCliSlotWouldEmpty = "slot %d would get: item %d (%s) -> empty";
// What remap prints for a slot that --keep-unknown leaves as it is: slot, the
// list ("item" or "modifier") and the number.
inline constexpr std::string_view kCliSlotKeptUnknown =
    "slot %d kept as it is: its %s number %d lies beyond the old list";
// What diff prints for each slot that differs: slot, then its differences
// separated by kCliCheckAnd. Numbers: the save's item number and entry and
// modifier number and entry, then the other's; bytes: which ones, the save's
// and the other's.
inline constexpr std::string_view kCliSlotDiffers = "%d: %s";
inline constexpr std::string_view kCliDiffAnd = "; ";
inline constexpr std::string_view kCliNumbersDiffer =
    "item %d %s, modifier %d %s | item %d %s, modifier %d %s";
inline constexpr std::string_view kCliBytesDiffer = "bytes %s: %s | %s";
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
inline constexpr std::string_view kCliModuleChanged =
    "the module changed since this save was last written by the editor; remap --from-backup "
    "carries it by identifier";
// The reasons of check --json.
inline constexpr std::string_view kCheckItemNotInListWord = "item_not_in_list";
inline constexpr std::string_view kCheckModifierNotInListWord = "modifier_not_in_list";
inline constexpr std::string_view kCheckForeignModifierWord = "modifier_not_allowed";

// What set prints when no slot's bytes change: nothing was written (in a
// dry run: nothing would be).
inline constexpr std::string_view kCliNothingChanged = "Nothing changed; \"%s\" was not written";
inline constexpr std::string_view kCliNothingWouldChange =
    "Nothing would change; \"%s\" would not be written";

// What add tells when the save has too few empty slots: how many it has, the
// save, how many were asked for.
inline constexpr std::string_view kCliTooFewEmptySlots =
    "Only %d slots of \"%s\" are empty, and add was asked to fill %d; nothing was written";

// A file that the command line was given and that is not there, and a
// save that is not, by their full paths.
inline constexpr std::string_view kCliDoesNotExist = "\"%s\" does not exist";
inline constexpr std::string_view kCliNoSuchSave = "No such save \"%s\"";
// A save too short for the slot block that its anchor places (or for an
// anchor): the file, its size in bytes and the runtime's text.
inline constexpr std::string_view kCliSaveTooShort =
    "\"%s\" (%d bytes) is too short for its slot block: %s";
// Every slot of set's assignments that names nothing, in one message: the
// problems, separated by kCliCheckAnd. A slot that does not exist, an
// identifier that the list does not have (slot, list, identifier), and any
// other problem after its slot.
inline constexpr std::string_view kCliBadAssignments = "%s. Nothing was written";
inline constexpr std::string_view kCliNoSuchSlot = "slot %s does not exist (1 to 96)";
inline constexpr std::string_view kCliSlotNoSuchEntry = "slot %s: no %s \"%s\"";
inline constexpr std::string_view kCliSlotProblem = "slot %s: %s";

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
    "no game folder (the folder that holds Modules and Data). Tried:";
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

// How a refusal names the standard input that a loadout was read from.
inline constexpr std::string_view kCliStandardInput = "the standard input";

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
