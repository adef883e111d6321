#pragma once

#include <array>
#include <string_view>

#include "catalog/entry_facts.h"

// The command line's own texts: its usage and help, what its commands print
// and its usage errors. They are English.
namespace cli::msg {

// A usage error is printed as kUsageErrorLine, then a blank line and
// kCliUsage.
inline constexpr std::string_view kUsageErrorLine = "inveditor-cli: %s";
inline constexpr std::string_view kVersionLine = "inveditor-cli %s";
inline constexpr std::string_view kUsageNoCommand = "no command given";
inline constexpr std::string_view kUsageUnknownCommand = "unknown command '%s'";
inline constexpr std::string_view kUsageNoSave = "no save file given";
inline constexpr std::string_view kUsageUnexpectedArgument = "unexpected argument '%s'";
inline constexpr std::string_view kUsageGameNeedsFolder = "--game needs a folder";
inline constexpr std::string_view kUsageFindNeedsText = "--find needs a text";
inline constexpr std::string_view kUsageTypeNeedsTypes = "--type needs TYPE[,TYPE...]";
inline constexpr std::string_view kUsageForNeedsItem = "--for needs an item";
// The type that is none of kTypeWords, and the words, separated by ", ".
inline constexpr std::string_view kUsageUnknownType = "unknown type '%s' (one of %s)";
inline constexpr std::string_view kUsageTakesNoValue = "%s takes no value";
inline constexpr std::string_view kUsageNoAssignment =
    "set needs at least one SLOT=ITEM[:MODIFIER]";
inline constexpr std::string_view kUsageNotAnAssignment = "'%s' is not SLOT=ITEM[:MODIFIER]";
inline constexpr std::string_view kUsageSlotTwice = "slot %s is given more than once";

inline constexpr std::string_view kCliUsage =
    "Usage:\n"
    "  inveditor-cli [--game DIR] show SAVE [--json]\n"
    "  inveditor-cli [--game DIR] items SAVE [--find TEXT] [--type TYPE[,TYPE...]] [--json]\n"
    "  inveditor-cli [--game DIR] modifiers SAVE [--find TEXT] [--for ITEM] [--json]\n"
    "  inveditor-cli [--game DIR] set SAVE [--dry-run] [--no-backup]\n"
    "                SLOT=ITEM[:MODIFIER] | SLOT=:MODIFIER ...\n"
    "  inveditor-cli restore SAVE [BACKUP]\n"
    "  inveditor-cli [--game DIR] check SAVE [--json]\n"
    "  inveditor-cli COMMAND --help\n"
    "  inveditor-cli --help | --version\n"
    "\n"
    "DIR is the game folder, the one that holds Modules and Data. Without --game it\n"
    "is $INVEDITOR_GAME, else the folder of this program when it holds Modules, else\n"
    "(on Linux) the folder chosen in the window (inveditor). SLOT is 1 to 96;\n"
    "ITEM and MODIFIER are a number in their list or an identifier (itm_..., imod_...).\n"
    "Without MODIFIER, set keeps the slot's modifier; SLOT=:MODIFIER keeps its item.\n"
    "Each slot at most once. Options may stand anywhere, as --game DIR or\n"
    "--game=DIR; after -- every argument is a save or a SLOT=ITEM.\n";

inline constexpr std::string_view kCliShowHelp =
    "Usage: inveditor-cli [--game DIR] show SAVE [--json]\n"
    "\n"
    "Prints the 96 slots of SAVE: each slot's item and modifier, by number and by\n"
    "entry (identifier and name in the game's language). A slot whose modifier the\n"
    "game does not give its item is marked with \"!\".\n"
    "\n"
    "Options:\n"
    "  --game DIR   the game folder (default: see inveditor-cli --help)\n"
    "  --json       one UTF-8 JSON document in place of the table\n"
    "  -h, --help   this help\n";

inline constexpr std::string_view kCliItemsHelp =
    "Usage: inveditor-cli [--game DIR] items SAVE [--find TEXT] [--type TYPE[,TYPE...]]\n"
    "                     [--json]\n"
    "\n"
    "Prints the items of the module that SAVE belongs to, each with its number\n"
    "(what a slot stores), its entry (identifier and name in the game's language),\n"
    "its type and its price.\n"
    "\n"
    "Options:\n"
    "  --find TEXT  only the entries that hold every word of TEXT, in the identifier\n"
    "               or the name; Latin letters match in either case, and spaces\n"
    "               inside a name do not count (木棒 finds \"木 棒\")\n"
    "  --type TYPE  only the items of these types, separated by commas: horse,\n"
    "               one-handed, two-handed, polearm, arrows, bolts, shield, bow,\n"
    "               crossbow, thrown, goods, head, body, foot, hand, pistol, musket,\n"
    "               bullets, animal, book, other\n"
    "  --game DIR   the game folder (default: see inveditor-cli --help)\n"
    "  --json       one UTF-8 JSON document in place of the list\n"
    "  -h, --help   this help\n";

inline constexpr std::string_view kCliModifiersHelp =
    "Usage: inveditor-cli [--game DIR] modifiers SAVE [--find TEXT] [--for ITEM] [--json]\n"
    "\n"
    "Prints the game's item modifiers, each with its number (what a slot stores)\n"
    "and its entry (identifier and name in the game's language).\n"
    "\n"
    "Options:\n"
    "  --find TEXT  only the entries that hold every word of TEXT, in the identifier\n"
    "               or the name; Latin letters match in either case, and spaces\n"
    "               inside a name do not count (木棒 finds \"木 棒\")\n"
    "  --for ITEM   only the modifiers that the game gives ITEM, a number in the\n"
    "               item list or an identifier (itm_...)\n"
    "  --game DIR   the game folder (default: see inveditor-cli --help)\n"
    "  --json       one UTF-8 JSON document in place of the list\n"
    "  -h, --help   this help\n";

inline constexpr std::string_view kCliSetHelp =
    "Usage: inveditor-cli [--game DIR] set SAVE [--dry-run] [--no-backup]\n"
    "                     SLOT=ITEM[:MODIFIER] | SLOT=:MODIFIER ...\n"
    "\n"
    "Gives each SLOT (1 to 96) the ITEM and the MODIFIER, each a number in its list\n"
    "or an identifier (itm_..., imod_...); without MODIFIER the slot keeps its\n"
    "modifier, and SLOT=:MODIFIER keeps its item. A slot that keeps its item keeps\n"
    "the rest of its record too (a stack's count); another item starts it afresh.\n"
    "Each slot may be given once. An identifier that stands at more than one\n"
    "position in its list is refused: give the number. Every assignment is checked\n"
    "before anything is written, and one that names no slot, item or modifier\n"
    "writes nothing. Then the save as it was\n"
    "is kept beside it as SAVE.YYYYMMDD-HHMMSS.bak (the newest ten are kept), SAVE\n"
    "is written in one safe step, and the slots that changed are printed.\n"
    "\n"
    "Options:\n"
    "  --dry-run    check the assignments and print what each slot would get;\n"
    "               write nothing\n"
    "  --no-backup  keep no backup of the save before writing it\n"
    "  --game DIR   the game folder (default: see inveditor-cli --help)\n"
    "  -h, --help   this help\n";

inline constexpr std::string_view kCliRestoreHelp =
    "Usage: inveditor-cli restore SAVE [BACKUP]\n"
    "\n"
    "Puts a backup of SAVE back in its place: BACKUP, one of the SAVE.*.bak files\n"
    "beside it, or the newest of them. The save is replaced in one safe step, and\n"
    "what it held is itself kept as a backup first.\n"
    "\n"
    "Options:\n"
    "  -h, --help   this help\n";

inline constexpr std::string_view kCliCheckHelp =
    "Usage: inveditor-cli [--game DIR] check SAVE [--json]\n"
    "\n"
    "Checks the 96 slots of SAVE and prints each slot whose item or modifier is not\n"
    "in its list, or whose modifier the game does not give its item, one a line\n"
    "with the reason; an empty slot is not judged by its modifier. Exits with 0\n"
    "when every slot is in order, 3 when one or more is not, 1 on an error.\n"
    "\n"
    "Options:\n"
    "  --game DIR   the game folder (default: the folder of this program)\n"
    "  --json       one UTF-8 JSON document in place of the lines\n"
    "  -h, --help   this help\n";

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

}  // namespace cli::msg
