/*
 * Checks that ItemOrder returns positions in the list, sorted by a key, and that the name of a key
 * leads back to that key. One list of five positions is sorted once under each key.
 */
#include "catalog/item_order.h"

#include <gtest/gtest.h>

namespace {

using catalog::ItemFacts;
using catalog::ItemSortKey;

// Sets the figures that the sort keys compare; the rest of ItemFacts keeps its defaults.
ItemFacts Facts(std::int64_t price, double weight, std::int64_t head, std::int64_t body,
                std::int64_t leg, int thrust, int swing, std::int64_t length, std::int64_t speed) {
    ItemFacts f;
    f.price = price;
    f.weight = weight;
    f.figures.headArmor = head;
    f.figures.bodyArmor = body;
    f.figures.legArmor = leg;
    f.figures.thrust.points = thrust;
    f.figures.swing.points = swing;
    f.figures.length = length;
    f.figures.speed = speed;
    return f;
}

// Position 2 has no facts; 0 and 3 tie on every figure but the price.
TEST(ItemOrder, BestFirstTiesInModuleOrderAndItemsWithoutFactsLast) {
    const catalog::ItemFactsList facts = {
        Facts(100, 2.0, 0, 10, 0, 20, 5, 90, 95),   // 0
        Facts(300, 0.5, 30, 0, 0, 0, 28, 60, 101),  // 1
        std::nullopt,                               // 2
        Facts(200, 2.0, 0, 10, 0, 20, 5, 90, 95),   // 3
        Facts(50, 9.0, 0, 0, 12, 31, 0, 150, 80),   // 4
    };
    // For Damage the larger of thrust and swing counts: positions 0 and 3 have 20, 1 has 28 and 4
    // has 31, which gives 4, 1, 0, 3, with 2 last for want of facts.
    const struct {
        ItemSortKey key;
        std::vector<std::size_t> order;
    } cases[] = {
        {ItemSortKey::ModuleOrder, {0, 1, 2, 3, 4}}, {ItemSortKey::Price, {1, 3, 0, 4, 2}},
        {ItemSortKey::Weight, {1, 0, 3, 4, 2}},  // lightest first
        {ItemSortKey::Armor, {1, 4, 0, 3, 2}},   // the most of head, body and leg
        {ItemSortKey::Damage, {4, 1, 0, 3, 2}},  // the more of thrust and swing
        {ItemSortKey::Length, {4, 0, 3, 1, 2}},      {ItemSortKey::Speed, {1, 0, 3, 4, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.key));
        EXPECT_EQ(catalog::ItemOrder(facts, c.key), c.order);
    }
}

TEST(ItemOrder, KeysAreKnownByTheirNames) {
    // The names are indexed by the enum's values, so changing the order of one without the other
    // fails here.
    for (std::size_t k = 0; k < catalog::kItemSortKeyCount; ++k) {
        EXPECT_EQ(catalog::ItemSortKeyNamed(catalog::kItemSortKeyNames[k]),
                  static_cast<ItemSortKey>(k));
    }
    // An unknown name gives no key, not a default one.
    EXPECT_FALSE(catalog::ItemSortKeyNamed("Price"));
    EXPECT_FALSE(catalog::ItemSortKeyNamed(""));
}

}  // namespace
