/*
 * Holds the window's wording as one constant table per language, and WindowTextsIn hands out the
 * table for a chosen language. The tables live as long as the program, so callers may keep the
 * reference and the views in it.
 */
#include "form/window_texts.h"

namespace form {
namespace {

// Designated initializers must follow the order of the members in WindowTexts. The "%d" in
// beyondList has to stay in each translation, since it marks where the number goes.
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
    .noMatch = "无匹配",
    .noItemChosen = "请先在物品列表中选择一个物品",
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
    .noMatch = "No match",
    .noItemChosen = "Choose an item in the item list first",
};

}  // namespace

// Any value other than English gets the Chinese table.
const WindowTexts& WindowTextsIn(WindowLanguage language) {
    return language == WindowLanguage::English ? kEnglish : kChinese;
}

}  // namespace form
