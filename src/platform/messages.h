#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/error.h"

namespace platform {

// The messages of the runtime and of the system. Players and guides quote
// them, so they are shown as they stand, in every language of the window,
// and never rephrased at the call site.
namespace msg {
inline constexpr std::string_view kStreamRead = "Stream read error";
inline constexpr std::string_view kStreamWrite = "Stream write error";
inline constexpr std::string_view kCannotOpenFile = "Cannot open file \"%s\". %s";
inline constexpr std::string_view kCannotCreateFile = "Cannot create file \"%s\". %s";
inline constexpr std::string_view kNotAnInteger = "'%s' is not a valid integer value";
inline constexpr std::string_view kListIndexOutOfBounds = "List index out of bounds (%d)";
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

// The product's own messages, in English. Each error built from one carries
// its kind and values, from which the window words it in its own language.
inline constexpr std::string_view kCannotCreateWindow = "Cannot create the window. %s";
// What is shown for a failure that carries no message.
inline constexpr std::string_view kUnknownError = "Unknown error";
inline constexpr std::string_view kOutOfMemory = "Out of memory";
inline constexpr std::string_view kChangedSinceLoad =
    "The save \"%s\" was changed by another program after it was loaded; nothing was written. "
    "Load it again to edit the new version";
inline constexpr std::string_view kSaveInProgress =
    "Another program is saving \"%s\" at this moment; nothing was written. Try again when it "
    "has finished";
inline constexpr std::string_view kSlotDoesNotExist = "Slot %s does not exist (1 to 96)";
inline constexpr std::string_view kNumberCannotBeStored =
    "Slot %d: %s number %d cannot be stored (0 to %d)";
inline constexpr std::string_view kNumberNotInList = "%s number %s is not in the %s list (%s)";
inline constexpr std::string_view kNoSuchIdentifier = "No %s has the identifier '%s'";
inline constexpr std::string_view kIdentifierAtSeveralPositions =
    "The %s identifier '%s' stands at positions %s of the %s list; give the number of the one "
    "you mean";
inline constexpr std::string_view kNotALoadout =
    "\"%s\" is not a loadout that this editor reads: %s; nothing was changed";
// Why a file is not a loadout, the second value of kNotALoadout.
inline constexpr std::string_view kLoadoutNotJson = "it is not JSON (%s)";
inline constexpr std::string_view kLoadoutNotAnObject = "it is not one JSON object";
inline constexpr std::string_view kLoadoutTooLarge =
    "it is larger than %s bytes, far more than any loadout";
inline constexpr std::string_view kLoadoutTooDeep = "its lists and objects nest deeper than %s";
inline constexpr std::string_view kLoadoutKeyTwice = "it gives the key %s twice in one object";
inline constexpr std::string_view kLoadoutFormat = "its format is %s, not \"inveditor-loadout\"";
inline constexpr std::string_view kLoadoutVersion =
    "its version is %s, and only versions 1 and 2 are known";
inline constexpr std::string_view kLoadoutField = "its %s is not %s";
inline constexpr std::string_view kLoadoutSlotOutside = "it names slot %s, and slots are 1 to 96";
inline constexpr std::string_view kLoadoutSlotTwice = "it gives slot %s twice";
inline constexpr std::string_view kSlotCannotBeNamed =
    "Slot %d holds %s number %d, which names no entry of the %s list, so it cannot be written by "
    "identifier; leave such slots out to export the others";
inline constexpr std::string_view kIdentifiersNotInModule =
    "The module \"%s\" has no single position for these identifiers, so nothing was changed: %s";
// One identifier of kIdentifiersNotInModule: slot, list, identifier, and where.
inline constexpr std::string_view kIdentifierNotPlaced = "slot %s %s '%s' (%s)";
inline constexpr std::string_view kIdentifierMissing = "not in the list";
inline constexpr std::string_view kIdentifierAtPositions = "at positions %s";
// A file given as the old definitions that has not their form, by its list.
inline constexpr std::string_view kNotItemDefinitions =
    "\"%s\" is not a module's item definitions: its first line is not \"itemsfile version N\"; "
    "nothing was changed";
inline constexpr std::string_view kNotModifierDefinitions =
    "\"%s\" is not the game's modifier definitions: its first line is not a modifier's "
    "(imod_... NAME PRICE_FACTOR RARITY); nothing was changed";
inline constexpr std::string_view kNumbersBeyondOldLists =
    "These slots hold numbers beyond the old definitions, so what they held is not known, and "
    "nothing was changed: %s. Keep such slots as they are to carry the others";
inline constexpr std::string_view kNoRecordedLists =
    "No item lists are noted for \"%s\": the editor notes them each time it writes the save, "
    "and has not written this one (or that backup) since it began to. Give the module's old "
    "item_kinds1.txt with --from";
// One slot of kNumbersBeyondOldLists: slot, list, number, the old list's length.
inline constexpr std::string_view kNumberBeyondOldList = "slot %s %s %s (the old list has %s)";
inline constexpr std::string_view kCannotKeepBackup =
    "Cannot make a backup of \"%s\", so nothing was written. %s";
inline constexpr std::string_view kNoBackups = "The save \"%s\" has no backups beside it";
inline constexpr std::string_view kNotABackupOf = "\"%s\" is not a backup of the save \"%s\"";
inline constexpr std::string_view kNotASave =
    "\"%s\" cannot be a save: it is too short to hold the slot block and its anchor, or its "
    "block would lie outside it; nothing was written";
inline constexpr std::string_view kCannotWriteFile = "Cannot write file \"%s\". %s";
inline constexpr std::string_view kFalseAnchor =
    "Slot %d cannot be saved with this item and modifier: their bytes would mislead the next "
    "load about where the slots lie. Nothing was written; choose another item or modifier for "
    "this slot";
}  // namespace msg

// Fills the placeholders of a message in order: "%s" takes the next text,
// "%d" the next number. Only those two are known, which is all the message
// texts use; anything else is copied as it stands.
std::string FormatMessage(std::string_view pattern, std::string_view a);
std::string FormatMessage(std::string_view pattern, std::string_view a, std::string_view b);
std::string FormatMessage(std::string_view pattern, std::int64_t n);
std::string FormatMessage(std::string_view pattern, std::initializer_list<std::string_view> args);

// Named constructors of the errors. The runtime's (Error::Kind::Failure)
// carry only their text; each of our own carries its kind and, as its values,
// its arguments as texts, in the order given here.
Error SlotDoesNotExist(std::string_view slotText);
Error NumberCannotBeStored(int slot, std::string_view what, std::int64_t number,
                           std::int64_t largest);
// `what` is "item" or "modifier"; `listSize` the number of entries in that list.
Error NumberNotInList(std::string_view what, std::string_view numberText, std::size_t listSize);
Error NoSuchIdentifier(std::string_view what, std::string_view identifier);
// `positions` in list order, at least two.
Error IdentifierAtSeveralPositions(std::string_view what, std::string_view identifier,
                                   const std::vector<std::size_t>& positions);
// `reason` is one of the kLoadout... texts, filled.
Error NotALoadout(std::string_view path, std::string_view reason);
Error SlotCannotBeNamed(int slot, std::string_view what, std::int64_t number);
// `listed` joins a kIdentifierNotPlaced text per identifier.
Error IdentifiersNotInModule(std::string_view module, std::string_view listed);
// `what` is "item" or "modifier": the definitions that `path` should hold.
Error NotDefinitions(std::string_view path, std::string_view what);
// `what` names the save, or the backup asked for.
Error NoRecordedLists(std::string_view what);
// `listed` joins a kNumberBeyondOldList text per number.
Error NumbersBeyondOldLists(std::string_view listed);
// Positions in list order, as the messages list them: "2, 5 and 7".
std::string ListedPositions(const std::vector<std::size_t>& positions);
Error ListIndexOutOfBounds(std::int64_t index);
Error FalseAnchor(int slot);
Error CannotKeepBackup(std::string_view fullPath, std::string_view reason);
Error NoBackups(std::string_view savePath);
Error NotABackupOf(std::string_view path, std::string_view savePath);
Error NotASave(std::string_view path);
// The game's language setting missing, the folder that holds it or the file:
// the runtime's message for that (`reason`), and on the next line the file.
Error NoLanguageSetting(std::string_view reason, std::string_view fullPath);
// A write into the new file that did not complete; `reason` says why ("Disk
// full", "File too large", or the system's text).
Error CannotWriteFile(std::string_view fullPath, std::string_view reason);
Error ChangedSinceLoad(std::string_view fullPath);
Error SaveInProgress(std::string_view fullPath);
Error CannotCreateWindow(std::string_view reason);
Error OutOfMemory();
Error UnknownError();

// Builds and throws the matching Error.
[[noreturn]] void ThrowStreamReadError();
[[noreturn]] void ThrowStreamWriteError();
[[noreturn]] void ThrowCannotOpenFile(std::string_view fullPath, std::string_view reason);
[[noreturn]] void ThrowCannotCreateFile(std::string_view fullPath, std::string_view reason);
[[noreturn]] void ThrowListIndexOutOfBounds(std::int64_t index);
// A usage error (Error::Kind::Usage) with the message's placeholder filled.
[[noreturn]] void ThrowUsageError(std::string_view pattern, std::string_view a = {});

}  // namespace platform
