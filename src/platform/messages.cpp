/*
 * Builds the program's errors from the message patterns. Fill puts the values into a pattern;
 * KindedError does so and also keeps the kind and the separate values, so the window can word the
 * error again in another language. The runtime's messages carry their text alone. Functions that
 * return an Error leave the throwing to the caller, while the Throw... ones throw it themselves.
 */
#include "platform/messages.h"

#include <initializer_list>
#include <vector>

#include "platform/echoed_text.h"
#include "platform/error.h"

namespace platform {
namespace {

// Both placeholders take the next text, so numbers must come as texts already. Values are copied
// without being scanned, so a path that contains "%s" stays as it is.
std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> args) {
    std::string out;
    out.reserve(pattern.size() + 64);
    auto next = args.begin();
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const bool placeholder = pattern[i] == '%' && i + 1 < pattern.size() &&
                                 (pattern[i + 1] == 's' || pattern[i + 1] == 'd');
        // When the values run out, a placeholder left over is copied as it stands; surplus values
        // are ignored.
        if (placeholder && next != args.end()) {
            out.append(*next++);
            ++i;
        } else {
            out.push_back(pattern[i]);
        }
    }
    return out;
}

// An error of our own kind: its English text, and its kind and values for the
// window to word it in its language.
Error KindedError(Error::Kind kind, std::string_view pattern,
                  std::initializer_list<std::string_view> values) {
    // The values are copied into strings of the error's own, so the views passed in need to last
    // only for this call.
    return Error(Fill(pattern, values), kind,
                 std::vector<std::string>(values.begin(), values.end()));
}

}  // namespace

std::string FormatMessage(std::string_view pattern, std::string_view a) {
    return Fill(pattern, {a});
}

std::string FormatMessage(std::string_view pattern, std::string_view a, std::string_view b) {
    return Fill(pattern, {a, b});
}

std::string FormatMessage(std::string_view pattern, std::initializer_list<std::string_view> args) {
    return Fill(pattern, args);
}

std::string FormatMessage(std::string_view pattern, std::int64_t n) {
    const std::string text = std::to_string(n);
    return Fill(pattern, {text});
}

Error SlotDoesNotExist(std::string_view slotText) {
    return KindedError(Error::Kind::SlotDoesNotExist, msg::kSlotDoesNotExist, {slotText});
}

Error NumberCannotBeStored(int slot, std::string_view what, std::int64_t number,
                           std::int64_t largest) {
    // The temporary strings live until the end of the full return expression, by which time the
    // error has its copies.
    return KindedError(
        Error::Kind::NumberCannotBeStored, msg::kNumberCannotBeStored,
        {std::to_string(slot), what, std::to_string(number), std::to_string(largest)});
}

// Built without KindedError because the text and the carried values differ. For "item", "900" and
// a list of 900 the text is "Item number 900 is not in the item list (0 to 899)", while the values
// are "item", "900" and "900".
Error NumberNotInList(std::string_view what, std::string_view numberText, std::size_t listSize) {
    std::string noun(what);
    // Capitalises by ASCII arithmetic, which is right only for a first letter from a to z, as in
    // "item" and "modifier".
    if (!noun.empty()) noun[0] = static_cast<char>(noun[0] - 'a' + 'A');
    // The empty list is worded apart, since 0 - 1 would wrap round to the largest std::size_t.
    const std::string range =
        listSize == 0 ? "the list is empty" : "0 to " + std::to_string(listSize - 1);
    return Error(Fill(msg::kNumberNotInList, {noun, numberText, what, range}),
                 Error::Kind::NumberNotInList,
                 {std::string(what), std::string(numberText), std::to_string(listSize)});
}

Error NoSuchIdentifier(std::string_view what, std::string_view identifier) {
    return KindedError(Error::Kind::NoSuchIdentifier, msg::kNoSuchIdentifier, {what, identifier});
}

// The last separator is " and ", the earlier ones ", ": 2, 5, 7 gives "2, 5 and 7". A single
// position stands alone, and no positions give the empty text.
std::string ListedPositions(const std::vector<std::size_t>& positions) {
    std::string listed;
    for (std::size_t i = 0; i < positions.size(); ++i) {
        if (i > 0) listed += i + 1 == positions.size() ? " and " : ", ";
        listed += std::to_string(positions[i]);
    }
    return listed;
}

Error IdentifierAtSeveralPositions(std::string_view what, std::string_view identifier,
                                   const std::vector<std::size_t>& positions) {
    const std::string listed = ListedPositions(positions);
    // The pattern names the list a second time at its end, so `what` is passed twice and the error
    // carries four values.
    return KindedError(Error::Kind::IdentifierAtSeveralPositions,
                       msg::kIdentifierAtSeveralPositions, {what, identifier, listed, what});
}

