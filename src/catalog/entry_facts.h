#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace catalog {

// What an item is, from the low 8 bits of its flags; values without a name
// of their own are Other.
enum class ItemType : std::uint8_t {
    Other = 0,
    Horse,
    OneHanded,
    TwoHanded,
    Polearm,
    Arrows,
    Bolts,
    Shield,
    Bow,
    Crossbow,
    Thrown,
    Goods,
    HeadArmor,
    BodyArmor,
    FootArmor,
    HandArmor,
    Pistol,
    Musket,
    Bullets,
    Animal,
    Book,
};
inline constexpr std::size_t kItemTypeCount = 21;

enum class DamageKind : std::uint8_t { Cut, Pierce, Blunt };

// A damage figure: its low 8 bits are the points, bits 8 and 9 the kind (a
// kind of 3, which no definition uses, reads as cut).
struct Damage {
    int points = 0;
    DamageKind kind = DamageKind::Cut;
    friend bool operator==(const Damage&, const Damage&) = default;
};

// The twelve figures after the weight, in the line's order.
struct ItemFigures {
    std::int64_t abundance = 0;
    std::int64_t headArmor = 0;
    std::int64_t bodyArmor = 0;
    std::int64_t legArmor = 0;
    std::int64_t difficulty = 0;
    std::int64_t hitPoints = 0;
    std::int64_t speed = 0;
    std::int64_t missileSpeed = 0;
    std::int64_t length = 0;
    std::int64_t maxAmmo = 0;
    Damage thrust;
    Damage swing;
    friend bool operator==(const ItemFigures&, const ItemFigures&) = default;
};

struct ItemFacts {
    ItemType type = ItemType::Other;
    std::uint64_t flags = 0;
    std::uint64_t capabilities = 0;
    std::int64_t price = 0;
    std::uint64_t modifierBits = 0;  // bit k: the game gives the modifier at position k
    double weight = 0;
    ItemFigures figures;
    friend bool operator==(const ItemFacts&, const ItemFacts&) = default;
};

struct ModifierFacts {
    double priceFactor = 1;
    double rarity = 1;
    friend bool operator==(const ModifierFacts&, const ModifierFacts&) = default;
};

// The facts of an item definition line: identifier, name, plural name, the
// number of meshes n, n pairs of mesh name and bits, then 17 numbers (flags,
// capabilities, price, modifier bits, weight, abundance, the three armours,
// difficulty, hit points, speed, missile speed, length, max ammo, thrust,
// swing), separated by blanks. None for a line of any other form.
std::optional<ItemFacts> ReadItemFacts(std::string_view line);

// The facts of a modifier definition line: identifier, name, price factor,
// rarity. None for a line of any other form.
std::optional<ModifierFacts> ReadModifierFacts(std::string_view line);

// Whether the game gives an item the modifier at a position: position 0 is
// every item's, the others as the modifier bits say (none beyond 63); an
// item without facts allows every modifier.
bool ItemGetsModifier(const std::optional<ItemFacts>& item, std::size_t modifier);

// The game's starting price of an item with a modifier: its price times the
// modifier's factor, to the nearest whole; without the modifier's facts, its
// price.
std::int64_t PriceWithModifier(const ItemFacts& item, const std::optional<ModifierFacts>& modifier);

// The shortest decimal text that reads back as the value, with a point and
// no exponent for the game's values ("1.9", "12", "0.3"), in every locale.
std::string DecimalText(double value);

}  // namespace catalog
