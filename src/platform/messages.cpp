#include "platform/messages.h"

#include <initializer_list>

#include "platform/error.h"

namespace platform {
namespace {

std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> args) {
    std::string out;
    out.reserve(pattern.size() + 64);
    auto next = args.begin();
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const bool placeholder = pattern[i] == '%' && i + 1 < pattern.size() &&
                                 (pattern[i + 1] == 's' || pattern[i + 1] == 'd');
        if (placeholder && next != args.end()) {
            out.append(*next++);
            ++i;
        } else {
            out.push_back(pattern[i]);
        }
    }
    return out;
}

constexpr WindowTexts kChinese = {
    .caption = "Form1",
    .slotLabel = "箱子号",
    .itemLabel = "物品",
    .modifierLabel = "前缀",
    .loading = "loading..",
    .loadButton = "载入存档",
    .modifyButton = "修改",
    .saveButton = "保存存档",
    .saveFilesFilter = "存档",
    .saved = "ok保存成功,请关闭修改器进行游戏",
    .unsavedMark = " (未保存)",
    .closeQuestion = "存档有尚未保存的修改。关闭前保存吗?",
    .closeSave = "保存",
    .closeDontSave = "不保存",
    .closeCancel = "取消",
    .beyondList = "%d (不在列表中)",
    .filterHint = "筛选:名称的任意部分",
    .saveInProgress = "另一个程序正在保存\"%s\"，未写入任何内容。请等它完成后再试",
};

constexpr WindowTexts kEnglish = {
    .caption = "Form1",
    .slotLabel = "Slot",
    .itemLabel = "Item",
    .modifierLabel = "Modifier",
    .loading = "loading..",
    .loadButton = "Load save",
    .modifyButton = "Modify",
    .saveButton = "Save",
    .saveFilesFilter = "Saves",
    .saved = "ok, saved. Close the editor to play the game",
    .unsavedMark = " (not saved)",
    .closeQuestion = "The save has edits that are not saved yet. Save them before closing?",
    .closeSave = "Save",
    .closeDontSave = "Don't save",
    .closeCancel = "Cancel",
    .beyondList = "%d (not in the list)",
    .filterHint = "Filter: any part of a name",
    .saveInProgress = msg::kSaveInProgress,
};

}  // namespace

const WindowTexts& WindowTextsIn(WindowLanguage language) {
    return language == WindowLanguage::English ? kEnglish : kChinese;
}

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
    return Error(FormatMessage(msg::kSlotDoesNotExist, slotText));
}

Error NumberCannotBeStored(int slot, std::string_view what, std::int64_t number,
                           std::int64_t largest) {
    return Error(
        Fill(msg::kNumberCannotBeStored,
             {std::to_string(slot), what, std::to_string(number), std::to_string(largest)}));
}

Error NumberNotInList(std::string_view what, std::string_view numberText, std::size_t listSize) {
    std::string noun(what);
    if (!noun.empty()) noun[0] = static_cast<char>(noun[0] - 'a' + 'A');
    const std::string range =
        listSize == 0 ? "the list is empty" : "0 to " + std::to_string(listSize - 1);
    return Error(Fill(msg::kNumberNotInList, {noun, numberText, what, range}));
}

Error NoSuchIdentifier(std::string_view what, std::string_view identifier) {
    return Error(FormatMessage(msg::kNoSuchIdentifier, what, identifier));
}

Error ListIndexOutOfBounds(std::int64_t index) {
    return Error(FormatMessage(msg::kListIndexOutOfBounds, index));
}

Error FalseAnchor(int slot) { return Error(FormatMessage(msg::kFalseAnchor, slot)); }

Error NoBackups(std::string_view savePath) {
    return Error(FormatMessage(msg::kNoBackups, savePath));
}

Error NotABackupOf(std::string_view path, std::string_view savePath) {
    return Error(FormatMessage(msg::kNotABackupOf, path, savePath));
}

Error NotASave(std::string_view path) { return Error(FormatMessage(msg::kNotASave, path)); }

Error CannotWriteFile(std::string_view fullPath, std::string_view reason) {
    return Error(FormatMessage(msg::kCannotWriteFile, fullPath, reason));
}

Error ChangedSinceLoad(std::string_view fullPath) {
    return Error(FormatMessage(msg::kChangedSinceLoad, fullPath));
}

Error SaveInProgress(std::string_view fullPath) {
    return Error(FormatMessage(msg::kSaveInProgress, fullPath), Error::Kind::SaveInProgress,
                 std::string(fullPath));
}

Error CannotKeepBackup(std::string_view fullPath, std::string_view reason) {
    return Error(FormatMessage(msg::kCannotKeepBackup, fullPath, reason));
}

void ThrowStreamReadError() { throw Error(std::string(msg::kStreamRead)); }

void ThrowStreamWriteError() { throw Error(std::string(msg::kStreamWrite)); }

void ThrowCannotOpenFile(std::string_view fullPath, std::string_view reason) {
    throw Error(FormatMessage(msg::kCannotOpenFile, fullPath, reason));
}

void ThrowCannotCreateFile(std::string_view fullPath, std::string_view reason) {
    throw Error(FormatMessage(msg::kCannotCreateFile, fullPath, reason));
}

void ThrowListIndexOutOfBounds(std::int64_t index) { throw ListIndexOutOfBounds(index); }

void ThrowUsageError(std::string_view pattern, std::string_view a) {
    throw Error(FormatMessage(pattern, a), Error::Kind::Usage);
}

}  // namespace platform
