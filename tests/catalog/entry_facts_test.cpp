/*
 * Checks how the numbers in the definition lines of items and modifiers become facts: type, price,
 * weight, modifier bits and damage. Single lines go straight to ReadItemFacts, while whole lists
 * go through BuildItemList and BuildModifierList, which fill a list of facts parallel to the
 * entries. A line that is an entry but has no readable facts must still take its place in both
 * lists, or every later index would be off. The shared definitions mix good and malformed lines
 * for this reason, and several tests pick lines from them by index, so their order matters.
 */
#include "catalog/entry_facts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>

#include "catalog/definition_lists.h"

namespace {

using catalog::DamageKind;
using catalog::ItemType;

// A full definition line with one mesh, the given flags and modifier bits, and
// every other number 0.
std::string Line(const std::string& id, std::uint64_t flags, std::uint64_t modifierBits = 0) {
    // After the mesh and its number come the flags, capabilities 0, price 10, the modifier bits,
    // weight 1.0, abundance 100 and then zeros. The count of numbers matters, since a line with
    // too few gives no facts.
    return " " + id + " N N 1 mesh 0 " + std::to_string(flags) + " 0 10 " +
           std::to_string(modifierBits) + " 1.0 100 0 0 0 0 0 0 0 0 0 0 0";
}

// For example 0x1000000000000007 has 07 in its low byte and is a shield, while 0x100 has 00 there
// and is Other.
TEST(ItemFacts, TheLowEightBitsOfTheFlagsGiveTheType) {
    const struct {
        std::uint64_t flags;
        ItemType type;
    } cases[] = {
        {1, ItemType::Horse},
        {2, ItemType::OneHanded},
        {3, ItemType::TwoHanded},
        {4, ItemType::Polearm},
        {5, ItemType::Arrows},
        {6, ItemType::Bolts},
        {7, ItemType::Shield},
        {8, ItemType::Bow},
        {9, ItemType::Crossbow},
        {10, ItemType::Thrown},
        {11, ItemType::Goods},
        {12, ItemType::HeadArmor},
        {13, ItemType::BodyArmor},
        {14, ItemType::FootArmor},
        {15, ItemType::HandArmor},
        {16, ItemType::Pistol},
        {17, ItemType::Musket},
        {18, ItemType::Bullets},
        {19, ItemType::Animal},
        {20, ItemType::Book},
        {0, ItemType::Other},
        {21, ItemType::Other},
        {255, ItemType::Other},
        // the higher bits are other flags
        {0x1000000000000007, ItemType::Shield},
        {0x100, ItemType::Other},
    };
    for (const auto& c : cases) {
        const auto facts = catalog::ReadItemFacts(Line("itm_x", c.flags));
        ASSERT_TRUE(facts) << c.flags;
        EXPECT_EQ(facts->type, c.type) << c.flags;
        // The flags are kept whole; the type is taken from them without cutting off the higher
        // bits.
        EXPECT_EQ(facts->flags, c.flags);
    }
}

// The fixture: items of two and three meshes, damage of every kind, bit 63,
// and lines that do not have the definition's form among them.
const platform::TextList kDefinitions = {
    "itemsfile version 3",
    "5",
    std::string(" itm_hunting_arrows Hunting_Arrows Hunting_Arrows 2  arrow_mesh 0  quiver_mesh ") +
        "3458764513820540928  5 2147483648 60 4398046511112 3.000000 100 0 0 0 0 0 0 0 95 30 261 0",
    " 0",
    "",
    std::string(" itm_maul Maul Mauls 3 maul_a 0 maul_b 1 maul_c 2 3 0 410 9223372036854775809 ") +
        "6.5 80 1 2 3 12 90 85 0 110 0 528 37\r",
    " itm_old_style Old Old 1 old_mesh 0 2 0 10 6 1.0 100 0 0 0 0 0 0 0 0 0",  // 16 numbers
    " itm_worded Worded Worded 1 m 0 2 0 ten 6 1.0 100 0 0 0 0 0 0 0 0 0 0 0",
    " itm_short",
    " itm_too_many_meshes A A 9 m 0 2 0 10 6 1.0 100 0 0 0 0 0 0 0 0 0 0 0",
};

// Six of the ten lines are items, and only the first two of those have facts.
TEST(ItemFacts, AreReadBesideTheListInOnePass) {
    catalog::ItemFactsList facts;
    const catalog::EntryList items = catalog::BuildItemList(kDefinitions, &facts);
    ASSERT_EQ(items.size(), 6u);
    ASSERT_EQ(facts.size(), items.size());
    EXPECT_EQ(items[1], "itm_maul ");

    // This line has two meshes, so its flags come only after two pairs of mesh and number. Reading
    // from a fixed word would take the second mesh's number for the flags.
    catalog::ItemFacts arrows;
    arrows.type = ItemType::Arrows;
    arrows.flags = 5;
    arrows.capabilities = 2147483648;
    arrows.price = 60;
    arrows.modifierBits = 4398046511112;
    arrows.weight = 3;
    // The last two numbers are damages, 261 and 0: 261 is 256 + 5, which gives 5 pierce, and 0
    // gives 0 cut.
    arrows.figures = {
        100, 0, 0, 0, 0, 0, 0, 0, 95, 30, {5, DamageKind::Pierce}, {0, DamageKind::Cut}};
    EXPECT_EQ(facts[0], arrows);

    ASSERT_TRUE(facts[1]);
    const catalog::ItemFacts& maul = *facts[1];
    EXPECT_EQ(maul.type, ItemType::TwoHanded);
    EXPECT_EQ(maul.price, 410);
    EXPECT_EQ(maul.weight, 6.5);
    // 9223372036854775809 is bit 63 plus bit 0. It does not fit a signed 64-bit number, so the
    // bits must be read as unsigned.
    EXPECT_EQ(maul.modifierBits, 0x8000000000000001u);
    // 528 is 2 * 256 + 16, which gives 16 blunt. The 37 is followed by a carriage return in the
    // line and must still be read as a number.
    EXPECT_EQ(
        maul.figures,
        (catalog::ItemFigures{
            80, 1, 2, 3, 12, 90, 85, 0, 110, 0, {16, DamageKind::Blunt}, {37, DamageKind::Cut}}));

    // Each of the others keeps its place and has no facts.
    for (std::size_t i = 2; i < facts.size(); ++i) EXPECT_FALSE(facts[i]) << items[i];
}

// A large module's facts are read on a thread beside the walk over its
// lines: they are each line's own, in order, for batches and a tail, and
// follow facts already in the list.
TEST(ItemFacts, OfALargeModuleAreEachLinesOwnInOrder) {
    platform::TextList lines;
    // Lines with facts, without facts and of no item alternate, and each generated line has its
    // own index as flags. Facts that were swapped, lost or moved by one place would therefore show
    // up in the comparison.
    for (int i = 0; i < 5000; ++i) {
        const std::string& fixture =
            kDefinitions[static_cast<std::size_t>(i) % kDefinitions.size()];
        lines.push_back(i % 7 == 3
                            ? Line("itm_" + std::to_string(i), static_cast<std::uint64_t>(i), 3)
                            : fixture);
    }
    // The reference is built without an expected count and into an empty list; both rounds below
    // must match it.
    catalog::ItemFactsList oneByOne;
    const catalog::EntryList expected = catalog::BuildItemList(lines, &oneByOne);
    // Neither number is the true count of items. It may change how the work is done, but not the
    // entries or the facts.
    for (const std::size_t expectedItems : {std::size_t{0}, std::size_t{100000}}) {
        // The list starts with one empty and one filled place, so that overwriting or clearing it
        // would be noticed.
        catalog::ItemFactsList facts = {std::nullopt, catalog::ReadItemFacts(Line("itm_a", 2))};
        const catalog::ItemFactsList before = facts;
        // Made anew in each round, because a walk uses up its source.
        platform::ListLines source(lines);
        EXPECT_EQ(catalog::BuildItemList(source, &facts, expectedItems), expected) << expectedItems;
        ASSERT_EQ(facts.size(), before.size() + oneByOne.size()) << expectedItems;
        EXPECT_TRUE(std::equal(before.begin(), before.end(), facts.begin()));
        EXPECT_TRUE(std::equal(oneByOne.begin(), oneByOne.end(), facts.begin() + 2))
            << expectedItems;
    }
}

// The walk over a large module's lines fails part way (the file could not be
// read on): the failure comes through, the facts' thread ends with it.
TEST(ItemFacts, AWalkThatFailsEndsTheThreadReadingTheFacts) {
    class FailingLines final : public platform::LineSource {
      public:
        bool Next(std::string_view& line) override {
            // Calls 1 to 20000 each give a line and call 20001 throws, well before the 100000
            // items that the caller announces.
            if (++given_ > 20000) throw std::runtime_error("cannot read on");
            // Odd calls give the arrows and even calls the maul, both with facts. The view points
            // into kDefinitions, which outlives the walk, so it stays valid for a thread that
            // reads it later.
            line = given_ % 2 ? kDefinitions[2] : kDefinitions[5];
            return true;
        }

      private:
        int given_ = 0;
    };
    FailingLines source;
    catalog::ItemFactsList facts;
    // The list of facts is local to this test, so a thread still filling it after the call has
    // thrown could write to memory that is gone.
    EXPECT_THROW(catalog::BuildItemList(source, &facts, 100000), std::runtime_error);
}

TEST(ItemFacts, DamageKindsAndTheModifiersAnItemGets) {
    const std::optional<catalog::ItemFacts> maul = catalog::ReadItemFacts(kDefinitions[5]);
    ASSERT_TRUE(maul);
    // The maul has bits 0 and 63. Positions 64 and 200 have no bit at all and must be refused
    // before any shift, since shifting a 64-bit number by 64 or more is undefined in C++.
    const struct {
        std::size_t modifier;
        bool gets;
    } cases[] = {{0, true}, {1, false}, {62, false}, {63, true}, {64, false}, {200, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(catalog::ItemGetsModifier(maul, c.modifier), c.gets) << c.modifier;
    }
    const auto bare = catalog::ReadItemFacts(Line("itm_bare", 2, 0));
    // Modifier 0 goes to every item, even one whose bits are all 0.
    EXPECT_TRUE(catalog::ItemGetsModifier(bare, 0));
    EXPECT_FALSE(catalog::ItemGetsModifier(bare, 1));
    // without facts, every modifier
    EXPECT_TRUE(catalog::ItemGetsModifier(std::nullopt, 5));
    // Having no facts is decided first: position 64, refused for the maul, is allowed here.
    EXPECT_TRUE(catalog::ItemGetsModifier(std::nullopt, 64));

    // The low eight bits are the amount and the bits above them the kind: 0 cut, 1 pierce, 2
    // blunt. 0x3FF has the unknown kind 3 and falls back to cut, with the amount 255.
    for (const auto& [figure, damage] : {std::pair{21, catalog::Damage{21, DamageKind::Cut}},
                                         std::pair{256, catalog::Damage{0, DamageKind::Pierce}},
                                         std::pair{528, catalog::Damage{16, DamageKind::Blunt}},
                                         std::pair{0x3FF, catalog::Damage{255, DamageKind::Cut}}}) {
        // With a mesh count of 0 the flags follow at once. The swing damage is the last number of
        // the line.
        const std::string line =
            " itm_d D D 0 2 0 10 0 1.0 100 0 0 0 0 0 0 0 0 0 0 " + std::to_string(figure);
        const auto facts = catalog::ReadItemFacts(line);
        ASSERT_TRUE(facts) << figure;
        EXPECT_EQ(facts->figures.swing, damage) << figure;
    }
}

// The numbers of a line are read whole, each in the range of its fact: a word
// with anything but its digits, or beyond the range, leaves the item without
// facts.
TEST(ItemFacts, EachNumberIsReadWholeWithinItsRange) {
    const std::string before = " itm_n N N 1 mesh 0 ";
    // Only the three numbers under test vary, so a line that is refused is refused because of one
    // of them.
    auto line = [&](const std::string& flags, const std::string& price,
                    const std::string& abundance) {
        return before + flags + " 0 " + price + " 6 1.0 " + abundance + " 0 0 0 0 0 0 0 0 0 0 0";
    };
    // The flags are unsigned and end at 2^64 - 1; price and abundance are signed and run from
    // -2^63 to 2^63 - 1. The first row holds such limits and the refused rows go one beyond them.
    // A minus sign and leading zeros are accepted for signed numbers, a plus sign is not.
    const struct {
        std::string flags, price, abundance;
        bool read;
    } cases[] = {
        {"18446744073709551615", "9223372036854775807", "-9223372036854775808", true},
        {"0", "-0", "007", true},
        {"18446744073709551616", "0", "0", false},  // beyond 64 bits
        {"-1", "0", "0", false},                    // no sign on flags
        {"2", "9223372036854775808", "0", false},
        {"2", "0", "-9223372036854775809", false},
        {"2", "-", "0", false},
        {"2", "+5", "0", false},
        {"2", "5x", "0", false},
        {"2", "0x10", "0", false},
    };
    for (const auto& c : cases) {
        const std::string text = line(c.flags, c.price, c.abundance);
        const auto facts = catalog::ReadItemFacts(text);
        ASSERT_EQ(facts.has_value(), c.read) << text;
        // A refused line has no facts to look into, so the comparisons below are only for lines
        // that were read.
        if (!facts) continue;
        // Compared as text because the largest flags would overflow std::stoll.
        EXPECT_EQ(std::to_string(facts->flags), c.flags);
        EXPECT_EQ(facts->price, std::stoll(c.price));
        EXPECT_EQ(facts->figures.abundance, std::stoll(c.abundance)) << text;
    }
}

TEST(ModifierFacts, AreThePriceFactorAndTheRarity) {
    const platform::TextList lines = {
        "imod_plain Plain 1.000000 1.000000",
        "imod_masterwork Masterwork_%s 12.000000 0.300000",
        "imod_old_style Old_%s 0.5",
        "imod_worded Worded_%s cheap 1.0",
        "  ",
        "imod_endless Endless_%s inf nan",
    };
    catalog::ModifierFactsList facts;
    // The line of two blanks is too short to be an entry, so six lines give five modifiers and
    // five places for facts.
    const catalog::EntryList modifiers = catalog::BuildModifierList(lines, &facts);
    ASSERT_EQ(modifiers.size(), 5u);
    ASSERT_EQ(facts.size(), 5u);
    EXPECT_EQ(facts[0], (catalog::ModifierFacts{1.0, 1.0}));
    EXPECT_EQ(facts[1], (catalog::ModifierFacts{12.0, 0.3}));
    // One number is not enough: price factor and rarity are read together or not at all.
    EXPECT_FALSE(facts[2]);
    EXPECT_FALSE(facts[3]);
    EXPECT_FALSE(facts[4]);  // numbers that are no price
}

}  // namespace
