/*
 * Builds one line of text about an item by collecting pieces in a Parts object and joining them at
 * the end, so the order of the Add calls is the order in the line. FactsLine drives this: it
 * checks both positions against the catalog before indexing, adds the name, then what the item's
 * facts supply, and last the note. Which figures appear is held as data: FiguresOf picks a table
 * by item type, and AddFigures applies its member pointers to the texts and figures at hand.
 */
#include "form/facts_line.h"

#include <span>
#include <vector>

#include "catalog/modifier_names.h"
#include "platform/messages.h"

namespace form {
namespace {

using catalog::ItemType;

// The modifier's name with the item's name in place of its "%s". A name
// without one is put before the item's; the first modifier, which every item
// has, is the item's name alone.
std::string FullName(const std::string& itemName, const std::string* modifierEntry,
                     std::int64_t modifier) {
    // Null stands for no modifier and has to be caught before the entry is read below. Position 0
    // does have an entry, so it needs the second test.
    if (modifierEntry == nullptr || modifier <= 0) return itemName;
    const std::string name = catalog::NameOrIdentifierOf(*modifierEntry);
    // With no place for the item in it, a name "Old" and an item "Bow" give "Old Bow".
    if (name.find(catalog::kItemInModifierName) == std::string::npos) {
        return name + " " + itemName;
    }
    return catalog::FillModifierName(name, itemName);
}

// Keeps the pieces apart until Joined, so that a piece left out leaves no doubled separator. The
// texts are held by reference and must outlive the object.
class Parts {
  public:
    explicit Parts(const WindowTexts& texts) : texts_(texts) {}

    void Add(std::string part) { parts_.push_back(std::move(part)); }

    // A figure of 0 tells nothing about the item and is left out.
    void Figure(std::string_view pattern, std::int64_t value) {
        if (value != 0) Add(platform::FormatMessage(pattern, value));
    }

    // Fills the pattern with the points, then puts the whole result into a second pattern when the
    // kind is not the usual one. With Cut as usual, 30 points of Cut give the plain text, while 30
    // of Pierce give that text wrapped in the pattern for Pierce. Damage of 0 points adds nothing,
    // whatever its kind.
    void Damage(std::string_view pattern, const catalog::Damage& damage,
                catalog::DamageKind usual) {
        if (damage.points == 0) return;
        std::string text = platform::FormatMessage(pattern, damage.points);
        if (damage.kind != usual) {
            // Indexed by the enum's value, so the texts must stand in the order of DamageKind.
            text = platform::FormatMessage(
                texts_.otherDamageKind[static_cast<std::size_t>(damage.kind)], text);
        }
        Add(std::move(text));
    }

    std::string Joined() const {
        std::string out;
        for (const std::string& part : parts_) {
            if (!out.empty()) out.append(texts_.factsSeparator);
            out.append(part);
        }
        return out;
    }

