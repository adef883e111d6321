/*
 * Builds the JSON objects that describe items, modifiers and slots from a catalog's entries and
 * facts. What is unknown is written as null instead of being left out, so objects of one kind have
 * the same keys whether or not facts exist. The id and name helpers are shared by all three, while
 * Append adds the fields that depend on an item's facts.
 */
#include "cli/json_facts.h"

#include "catalog/entry_facts.h"
#include "catalog/modifier_names.h"
#include "cli/texts.h"

namespace cli {
namespace {

// The kind's numeric value is the index into kDamageKindWords, so the words must stay in the
// enum's order.
Json JsonDamage(const catalog::Damage& d) {
    return {{"points", d.points},
            {"kind", std::string(msg::kDamageKindWords[static_cast<std::size_t>(d.kind)])}};
}

Json JsonFigures(const catalog::ItemFigures& f) {
    return {{"abundance", f.abundance},
            {"head_armor", f.headArmor},
            {"body_armor", f.bodyArmor},
            {"leg_armor", f.legArmor},
            {"difficulty", f.difficulty},
            {"hit_points", f.hitPoints},
            {"speed", f.speed},
            {"missile_speed", f.missileSpeed},
            {"length", f.length},
            {"max_ammo", f.maxAmmo},
            {"thrust", JsonDamage(f.thrust)},
            {"swing", JsonDamage(f.swing)}};
}

// The positions of the modifier list that an item gets, in order.
Json JsonAllowedModifiers(const catalog::Catalog& c, std::size_t item) {
    Json positions = Json::array();
    for (std::size_t m = 0; m < c.modifiers.size(); ++m) {
        // What is pushed is the index in `c.modifiers`, not an identifier, so the numbers hold
        // only for this catalog's list.
        if (catalog::ItemGetsModifier(catalog::FactsOfItem(c, item), m)) positions.push_back(m);
    }
    return positions;
}

// The name of a modifier's entry as it is shown: its "%s" filled with
// `itemName`; null without an entry or a name.
Json JsonDisplayName(const std::string* modifierEntry, std::string_view itemName) {
    if (modifierEntry == nullptr) return Json();
    const std::string name = catalog::NameOf(*modifierEntry);
    return name.empty() ? Json() : Json(catalog::FillModifierName(name, itemName));
}

}  // namespace

// An entry with an empty name gives null, just as no entry does; JsonId, in contrast, tests only
// for a missing entry.
Json JsonName(const std::string* entry) {
    if (entry == nullptr) return Json();
    const std::string name = catalog::NameOf(*entry);
    return name.empty() ? Json() : Json(name);
}

Json JsonId(const std::string* entry) {
    return entry ? Json(catalog::IdentifierOf(*entry)) : Json();
}

// As with damage kinds, kTypeWords must follow the order of the item type enum.
std::string_view TypeWord(const catalog::ItemFacts& facts) {
    return msg::kTypeWords[static_cast<std::size_t>(facts.type)];
}

// A key that `object` already has is overwritten. `fields` must be a JSON object, since the loop
// reads its keys.
void Append(Json& object, const Json& fields) {
    for (auto it = fields.begin(); it != fields.end(); ++it) object[it.key()] = it.value();
}

// `i` must be a valid position in `c.items`, as it is used unchecked.
Json JsonItemFacts(const catalog::Catalog& c, std::size_t i) {
    const std::string& entry = c.items[i];
    Json out = {{"id", JsonId(&entry)}, {"name", JsonName(&entry)}};
    const auto& facts = catalog::FactsOfItem(c, static_cast<std::int64_t>(i));
    if (!facts) {
        // Null keeps "not known" apart from an empty `allowed_modifiers` array, which says that
        // the item gets none. These keys must match those appended below.
        Append(out, {{"type", nullptr},
                     {"price", nullptr},
                     {"weight", nullptr},
                     {"allowed_modifiers", nullptr},
                     {"figures", nullptr}});
        return out;
    }
    Append(out, {{"type", std::string(TypeWord(*facts))},
                 {"price", facts->price},
                 {"weight", facts->weight},
                 {"allowed_modifiers", JsonAllowedModifiers(c, i)},
                 {"figures", JsonFigures(facts->figures)}});
    return out;
}

Json JsonModifierFacts(const catalog::Catalog& c, std::size_t i) {
    const std::string& entry = c.modifiers[i];
    const auto& facts = catalog::FactsOfModifier(c, static_cast<std::int64_t>(i));
    // Each fact is tested on its own line, so id and name are given even when the modifier has no
    // facts.
    return {{"id", JsonId(&entry)},
            {"name", JsonName(&entry)},
            {"price_factor", facts ? Json(facts->priceFactor) : Json()},
            {"rarity", facts ? Json(facts->rarity) : Json()}};
}

// The slot's numbers may lie beyond the lists; then the entry pointers are null, and so are the
// ids and names. With a modifier but no item entry, the display name is filled with
// kNoItemInModifierName.
Json JsonSlotFacts(const catalog::Catalog& c, const session::SlotView& v) {
    const auto& facts = catalog::FactsOfItem(c, v.item);
    Json out = {{"item_id", JsonId(v.itemEntry)},
                {"item_name", JsonName(v.itemEntry)},
                {"modifier_id", JsonId(v.modifierEntry)},
                {"modifier_name", JsonName(v.modifierEntry)},
                {"display_name",
                 JsonDisplayName(v.modifierEntry,
                                 v.itemEntry ? catalog::NameOrIdentifierOf(*v.itemEntry)
                                             : std::string(catalog::kNoItemInModifierName))}};
    if (!facts) {
        // Without facts `modifier_allowed` is null and not false, since nothing tells whether the
        // item gets the modifier.
        Append(out, {{"type", nullptr}, {"price", nullptr}, {"modifier_allowed", nullptr}});
        return out;
    }
    // The price here takes the slot's modifier into account, unlike the one in JsonItemFacts,
    // which is the item's own.
    Append(out,
           {{"type", std::string(TypeWord(*facts))},
            {"price", catalog::PriceWithModifier(*facts, catalog::FactsOfModifier(c, v.modifier))},
            {"modifier_allowed", catalog::ItemGetsModifier(c, v.item, v.modifier)}});
    return out;
}

}  // namespace cli
