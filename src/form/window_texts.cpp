/*
 * Holds the window's wording as two constant tables, one for each language, and hands out the one
 * asked for. Both tables fill the same fields of WindowTexts, so code that shows a text needs no
 * knowledge of the language. Texts with "%d" or "%s" are patterns to be filled in, and the two
 * tables keep the same placeholders in the same order, since a caller passes the same arguments
 * whichever table it was given.
 */
#include "form/window_texts.h"

namespace form {
namespace {

// Designated initializers have to follow the order in which WindowTexts declares its members, so a
// new text goes at the matching place in both tables. The names in typeNames and the three
// patterns in otherDamageKind are told apart by position alone: adding or moving one here means
// doing the same in kEnglish, or the two languages would name different things.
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
    .chooseGameFolder = "选择游戏文件夹(含有 Modules 和 Data 的文件夹)",
    .notAGameFolder =
        "\"%s\"不是游戏文件夹:其中没有 Modules 文件夹。请选择含有 Modules 和 Data "
        "的游戏文件夹。",
    .moduleChanged =
        "自从编辑器上次写入这个存档以来，模组已经改变：箱子中的编号可能指向了别的物品。"
        "用 inveditor-cli remap 存档 --from-backup 可以按标识把存档转到新的模组。",
    .typeNames = {"其他",     "马匹", "单手武器", "双手武器", "长杆武器", "箭矢", "弩矢",
                  "盾牌",     "弓",   "弩",       "投掷武器", "货物",     "头盔", "身体护甲",
                  "腿部护甲", "手套", "手枪",     "火枪",     "弹药",     "牲畜", "书籍"},
    .allTypes = "全部类型",
    .typeWithCount = "%s (%d)",
    .onlyAllowedModifiers = "只显示可用修饰",
    .factsSeparator = " · ",
    .price = "价格 %d",
    .priceWithFactor = "价格 %d × %s = %d",
    .weight = "重量 %s",
    .swing = "砍 %d",
    .thrust = "刺 %d",
    .otherDamageKind = {"%s 砍伤", "%s 刺伤", "%s 钝伤"},
    .speed = "速度 %d",
    .missileSpeed = "射速 %d",
    .length = "长度 %d",
    .difficulty = "难度 %d",
    .stack = "数量 %d",
    .hitPoints = "耐久 %d",
    .armor = "护甲 %d",
    .size = "尺寸 %d",
    .headArmor = "头部护甲 %d",
    .bodyArmor = "身体护甲 %d",
    .legArmor = "腿部护甲 %d",
    .notAllowed = "游戏不会给此物品这个前缀",
};

// Placeholders must match kChinese in kind and order. For instance, priceWithFactor takes a
// number, a text and a number: 100, "1.5" and 150 give "price 100 × 1.5 = 150". The command and
// its option in moduleChanged are typed by the player as they stand, so they read the same in both
// languages.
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
    .chooseGameFolder = "Choose the game's folder (the one that holds Modules and Data)",
    .notAGameFolder =
        "\"%s\" is not the game's folder: it holds no Modules folder. Choose the "
        "folder that holds Modules and Data.",
    .moduleChanged =
        "The module changed since this save was last written by the editor: its slots' "
        "numbers may now name other items. inveditor-cli remap SAVE --from-backup carries it "
        "by identifier.",
    .typeNames = {"Other",
                  "Horse",
                  "One-handed weapon",
                  "Two-handed weapon",
                  "Polearm",
                  "Arrows",
                  "Bolts",
                  "Shield",
                  "Bow",
                  "Crossbow",
                  "Thrown weapon",
                  "Goods",
                  "Head armor",
                  "Body armor",
                  "Foot armor",
                  "Hand armor",
                  "Pistol",
                  "Musket",
                  "Bullets",
                  "Animal",
                  "Book"},
    .allTypes = "All types",
    .typeWithCount = "%s (%d)",
    .onlyAllowedModifiers = "Only modifiers this item gets",
    .factsSeparator = " · ",
    .price = "price %d",
    .priceWithFactor = "price %d × %s = %d",
    .weight = "weight %s",
    .swing = "swing %d",
    .thrust = "thrust %d",
    .otherDamageKind = {"%s cut", "%s pierce", "%s blunt"},
    .speed = "speed %d",
    .missileSpeed = "missile speed %d",
    .length = "length %d",
    .difficulty = "difficulty %d",
    .stack = "stack %d",
    .hitPoints = "hit points %d",
    .armor = "armor %d",
    .size = "size %d",
    .headArmor = "head armor %d",
    .bodyArmor = "body armor %d",
    .legArmor = "leg armor %d",
    .notAllowed = "this item does not get this modifier",
};

}  // namespace

// The reference stays valid for the program's whole run, because both tables have static storage.
// Every value other than English gets the Chinese table, so a language added to WindowLanguage
// would show Chinese until it is given a case here.
const WindowTexts& WindowTextsIn(WindowLanguage language) {
    return language == WindowLanguage::English ? kEnglish : kChinese;
}

}  // namespace form
