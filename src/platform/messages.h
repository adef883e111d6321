#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/error.h"

namespace platform {

// The system's message texts. They are shown to users as they stand, so they
// live in one place and are never rephrased at the call site.
namespace msg {
inline constexpr std::string_view kStreamRead = "Stream read error";
inline constexpr std::string_view kStreamWrite = "Stream write error";
inline constexpr std::string_view kCannotOpenFile = "Cannot open file \"%s\". %s";
inline constexpr std::string_view kCannotCreateFile = "Cannot create file \"%s\". %s";
inline constexpr std::string_view kCannotWriteFile = "Cannot write file \"%s\". %s";
inline constexpr std::string_view kNotAnInteger = "'%s' is not a valid integer value";
inline constexpr std::string_view kListIndexOutOfBounds = "List index out of bounds (%d)";
inline constexpr std::string_view kCannotCreateWindow = "Cannot create the window. %s";
// What the window's last net shows for a failure that carries no message.
inline constexpr std::string_view kUnknownError = "Unknown error";
inline constexpr std::string_view kChangedSinceLoad =
    "The save \"%s\" was changed by another program after it was loaded; nothing was written. "
    "Load it again to edit the new version";
inline constexpr std::string_view kSaveInProgress =
    "Another program is saving \"%s\" at this moment; nothing was written. Try again when it "
    "has finished";
inline constexpr std::string_view kCannotWriteOutput = "Cannot write to the standard output";
inline constexpr std::string_view kOutOfMemory = "Out of memory";
// The table of input/output errors, by the kind of failure.
inline constexpr std::string_view kFileNotFound = "File not found";
inline constexpr std::string_view kInvalidFilename = "Invalid filename";
inline constexpr std::string_view kTooManyOpenFiles = "Too many open files";
inline constexpr std::string_view kFileAccessDenied = "File access denied";
inline constexpr std::string_view kReadBeyondEnd = "Read beyond end of file";
inline constexpr std::string_view kDiskFull = "Disk full";
inline constexpr std::string_view kFileTooLarge = "File too large";
inline constexpr std::string_view kInvalidNumericInput = "Invalid numeric input";
inline constexpr std::string_view kInOutError = "I/O error %d";
inline constexpr std::string_view kSlotDoesNotExist = "Slot %s does not exist (1 to 96)";
inline constexpr std::string_view kNumberCannotBeStored =
    "Slot %d: %s number %d cannot be stored (0 to %d)";
inline constexpr std::string_view kNumberNotInList = "%s number %s is not in the %s list (%s)";
inline constexpr std::string_view kNoSuchIdentifier = "No %s has the identifier '%s'";
inline constexpr std::string_view kCannotKeepBackup =
    "Cannot make a backup of \"%s\", so nothing was written. %s";
inline constexpr std::string_view kNoBackups = "The save \"%s\" has no backups beside it";
inline constexpr std::string_view kNotABackupOf = "\"%s\" is not a backup of the save \"%s\"";
inline constexpr std::string_view kNotASave =
    "\"%s\" cannot be a save: it is too short to hold the slot block and its anchor, or its "
    "block would lie outside it; nothing was written";
inline constexpr std::string_view kFalseAnchor =
    "Slot %d cannot be saved with this item and modifier: their bytes would mislead the next "
    "load about where the slots lie. Nothing was written; choose another item or modifier for "
    "this slot";

// The command line's texts. A usage error is printed as kUsageErrorLine,
// then a blank line and kCliUsage.
inline constexpr std::string_view kUsageErrorLine = "inveditor-cli: %s";
inline constexpr std::string_view kVersionLine = "inveditor-cli %s";
inline constexpr std::string_view kUsageNoCommand = "no command given";
inline constexpr std::string_view kUsageUnknownCommand = "unknown command '%s'";
inline constexpr std::string_view kUsageNoSave = "no save file given";
inline constexpr std::string_view kUsageUnexpectedArgument = "unexpected argument '%s'";
inline constexpr std::string_view kUsageGameNeedsFolder = "--game needs a folder";
inline constexpr std::string_view kUsageFindNeedsText = "--find needs a text";
inline constexpr std::string_view kUsageTakesNoValue = "%s takes no value";
inline constexpr std::string_view kUsageNoAssignment =
    "set needs at least one SLOT=ITEM[:MODIFIER]";
inline constexpr std::string_view kUsageNotAnAssignment = "'%s' is not SLOT=ITEM[:MODIFIER]";

inline constexpr std::string_view kCliUsage =
    "Usage:\n"
    "  inveditor-cli [--game DIR] show SAVE [--json]\n"
    "  inveditor-cli [--game DIR] items SAVE [--find TEXT] [--json]\n"
    "  inveditor-cli [--game DIR] modifiers SAVE [--find TEXT] [--json]\n"
    "  inveditor-cli [--game DIR] set SAVE [--dry-run] [--no-backup]\n"
    "                SLOT=ITEM[:MODIFIER] [SLOT=ITEM[:MODIFIER] ...]\n"
    "  inveditor-cli restore SAVE [BACKUP]\n"
    "  inveditor-cli backups SAVE [--json]\n"
    "  inveditor-cli COMMAND --help\n"
    "  inveditor-cli --help | --version\n"
    "\n"
    "DIR is the game folder (default: the folder of this program). SLOT is 1 to 96;\n"
    "ITEM and MODIFIER are a number in their list or an identifier (itm_..., imod_...).\n"
    "Without MODIFIER, set keeps the slot's modifier. Options may stand anywhere,\n"
    "as --game DIR or --game=DIR; after -- every argument is a save or a SLOT=ITEM.\n";

inline constexpr std::string_view kCliShowHelp =
    "Usage: inveditor-cli [--game DIR] show SAVE [--json]\n"
    "\n"
    "Prints the 96 slots of SAVE: each slot's item and modifier, by number and by\n"
    "entry (identifier and name in the game's language).\n"
    "\n"
    "Options:\n"
    "  --game DIR   the game folder (default: the folder of this program)\n"
    "  --json       one UTF-8 JSON document in place of the table\n"
    "  -h, --help   this help\n";

inline constexpr std::string_view kCliItemsHelp =
    "Usage: inveditor-cli [--game DIR] items SAVE [--find TEXT] [--json]\n"
    "\n"
    "Prints the items of the module that SAVE belongs to, each with its number\n"
    "(what a slot stores) and its entry (identifier and name in the game's language).\n"
    "\n"
    "Options:\n"
    "  --find TEXT  only the entries that hold every word of TEXT, in the identifier\n"
    "               or the name; Latin letters match in either case\n"
    "  --game DIR   the game folder (default: the folder of this program)\n"
    "  --json       one UTF-8 JSON document in place of the list\n"
    "  -h, --help   this help\n";

inline constexpr std::string_view kCliModifiersHelp =
    "Usage: inveditor-cli [--game DIR] modifiers SAVE [--find TEXT] [--json]\n"
    "\n"
    "Prints the game's item modifiers, each with its number (what a slot stores)\n"
    "and its entry (identifier and name in the game's language).\n"
    "\n"
    "Options:\n"
    "  --find TEXT  only the entries that hold every word of TEXT, in the identifier\n"
    "               or the name; Latin letters match in either case\n"
    "  --game DIR   the game folder (default: the folder of this program)\n"
    "  --json       one UTF-8 JSON document in place of the list\n"
    "  -h, --help   this help\n";

inline constexpr std::string_view kCliSetHelp =
    "Usage: inveditor-cli [--game DIR] set SAVE [--dry-run] [--no-backup]\n"
    "                     SLOT=ITEM[:MODIFIER] [SLOT=ITEM[:MODIFIER] ...]\n"
    "\n"
    "Gives each SLOT (1 to 96) the ITEM and the MODIFIER, each a number in its list\n"
    "or an identifier (itm_..., imod_...); without MODIFIER the slot keeps its\n"
    "modifier. Every assignment is checked before anything is written, and one\n"
    "that names no slot, item or modifier writes nothing. Then the save as it was\n"
    "is kept beside it as SAVE.YYYYMMDD-HHMMSS.bak (its oldest and its newest ten\n"
    "are kept), SAVE is written in one safe step, and the slots that changed are\n"
    "printed. When no slot's bytes change, nothing is written and set says so.\n"
    "\n"
    "Options:\n"
    "  --dry-run    check the assignments and print the slots that would change;\n"
    "               write nothing, but fail as the save would (read-only, another\n"
    "               save at work, changed since loaded)\n"
    "  --no-backup  keep no backup of the save before writing it\n"
    "  --game DIR   the game folder (default: the folder of this program)\n"
    "  -h, --help   this help\n";

inline constexpr std::string_view kCliRestoreHelp =
    "Usage: inveditor-cli [--game DIR] restore SAVE [BACKUP]\n"
    "\n"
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
    "own files, links and folders of such names are left alone.\n"
    "\n"
    "Options:\n"
    "  --game DIR   accepted as by every command; restore needs no game\n"
    "  -h, --help   this help\n";

inline constexpr std::string_view kCliBackupsHelp =
    "Usage: inveditor-cli [--game DIR] backups SAVE [--json]\n"
    "\n"
    "Lists the backups that the editor made of SAVE and still keeps, newest first,\n"
    "one a line: file name, local time it was made, size in bytes.\n"
    "\n"
    "Options:\n"
    "  --json       a JSON list of objects with file, time and size\n"
    "  --game DIR   accepted as by every command; backups needs no game\n"
    "  -h, --help   this help\n";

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

// What restore prints once the backup is back in the save's place.
inline constexpr std::string_view kCliRestored = "\"%s\" put back as \"%s\"";
// What set prints when no slot's bytes change: nothing was written.
inline constexpr std::string_view kCliNothingChanged = "Nothing changed; \"%s\" was not written";
}  // namespace msg

// The window's own texts, in the languages the window speaks. Chinese is the
// window's source language and what it shows wherever it knows no better.
enum class WindowLanguage { Chinese, English };

struct WindowTexts {
    std::string_view caption;
    std::string_view slotLabel;      // beside the slot field
    std::string_view itemLabel;      // beside the item field
    std::string_view modifierLabel;  // beside the modifier field
    std::string_view loading;
    std::string_view loadButton;
    std::string_view modifyButton;
    std::string_view saveButton;
    std::string_view saveFilesFilter;  // the file dialog's description of *.sav
    std::string_view saved;            // after a save that landed
    std::string_view unsavedMark;      // after the save's name while edits are not saved
    std::string_view closeQuestion;    // closing with edits not saved
    std::string_view closeSave;
    std::string_view closeDontSave;
    std::string_view closeCancel;
    std::string_view beyondList;      // a slot's hint for a number beyond its list: "%d"
    std::string_view filterHint;      // shown in an empty filter box
    std::string_view saveInProgress;  // another save of ours holds the file: "%s", its path
};

const WindowTexts& WindowTextsIn(WindowLanguage language);

// Fills the placeholders of a message in order: "%s" takes the next text,
// "%d" the next number. Only those two are known, which is all the message
// texts use; anything else is copied as it stands.
std::string FormatMessage(std::string_view pattern, std::string_view a);
std::string FormatMessage(std::string_view pattern, std::string_view a, std::string_view b);
std::string FormatMessage(std::string_view pattern, std::int64_t n);
std::string FormatMessage(std::string_view pattern, std::initializer_list<std::string_view> args);

// Named constructors of the errors whose texts take more than one value.
Error SlotDoesNotExist(std::string_view slotText);
Error NumberCannotBeStored(int slot, std::string_view what, std::int64_t number,
                           std::int64_t largest);
// `what` is "item" or "modifier"; `listSize` the number of entries in that list.
Error NumberNotInList(std::string_view what, std::string_view numberText, std::size_t listSize);
Error NoSuchIdentifier(std::string_view what, std::string_view identifier);
Error ListIndexOutOfBounds(std::int64_t index);
Error FalseAnchor(int slot);
Error CannotKeepBackup(std::string_view fullPath, std::string_view reason);
Error NoBackups(std::string_view savePath);
Error NotABackupOf(std::string_view path, std::string_view savePath);
Error NotASave(std::string_view path);
Error CannotWriteFile(std::string_view fullPath, std::string_view reason);
Error ChangedSinceLoad(std::string_view fullPath);
Error SaveInProgress(std::string_view fullPath);

// Builds and throws the matching Error.
[[noreturn]] void ThrowStreamReadError();
[[noreturn]] void ThrowStreamWriteError();
[[noreturn]] void ThrowCannotOpenFile(std::string_view fullPath, std::string_view reason);
[[noreturn]] void ThrowCannotCreateFile(std::string_view fullPath, std::string_view reason);
[[noreturn]] void ThrowListIndexOutOfBounds(std::int64_t index);
// A usage error (Error::Kind::Usage) with the message's placeholder filled.
[[noreturn]] void ThrowUsageError(std::string_view pattern, std::string_view a = {});

}  // namespace platform
