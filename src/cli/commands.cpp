#include "cli/commands.h"

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <sstream>

#include "catalog/entry_filter.h"
#include "cli/assignments.h"
#include "cli/json_text.h"
#include "cli/texts.h"
#include "platform/messages.h"

namespace cli {
namespace {

std::string JsonOrNull(const std::optional<std::string>& text) {
    return text ? JsonString(*text) : "null";
}

std::string JsonOrNull(const std::string* text) { return text ? JsonString(*text) : "null"; }

std::string Shown(const std::string* entry) {
    return entry ? *entry : std::string(msg::kCliNotInList);
}

std::string PadRight(const std::string& text, std::size_t width) {
    const std::size_t w = DisplayWidth(text);
    return w >= width ? text : text + std::string(width - w, ' ');
}

std::string PadLeft(const std::string& text, std::size_t width) {
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

std::string JsonNumber(double value) { return catalog::DecimalText(value); }

std::string JsonName(const std::string* entry) {
    if (entry == nullptr) return "null";
    const std::string name = catalog::NameOf(*entry);
    return name.empty() ? "null" : JsonString(name);
}

std::string JsonId(const std::string* entry) {
    return entry ? JsonString(catalog::IdentifierOf(*entry)) : "null";
}

std::string JsonDamage(const catalog::Damage& d) {
    return "{\"points\": " + std::to_string(d.points) +
           ", \"kind\": " + JsonString(msg::kDamageKindWords[static_cast<std::size_t>(d.kind)]) +
           "}";
}

std::string JsonFigures(const catalog::ItemFigures& f) {
    std::ostringstream out;
    out << "{\"abundance\": " << f.abundance << ", \"head_armor\": " << f.headArmor
        << ", \"body_armor\": " << f.bodyArmor << ", \"leg_armor\": " << f.legArmor
        << ", \"difficulty\": " << f.difficulty << ", \"hit_points\": " << f.hitPoints
        << ", \"speed\": " << f.speed << ", \"missile_speed\": " << f.missileSpeed
        << ", \"length\": " << f.length << ", \"max_ammo\": " << f.maxAmmo
        << ", \"thrust\": " << JsonDamage(f.thrust) << ", \"swing\": " << JsonDamage(f.swing)
        << "}";
    return out.str();
}

std::string_view TypeWord(const catalog::ItemFacts& facts) {
    return msg::kTypeWords[static_cast<std::size_t>(facts.type)];
}

// The positions of the modifier list that an item gets, in order.
std::string JsonAllowedModifiers(const catalog::Catalog& c, std::size_t item) {
    std::string out = "[";
    for (std::size_t m = 0; m < c.modifiers.size(); ++m) {
        if (!catalog::ItemGetsModifier(catalog::FactsOfItem(c, item), m)) continue;
        out.append(out.size() > 1 ? ", " : "").append(std::to_string(m));
    }
    return out + "]";
}

// The fields of an item entry after its number and entry.
std::string JsonItemFacts(const catalog::Catalog& c, std::size_t i) {
    const std::string& entry = c.items[i];
    std::string out = ", \"id\": " + JsonId(&entry) + ", \"name\": " + JsonName(&entry);
    const auto& facts = catalog::FactsOfItem(c, static_cast<std::int64_t>(i));
    if (!facts) {
        return out +
               ", \"type\": null, \"price\": null, \"weight\": null, "
               "\"allowed_modifiers\": null, \"figures\": null";
    }
    return out + ", \"type\": " + JsonString(TypeWord(*facts)) +
           ", \"price\": " + std::to_string(facts->price) +
           ", \"weight\": " + JsonNumber(facts->weight) +
           ", \"allowed_modifiers\": " + JsonAllowedModifiers(c, i) +
           ", \"figures\": " + JsonFigures(facts->figures);
}

std::string JsonModifierFacts(const catalog::Catalog& c, std::size_t i) {
    const std::string& entry = c.modifiers[i];
    const auto& facts = catalog::FactsOfModifier(c, static_cast<std::int64_t>(i));
    return ", \"id\": " + JsonId(&entry) + ", \"name\": " + JsonName(&entry) +
           ", \"price_factor\": " + (facts ? JsonNumber(facts->priceFactor) : "null") +
           ", \"rarity\": " + (facts ? JsonNumber(facts->rarity) : "null");
}

// The fields of a slot after its numbers and entries.
std::string JsonSlotFacts(const catalog::Catalog& c, const session::SlotView& v) {
    const auto& facts = catalog::FactsOfItem(c, v.item);
    std::string out = ", \"item_id\": " + JsonId(v.itemEntry) +
                      ", \"item_name\": " + JsonName(v.itemEntry) +
                      ", \"modifier_id\": " + JsonId(v.modifierEntry) +
                      ", \"modifier_name\": " + JsonName(v.modifierEntry);
    if (!facts) return out + ", \"type\": null, \"price\": null, \"modifier_allowed\": null";
    const std::int64_t price =
        catalog::PriceWithModifier(*facts, catalog::FactsOfModifier(c, v.modifier));
    return out + ", \"type\": " + JsonString(TypeWord(*facts)) +
           ", \"price\": " + std::to_string(price) + ", \"modifier_allowed\": " +
           (catalog::ItemGetsModifier(c, v.item, v.modifier) ? "true" : "false");
}

// A list's entries at the positions, as text or JSON; `jsonFacts` gives the
// fields after the number and the entry, `textFacts` the columns after the
// entry, none for an entry without them.
void PrintEntries(const catalog::EntryList& list, const std::vector<std::size_t>& positions,
                  bool json, const std::function<std::string(std::size_t)>& jsonFacts,
                  const std::function<std::string(std::size_t)>& textFacts, std::ostream& out) {
    if (json) {
        out << "[";
        for (const std::size_t i : positions) {
            out << (i != positions.front() ? ", " : "") << "{\"number\": " << i
                << ", \"entry\": " << JsonString(list[i]) << jsonFacts(i) << "}";
        }
        out << "]\n";
        return;
    }
    const std::size_t width = std::to_string(list.empty() ? 0 : list.size() - 1).size();
    // Widths of the whole list, so that a found entry's line is its line there.
    std::size_t entryWidth = 0;
    for (const std::string& entry : list) entryWidth = std::max(entryWidth, DisplayWidth(entry));
    for (const std::size_t i : positions) {
        const std::string facts = textFacts(i);
        out << PadLeft(std::to_string(i), width) << "  "
            << (facts.empty() ? list[i] : PadRight(list[i], entryWidth) + "  " + facts) << "\n";
    }
}

std::vector<std::size_t> Only(std::vector<std::size_t> positions,
                              const std::function<bool(std::size_t)>& keep) {
    std::erase_if(positions, [&](std::size_t i) { return !keep(i); });
    return positions;
}

}  // namespace

void PrintSlots(const session::SaveSession& save, bool json, std::ostream& out) {
    const catalog::Catalog& c = save.Catalog();
    if (json) {
        out << "{\"save\": " << JsonString(save.SavePath())
            << ", \"anchor_offset\": " << save.AnchorOffset()
            << ", \"module\": " << JsonString(c.moduleName)
            << ", \"language\": " << JsonString(c.languageCode)
            << ", \"item_table\": " << JsonOrNull(c.itemTable)
            << ", \"modifier_table\": " << JsonOrNull(c.modifierTable) << ", \"slots\": [";
        for (int slot = 1; slot <= savefile::kSlotCount; ++slot) {
            const session::SlotView v = save.Slot(slot);
            out << (slot > 1 ? ", " : "") << "{\"slot\": " << slot << ", \"item\": " << v.item
                << ", \"item_entry\": " << JsonOrNull(v.itemEntry)
                << ", \"modifier\": " << v.modifier
                << ", \"modifier_entry\": " << JsonOrNull(v.modifierEntry) << JsonSlotFacts(c, v)
                << "}";
        }
        out << "]}\n";
        return;
    }
    std::array<session::SlotView, savefile::kSlotCount> views;
    std::size_t itemWidth = DisplayWidth(msg::kCliItemColumn);
    for (int slot = 1; slot <= savefile::kSlotCount; ++slot) {
        views[slot - 1] = save.Slot(slot);
        itemWidth = std::max(itemWidth, DisplayWidth(Shown(views[slot - 1].itemEntry)));
    }
    out << msg::kCliSlotColumn << "  " << PadLeft(std::string(msg::kCliItemColumn), 5) << "  "
        << PadRight(std::string(msg::kCliEntryColumn), itemWidth) << "  "
        << PadLeft(std::string(msg::kCliModifierColumn), 5) << "  " << msg::kCliEntryColumn << "\n";
    for (int slot = 1; slot <= savefile::kSlotCount; ++slot) {
        const session::SlotView& v = views[slot - 1];
        out << PadLeft(std::to_string(slot), 4) << "  " << PadLeft(std::to_string(v.item), 5)
            << "  " << PadRight(Shown(v.itemEntry), itemWidth) << "  "
            << PadLeft(std::to_string(v.modifier), 5) << "  " << Shown(v.modifierEntry)
            << (catalog::HasForeignModifier(c, v.item, v.modifier) ? msg::kCliForeignModifierMark
                                                                   : "")
            << "\n";
    }
}

void PrintItems(const catalog::Catalog& c, std::string_view filterText,
                const std::optional<std::vector<catalog::ItemType>>& types, bool json,
                std::ostream& out) {
    std::vector<std::size_t> positions = catalog::MatchingPositions(c.items, filterText);
    if (types) {
        positions = Only(std::move(positions), [&](std::size_t i) {
            const auto& facts = catalog::FactsOfItem(c, static_cast<std::int64_t>(i));
            return facts && std::find(types->begin(), types->end(), facts->type) != types->end();
        });
    }
    std::size_t priceWidth = 0;
    for (const auto& facts : c.itemFacts) {
        if (facts) priceWidth = std::max(priceWidth, std::to_string(facts->price).size());
    }
    PrintEntries(
        c.items, positions, json, [&](std::size_t i) { return JsonItemFacts(c, i); },
        [&](std::size_t i) {
            const auto& facts = catalog::FactsOfItem(c, static_cast<std::int64_t>(i));
            if (!facts) return std::string();
            return PadRight(std::string(TypeWord(*facts)), msg::kLongestTypeWord) + "  " +
                   PadLeft(std::to_string(facts->price), priceWidth);
        },
        out);
}

void PrintModifiers(const catalog::Catalog& c, std::string_view filterText,
                    const std::optional<std::string>& forItem, bool json, std::ostream& out) {
    std::vector<std::size_t> positions = catalog::MatchingPositions(c.modifiers, filterText);
    if (forItem) {
        const std::int32_t item = PositionIn(c.items, *forItem, "item");
        positions = Only(std::move(positions), [&](std::size_t m) {
            return catalog::ItemGetsModifier(catalog::FactsOfItem(c, item), m);
        });
    }
    PrintEntries(
        c.modifiers, positions, json, [&](std::size_t i) { return JsonModifierFacts(c, i); },
        [](std::size_t) { return std::string(); }, out);
}

bool CheckSlots(const session::SaveSession& save, bool json, std::ostream& out) {
    const catalog::Catalog& c = save.Catalog();
    std::size_t found = 0;
    if (json) out << "{\"save\": " << JsonString(save.SavePath()) << ", \"slots\": [";
    for (int slot = 1; slot <= savefile::kSlotCount; ++slot) {
        const session::SlotView v = save.Slot(slot);
        std::vector<std::string_view> reasons;  // as JSON words
        std::vector<std::string> texts;
        if (!v.itemEntry) {
            reasons.push_back(msg::kCheckItemNotInListWord);
            texts.push_back(platform::FormatMessage(msg::kCliCheckItemNotInList, v.item));
        }
        if (v.item != 0 && !v.modifierEntry) {
            reasons.push_back(msg::kCheckModifierNotInListWord);
            texts.push_back(platform::FormatMessage(msg::kCliCheckModifierNotInList, v.modifier));
        }
        if (catalog::HasForeignModifier(c, v.item, v.modifier)) {
            reasons.push_back(msg::kCheckForeignModifierWord);
            texts.push_back(
                platform::FormatMessage(msg::kCliCheckForeignModifier,
                                        {std::to_string(v.item), Shown(v.itemEntry),
                                         std::to_string(v.modifier), Shown(v.modifierEntry)}));
        }
        if (reasons.empty()) continue;
        if (json) {
            out << (found > 0 ? ", " : "") << "{\"slot\": " << slot << ", \"item\": " << v.item
                << ", \"modifier\": " << v.modifier << ", \"reasons\": [";
            for (std::size_t r = 0; r < reasons.size(); ++r) {
                out << (r > 0 ? ", " : "") << JsonString(reasons[r]);
            }
            out << "]}";
        } else {
            std::string joined;
            for (const std::string& t : texts) {
                joined.append(joined.empty() ? "" : msg::kCliCheckAnd).append(t);
            }
            out << platform::FormatMessage(msg::kCliCheckSlot, {std::to_string(slot), joined})
                << "\n";
        }
        ++found;
    }
    if (json) {
        out << "]}\n";
    } else if (found == 0) {
        out << msg::kCliCheckInOrder << "\n";
    }
    return found == 0;
}

void SetSlots(session::SaveSession& save, const std::vector<AssignmentText>& assignments,
              SetMode mode, std::ostream& out) {
    std::vector<Assignment> resolved;
    resolved.reserve(assignments.size());
    for (const AssignmentText& text : assignments) {
        resolved.push_back(ResolveAssignment(text, save.Catalog()));
    }
    std::array<session::SlotView, savefile::kSlotCount> before;
    for (int slot = 1; slot <= savefile::kSlotCount; ++slot) before[slot - 1] = save.Slot(slot);
    for (const Assignment& a : resolved) save.Assign(a.slot, a.item, a.modifier);
    if (mode == SetMode::DryRun) {
        save.CheckStore();
    } else {
        save.Store(mode == SetMode::Store ? session::Backup::Keep : session::Backup::None);
    }
    for (int slot = 1; slot <= savefile::kSlotCount; ++slot) {
        const session::SlotView now = save.Slot(slot);
        const session::SlotView& was = before[slot - 1];
        if (now.item == was.item && now.modifier == was.modifier) continue;
        out << platform::FormatMessage(
                   mode == SetMode::DryRun ? msg::kCliSlotWouldChange : msg::kCliSlotChanged,
                   {std::to_string(slot), std::to_string(now.item), Shown(now.itemEntry),
                    std::to_string(now.modifier), Shown(now.modifierEntry)})
            << "\n";
    }
}

}  // namespace cli
