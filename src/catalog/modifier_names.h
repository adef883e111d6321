#pragma once

#include <string>
#include <string_view>

namespace catalog {

// A modifier's name is a template where it holds "%s": the game puts the
// item's name there ("弯 曲 的 %s" on a kite shield is "弯 曲 的 骑 手 筝 形 盾").
inline constexpr std::string_view kItemInModifierName = "%s";
// What stands in that place where no item is meant: in the modifier list.
inline constexpr std::string_view kNoItemInModifierName = "…";

// The text with every "%s" replaced by `itemName`.
std::string FillModifierName(std::string_view text, std::string_view itemName);

// A modifier's entry as it is shown for an item: the name after its
// identifier filled with the item's name (its identifier when it has none);
// with "…" for an item beyond its
// list (`itemEntry` null).
std::string ModifierEntryForItem(const std::string& modifierEntry, const std::string* itemEntry);

// A modifier's entry as the modifier list shows it, where no item is meant:
// its "%s" as "…".
std::string ModifierEntryInList(const std::string& modifierEntry);

}  // namespace catalog
