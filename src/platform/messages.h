#pragma once

#include <cstdint>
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
inline constexpr std::string_view kNotAnInteger = "'%s' is not a valid integer value";
inline constexpr std::string_view kListIndexOutOfBounds = "List index out of bounds (%d)";
inline constexpr std::string_view kCannotCreateWindow = "Cannot create the window. %s";
// What the window's last net shows for a failure that carries no message.
inline constexpr std::string_view kUnknownError = "Unknown error";
inline constexpr std::string_view kChangedSinceLoad =
    "The save \"%s\" was changed by another program after it was loaded; nothing was written. "
    "Load it again to edit the new version";
// The table of input/output errors, by the kind of failure.
inline constexpr std::string_view kFileNotFound = "File not found";
inline constexpr std::string_view kInvalidFilename = "Invalid filename";
inline constexpr std::string_view kTooManyOpenFiles = "Too many open files";
inline constexpr std::string_view kFileAccessDenied = "File access denied";
inline constexpr std::string_view kReadBeyondEnd = "Read beyond end of file";
inline constexpr std::string_view kDiskFull = "Disk full";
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
inline constexpr std::string_view kFalseAnchor =
    "Slot %d cannot be saved with this item and modifier: their bytes would mislead the next "
    "load about where the slots lie. Nothing was written; choose another item or modifier for "
    "this slot";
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
    std::string_view beyondList;  // a slot's hint for a number beyond its list: "%d"
};

const WindowTexts& WindowTextsIn(WindowLanguage language);

// Fills the placeholders of a message in order: "%s" takes the next text,
// "%d" the next number. Only those two are known, which is all the message
// texts use; anything else is copied as it stands.
std::string FormatMessage(std::string_view pattern, std::string_view a);
std::string FormatMessage(std::string_view pattern, std::string_view a, std::string_view b);
std::string FormatMessage(std::string_view pattern, std::int64_t n);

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

// Builds and throws the matching Error.
[[noreturn]] void ThrowStreamReadError();
[[noreturn]] void ThrowStreamWriteError();
[[noreturn]] void ThrowCannotOpenFile(std::string_view fullPath, std::string_view reason);
[[noreturn]] void ThrowCannotCreateFile(std::string_view fullPath, std::string_view reason);
[[noreturn]] void ThrowListIndexOutOfBounds(std::int64_t index);

}  // namespace platform
