/*
 * Turns a sort key's name into its key, and a key with the items' facts into a list of positions,
 * leaving the facts where they are. ItemOrder takes one figure per item through Figure, then sorts
 * the positions by the stored figures, so that larger comes earlier whatever the key.
 */
#include "catalog/item_order.h"

#include <algorithm>
#include <cstdint>
#include <numeric>

namespace catalog {
namespace {

// The figure that orders the items, larger first: the weight counts against
// an item, so it goes in negated.
double Figure(const ItemFacts& facts, ItemSortKey key) {
    const ItemFigures& f = facts.figures;
    switch (key) {
        case ItemSortKey::Price:
            return static_cast<double>(facts.price);
        case ItemSortKey::Weight:
            return -facts.weight;
        case ItemSortKey::Armor:
            return static_cast<double>(std::max({f.headArmor, f.bodyArmor, f.legArmor}));
        case ItemSortKey::Damage:
            return std::max(f.thrust.points, f.swing.points);
        case ItemSortKey::Length:
            return static_cast<double>(f.length);
        case ItemSortKey::Speed:
            return static_cast<double>(f.speed);
        case ItemSortKey::ModuleOrder:
            break;
    }
    return 0;
}

}  // namespace

std::optional<ItemSortKey> ItemSortKeyNamed(std::string_view name) {
    // The place of the name is the enum's value: "weight", at 2, gives ItemSortKey::Weight.
    for (std::size_t k = 0; k < kItemSortKeyNames.size(); ++k) {
        if (kItemSortKeyNames[k] == name) return static_cast<ItemSortKey>(k);
    }
    return std::nullopt;
}

std::vector<std::size_t> ItemOrder(const ItemFactsList& facts, ItemSortKey key) {
    std::vector<std::size_t> order(facts.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    if (key == ItemSortKey::ModuleOrder) return order;
    // Taken once per item, not once per comparison.
    std::vector<double> figure(facts.size());
    for (std::size_t i = 0; i < facts.size(); ++i) {
        // An item without facts keeps 0, which the comparison below does not rank by.
        if (facts[i]) figure[i] = Figure(*facts[i], key);
    }
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        // Two items without facts compare as equal, so the stable sort keeps their order. Figures
        // 5, none, 9, 5 give the positions 2, 0, 3, 1.
        if (facts[a].has_value() != facts[b].has_value()) return facts[a].has_value();
        return facts[a] && figure[a] > figure[b];
    });
    return order;
}

}  // namespace catalog