Error NotALoadout(std::string_view path, std::string_view reason) {
    return KindedError(Error::Kind::NotALoadout, msg::kNotALoadout, {path, reason});
}

Error SlotCannotBeNamed(int slot, std::string_view what, std::int64_t number) {
    const std::string slotText = std::to_string(slot);
    const std::string numberText = std::to_string(number);
    // `what` is given twice here as well, once for the number and once for the list that lacks it.
    return KindedError(Error::Kind::SlotCannotBeNamed, msg::kSlotCannotBeNamed,
                       {slotText, what, numberText, what});
}

Error NotDefinitions(std::string_view path, std::string_view what) {
    // Anything but "item" gets the modifier wording. Both patterns have one placeholder, for the
    // path; `what` does not show in the text but goes along in the values, where it tells the two
    // cases apart.
    return KindedError(Error::Kind::NotDefinitions,
                       what == "item" ? msg::kNotItemDefinitions : msg::kNotModifierDefinitions,
                       {path, what});
}

Error NoRecordedLists(std::string_view what) {
    return KindedError(Error::Kind::NoRecordedLists, msg::kNoRecordedLists, {what});
}

Error NumbersBeyondOldLists(std::string_view listed) {
    return KindedError(Error::Kind::NumbersBeyondOldLists, msg::kNumbersBeyondOldLists, {listed});
}

Error IdentifiersNotInModule(std::string_view module, std::string_view listed) {
    return KindedError(Error::Kind::IdentifiersNotInModule, msg::kIdentifiersNotInModule,
                       {module, listed});
}

Error ListIndexOutOfBounds(std::int64_t index) {
    // One of the runtime's messages, so no kind or values are passed.
    return Error(FormatMessage(msg::kListIndexOutOfBounds, index));
}

Error FalseAnchor(int slot) {
    return KindedError(Error::Kind::FalseAnchor, msg::kFalseAnchor, {std::to_string(slot)});
}

Error NoBackups(std::string_view savePath) {
    return KindedError(Error::Kind::NoBackups, msg::kNoBackups, {savePath});
}

Error NoLanguageSetting(std::string_view reason, std::string_view fullPath) {
    // No pattern is needed: the text is the reason, a newline and the path, and the two parts are
    // also carried separately.
    return Error(std::string(reason) + "\n" + std::string(fullPath), Error::Kind::NoLanguageSetting,
                 {std::string(reason), std::string(fullPath)});
}

Error NotABackupOf(std::string_view path, std::string_view savePath) {
    return KindedError(Error::Kind::NotABackupOf, msg::kNotABackupOf, {path, savePath});
}

Error NotASave(std::string_view path) {
    return KindedError(Error::Kind::NotASave, msg::kNotASave, {path});
}

Error CannotWriteFile(std::string_view fullPath, std::string_view reason) {
    return KindedError(Error::Kind::CannotWriteFile, msg::kCannotWriteFile, {fullPath, reason});
}

Error ChangedSinceLoad(std::string_view fullPath) {
    return KindedError(Error::Kind::ChangedSinceLoad, msg::kChangedSinceLoad, {fullPath});
}

Error SaveInProgress(std::string_view fullPath) {
    return KindedError(Error::Kind::SaveInProgress, msg::kSaveInProgress, {fullPath});
}

Error CannotKeepBackup(std::string_view fullPath, std::string_view reason) {
    return KindedError(Error::Kind::CannotKeepBackup, msg::kCannotKeepBackup, {fullPath, reason});
}

Error CannotCreateWindow(std::string_view reason) {
    return KindedError(Error::Kind::CannotCreateWindow, msg::kCannotCreateWindow, {reason});
}

Error OutOfMemory() { return KindedError(Error::Kind::OutOfMemory, msg::kOutOfMemory, {}); }

Error UnknownError() { return KindedError(Error::Kind::Unknown, msg::kUnknownError, {}); }

void ThrowStreamReadError() { throw Error(std::string(msg::kStreamRead)); }

void ThrowStreamWriteError() { throw Error(std::string(msg::kStreamWrite)); }

void ThrowCannotOpenFile(std::string_view fullPath, std::string_view reason) {
    throw Error(FormatMessage(msg::kCannotOpenFile, fullPath, reason));
}

void ThrowCannotCreateFile(std::string_view fullPath, std::string_view reason) {
    throw Error(FormatMessage(msg::kCannotCreateFile, fullPath, reason));
}

void ThrowListIndexOutOfBounds(std::int64_t index) { throw ListIndexOutOfBounds(index); }

// `a` may be left empty for a pattern without a placeholder, which then comes out unchanged.
void ThrowUsageError(std::string_view pattern, std::string_view a) {
    throw Error(FormatMessage(pattern, a), Error::Kind::Usage);
}

}  // namespace platform
