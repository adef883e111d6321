#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "catalog/definition_lists.h"

namespace catalog {

// What the item list may be ordered by: the module's own order, or a figure
// that players choose items by.
enum class ItemSortKey { ModuleOrder, Price, Weight, Armor, Damage, Length, Speed };
inline constexpr std::size_t kItemSortKeyCount = 7;

// The keys as the command line names them, in the order of ItemSortKey.
inline constexpr std::array<std::string_view, kItemSortKeyCount> kItemSortKeyNames = {
    "module", "price", "weight", "armor", "damage", "length", "speed"};

std::optional<ItemSortKey> ItemSortKeyNamed(std::string_view name);

// The positions of the items in the key's order: the best first (the
// dearest, the lightest, the most armour of head, body and leg, the most
// damage of thrust and swing, the longest, the fastest), items with equal
// figures in module order, and items without facts last, in module order.
// Module order is the positions as they are.
std::vector<std::size_t> ItemOrder(const ItemFactsList& facts, ItemSortKey key);

}  // namespace catalog