  private:
    const WindowTexts& texts_;
    std::vector<std::string> parts_;
};

// A figure that the line shows, and its label.
struct ShownFigure {
    // Pointers to members rather than values, so that the tables below can be constants and serve
    // any item and any set of texts.
    std::string_view WindowTexts::*label;
    std::int64_t catalog::ItemFigures::*figure;
};

using catalog::ItemFigures;
using T = WindowTexts;
// The order within a table is the order in the line.
constexpr ShownFigure kMelee[] = {{&T::speed, &ItemFigures::speed},
                                  {&T::length, &ItemFigures::length},
                                  {&T::difficulty, &ItemFigures::difficulty}};
constexpr ShownFigure kRanged[] = {{&T::speed, &ItemFigures::speed},
                                   {&T::missileSpeed, &ItemFigures::missileSpeed},
                                   {&T::difficulty, &ItemFigures::difficulty}};
constexpr ShownFigure kAmmunition[] = {{&T::stack, &ItemFigures::maxAmmo}};
// Labels and figures do not always share a name: a shield shows its bodyArmor as armor and its
// length as size.
constexpr ShownFigure kShield[] = {{&T::hitPoints, &ItemFigures::hitPoints},
                                   {&T::armor, &ItemFigures::bodyArmor},
                                   {&T::speed, &ItemFigures::speed},
                                   {&T::size, &ItemFigures::length}};
constexpr ShownFigure kArmor[] = {{&T::headArmor, &ItemFigures::headArmor},
                                  {&T::bodyArmor, &ItemFigures::bodyArmor},
                                  {&T::legArmor, &ItemFigures::legArmor},
                                  {&T::difficulty, &ItemFigures::difficulty}};
constexpr ShownFigure kHorse[] = {{&T::armor, &ItemFigures::bodyArmor},
                                  {&T::speed, &ItemFigures::speed},
                                  {&T::hitPoints, &ItemFigures::hitPoints},
                                  {&T::difficulty, &ItemFigures::difficulty}};

// The figures that matter for a type, after its damage when it does harm.
struct TypeFigures {
    // The defaults, no damage and an empty span, are what a type with nothing to show gets.
    bool damage = false;
    std::span<const ShownFigure> figures;
};

// The spans point at the constant tables above, which live as long as the program, so they can be
// returned freely. The types without figures are named rather than left to a default, so a
// compiler that checks switches over enums can point out a type added later.
TypeFigures FiguresOf(ItemType type) {
    switch (type) {
        case ItemType::OneHanded:
        case ItemType::TwoHanded:
        case ItemType::Polearm:
            return {true, kMelee};
        case ItemType::Bow:
        case ItemType::Crossbow:
        case ItemType::Pistol:
        case ItemType::Musket:
            return {true, kRanged};
        case ItemType::Arrows:
        case ItemType::Bolts:
        case ItemType::Bullets:
        // Thrown weapons count as ammunition here: damage and stack size, without speed or
        // difficulty.
        case ItemType::Thrown:
            return {true, kAmmunition};
        case ItemType::Shield:
            return {false, kShield};
        case ItemType::HeadArmor:
        case ItemType::BodyArmor:
        case ItemType::FootArmor:
        case ItemType::HandArmor:
            return {false, kArmor};
        case ItemType::Horse:
            return {false, kHorse};
        case ItemType::Other:
        case ItemType::Goods:
        case ItemType::Animal:
        case ItemType::Book:
            break;
    }
    return {};
}

void AddFigures(Parts& parts, const catalog::ItemFacts& facts, const WindowTexts& texts) {
    const TypeFigures shown = FiguresOf(facts.type);
    if (shown.damage) {
        // The kind is named only where it departs from Cut for a swing or Pierce for a thrust. A
        // bow with no swing and a thrust of 20 Pierce shows just the thrust, with no kind.
        parts.Damage(texts.swing, facts.figures.swing, catalog::DamageKind::Cut);
        parts.Damage(texts.thrust, facts.figures.thrust, catalog::DamageKind::Pierce);
    }
    for (const ShownFigure& f : shown.figures)
        parts.Figure(texts.*f.label, facts.figures.*f.figure);
}

}  // namespace

std::string EntryName(const std::string& entry) { return catalog::NameOrIdentifierOf(entry); }

std::string FactsLine(const catalog::Catalog& catalog, std::int64_t item,
                      std::optional<std::int64_t> modifier, const WindowTexts& texts) {
    // For a list of 5 entries, 0 to 4 pass while -1 and 5 do not. The sign is tested first because
    // the size is unsigned.
    const auto inList = [](std::int64_t i, const catalog::EntryList& list) {
        return i >= 0 && static_cast<std::uint64_t>(i) < list.size();
    };
    if (!inList(item, catalog.items)) return {};
    // -1: no modifier
    const std::int64_t m = modifier && inList(*modifier, catalog.modifiers) ? *modifier : -1;
    // Points into the catalog's own list, and stays null when m is -1.
    const std::string* modifierEntry =
        m >= 0 ? &catalog.modifiers[static_cast<std::size_t>(m)] : nullptr;
    Parts parts(texts);
    parts.Add(FullName(catalog::NameOrIdentifierOf(catalog.items[static_cast<std::size_t>(item)]),
                       modifierEntry, m));
    if (const auto& facts = catalog::FactsOfItem(catalog, item)) {
        // typeNames must follow the order of ItemType, as it is indexed by the enum's value.
        parts.Add(std::string(texts.typeNames[static_cast<std::size_t>(facts->type)]));
        // Decided by the modifier's facts, not by its name: modifier 0 adds no word to the name,
        // yet shows its factor if it has facts. The values fill the pattern as base price, factor,
        // resulting price.
        if (const auto& factor = catalog::FactsOfModifier(catalog, m)) {
            parts.Add(platform::FormatMessage(
                texts.priceWithFactor,
                {std::to_string(facts->price), catalog::DecimalText(factor->priceFactor),
                 std::to_string(catalog::PriceWithModifier(*facts, factor))}));
        } else {
            parts.Add(platform::FormatMessage(texts.price, facts->price));
        }
        parts.Add(platform::FormatMessage(texts.weight, catalog::DecimalText(facts->weight)));
        AddFigures(parts, *facts, texts);
    }
    // Stands outside the block above, so the note can follow even for an item without facts. The
    // test of m keeps the note away when there is no modifier.
    if (m >= 0 && !catalog::ItemGetsModifier(catalog, item, m)) {
        parts.Add(std::string(texts.notAllowed));
    }
    return parts.Joined();
}

}  // namespace form
