#include "cli/commands.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>

#include "catalog/entry_filter.h"
#include "catalog/item_order.h"
#include "catalog/modifier_names.h"
#include "cli/assignments.h"
#include "cli/json_text.h"
#include "cli/shown_entry.h"
#include "cli/texts.h"
#include "platform/backups.h"
#include "platform/echoed_text.h"
#include "platform/file_replace.h"
#include "platform/messages.h"
#include "platform/native_file.h"
#include "platform/stream_write.h"
#include "session/json_input.h"
#include "session/loadout.h"
#include "session/loadout_import.h"
#include "session/slot_diff.h"

namespace cli {
namespace {

Json TextOrNull(const std::optional<std::string>& text) { return text ? Json(*text) : Json(); }

Json TextOrNull(const std::string* text) { return text ? Json(*text) : Json(); }

std::string PadRight(const std::string& text, std::size_t width) {
    const std::size_t w = DisplayWidth(text);
    return w >= width ? text : text + std::string(width - w, ' ');
}

std::string PadLeft(const std::string& text, std::size_t width) {
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

// The name of a modifier's entry as it is shown: its "%s" filled with
// `itemName`; null without an entry or a name.
Json JsonDisplayName(const std::string* modifierEntry, std::string_view itemName) {
    if (modifierEntry == nullptr) return Json();
    const std::string name = catalog::NameOf(*modifierEntry);
    return name.empty() ? Json() : Json(catalog::FillModifierName(name, itemName));
}

Json JsonName(const std::string* entry) {
    if (entry == nullptr) return Json();
    const std::string name = catalog::NameOf(*entry);
    return name.empty() ? Json() : Json(name);
}

Json JsonId(const std::string* entry) {
    return entry ? Json(catalog::IdentifierOf(*entry)) : Json();
}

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

std::string_view TypeWord(const catalog::ItemFacts& facts) {
    return msg::kTypeWords[static_cast<std::size_t>(facts.type)];
}

// The positions of the modifier list that an item gets, in order.
Json JsonAllowedModifiers(const catalog::Catalog& c, std::size_t item) {
    Json positions = Json::array();
    for (std::size_t m = 0; m < c.modifiers.size(); ++m) {
        if (catalog::ItemGetsModifier(catalog::FactsOfItem(c, item), m)) positions.push_back(m);
    }
    return positions;
}

// Adds the members of `fields` to `object`, after those it has.
void Append(Json& object, const Json& fields) {
    for (auto it = fields.begin(); it != fields.end(); ++it) object[it.key()] = it.value();
}

// The fields of an item entry after its number and entry.
Json JsonItemFacts(const catalog::Catalog& c, std::size_t i) {
    const std::string& entry = c.items[i];
    Json out = {{"id", JsonId(&entry)}, {"name", JsonName(&entry)}};
    const auto& facts = catalog::FactsOfItem(c, static_cast<std::int64_t>(i));
    if (!facts) {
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
    return {{"id", JsonId(&entry)},
            {"name", JsonName(&entry)},
            {"price_factor", facts ? Json(facts->priceFactor) : Json()},
            {"rarity", facts ? Json(facts->rarity) : Json()}};
}

// The fields of a slot after its numbers and entries.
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
        Append(out, {{"type", nullptr}, {"price", nullptr}, {"modifier_allowed", nullptr}});
        return out;
    }
    Append(out,
           {{"type", std::string(TypeWord(*facts))},
            {"price", catalog::PriceWithModifier(*facts, catalog::FactsOfModifier(c, v.modifier))},
            {"modifier_allowed", catalog::ItemGetsModifier(c, v.item, v.modifier)}});
    return out;
}

// A list's entries at the positions, as text or JSON; `jsonFacts` gives the
// fields after the number and the entry, `textFacts` the columns after the
// entry, none for an entry without them.
void PrintEntries(const catalog::EntryList& list, const std::vector<std::size_t>& positions,
                  bool json, const std::function<Json(std::size_t)>& jsonFacts,
                  const std::function<std::string(std::size_t)>& textFacts, std::ostream& out) {
    if (json) {
        Json entries = Json::array();
        for (const std::size_t i : positions) {
            Json entry = {{"number", i}, {"entry", list[i]}};
            Append(entry, jsonFacts(i));
            entries.push_back(std::move(entry));
        }
        out << JsonLine(entries) << "\n";
        return;
    }
    const std::size_t width = std::to_string(list.empty() ? 0 : list.size() - 1).size();
    // Widths of the whole list, so that a found entry's line is its line there.
    std::size_t entryWidth = 0;
    for (const std::string& entry : list) entryWidth = std::max(entryWidth, DisplayWidth(entry));
    for (const std::size_t i : positions) {
        const std::string facts = textFacts(i);
        out << PadLeft(std::to_string(i), width) << "  "
            << (facts.empty() ? Shown(&list[i])
                              : PadRight(Shown(&list[i]), entryWidth) + "  " + facts)
            << "\n";
    }
}

using SlotViews = std::array<session::SlotView, savefile::kSlotCount>;

SlotViews SlotsOf(const session::SaveSession& save) {
    SlotViews slots;
    for (int slot = 1; slot <= savefile::kSlotCount; ++slot) slots[slot - 1] = save.Slot(slot);
    return slots;
}

// The slots before a change: as shown, and their whole records, since an
// import may change only a stack's count.
struct SlotsBefore {
    explicit SlotsBefore(const session::SaveSession& save) : views(SlotsOf(save)) {
        for (int slot = 1; slot <= savefile::kSlotCount; ++slot) {
            records[slot - 1] = save.Record(slot);
        }
    }
    SlotViews views;
    std::array<savefile::SlotRecord, savefile::kSlotCount> records;
};

// The name that stands for the standard input or output.
constexpr std::string_view kStandardStream = "-";

// A loadout of the standard input, read as far as a loadout can be long: a
// stream that never ends is no loadout.
session::Loadout ReadLoadoutFrom(std::istream& in) {
    std::string text(session::kLongestJsonInput + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > session::kLongestJsonInput) {
        throw platform::NotALoadout(
            msg::kCliStandardInput,
            platform::FormatMessage(platform::msg::kLoadoutTooLarge,
                                    std::to_string(session::kLongestJsonInput)));
    }
    return session::ReadLoadout(text, msg::kCliStandardInput);
}

// Stores the save as the mode asks, or only checks that it could be. A save
// with other names (hard links) keeps the old bytes under those: said once,
// after the store.
session::Stored StoreAs(session::SaveSession& save, SetMode mode, std::ostream& out) {
    if (mode == SetMode::DryRun) return save.CheckStore();
    const bool otherNames = platform::HasOtherNames(save.SavePath());
    const session::Stored stored =
        save.Store(mode == SetMode::Store ? session::Backup::Keep : session::Backup::None);
    if (otherNames && stored == session::Stored::Written) {
        out << platform::FormatMessage(msg::kCliOtherNamesKeepOld, save.SavePath()) << "\n";
    }
    return stored;
}

// Stores the save and prints set's line for each slot whose numbers differ
// from `before`.
void StoreAndReport(session::SaveSession& save, const SlotsBefore& before, SetMode mode,
                    std::ostream& out) {
    if (StoreAs(save, mode, out) == session::Stored::NothingToWrite) {
        out << platform::FormatMessage(
                   mode == SetMode::DryRun ? msg::kCliNothingWouldChange : msg::kCliNothingChanged,
                   save.SavePath())
            << "\n";
        return;
    }
    for (int slot = 1; slot <= savefile::kSlotCount; ++slot) {
        const session::SlotView now = save.Slot(slot);
        if (save.Record(slot) == before.records[slot - 1]) continue;
        out << platform::FormatMessage(
                   mode == SetMode::DryRun ? msg::kCliSlotWouldChange : msg::kCliSlotChanged,
                   {std::to_string(slot), std::to_string(now.item), Shown(now.itemEntry),
                    std::to_string(now.modifier), ShownModifier(now)})
            << "\n";
    }
}

std::vector<std::size_t> Only(std::vector<std::size_t> positions,
                              const std::function<bool(std::size_t)>& keep) {
    std::erase_if(positions, [&](std::size_t i) { return !keep(i); });
    return positions;
}

}  // namespace

void PrintSlots(const session::SaveSession& save, bool json, bool bytes, std::ostream& out) {
    const catalog::Catalog& c = save.Catalog();
    if (json) {
        Json slots = Json::array();
        for (int slot = 1; slot <= savefile::kSlotCount; ++slot) {
            const session::SlotView v = save.Slot(slot);
            Json s = {{"slot", slot},
                      {"item", v.item},
                      {"item_entry", TextOrNull(v.itemEntry)},
                      {"modifier", v.modifier},
                      {"modifier_entry", TextOrNull(v.modifierEntry)}};
            Append(s, JsonSlotFacts(c, v));
            if (bytes) s["record"] = savefile::RecordHex(save.Record(slot));
            slots.push_back(std::move(s));
        }
        out << JsonLine({{"save", save.SavePath()},
                         {"anchor_offset", save.AnchorOffset()},
                         {"module", c.moduleName},
                         {"language", c.languageCode},
                         {"item_table", TextOrNull(c.itemTablePath)},
                         {"modifier_table", TextOrNull(c.modifierTablePath)},
                         {"slots", std::move(slots)}})
            << "\n";
        return;
    }
    std::array<session::SlotView, savefile::kSlotCount> views;
    std::size_t itemWidth = DisplayWidth(msg::kCliItemColumn);
    for (int slot = 1; slot <= savefile::kSlotCount; ++slot) {
        views[slot - 1] = save.Slot(slot);
        itemWidth = std::max(itemWidth, DisplayWidth(Shown(views[slot - 1].itemEntry)));
    }
    // The record's 8 bytes in hex stand after the slot's number: "00 00 ...".
    const std::size_t bytesWidth = 8 * 3 - 1;
    out << msg::kCliSlotColumn << "  "
        << (bytes ? PadRight(std::string(msg::kCliBytesColumn), bytesWidth) + "  " : "")
        << PadLeft(std::string(msg::kCliItemColumn), 5) << "  "
        << PadRight(std::string(msg::kCliEntryColumn), itemWidth) << "  "
        << PadLeft(std::string(msg::kCliModifierColumn), 5) << "  " << msg::kCliEntryColumn << "\n";
    for (int slot = 1; slot <= savefile::kSlotCount; ++slot) {
        const session::SlotView& v = views[slot - 1];
        out << PadLeft(std::to_string(slot), 4) << "  "
            << (bytes ? savefile::RecordHex(save.Record(slot), " ") + "  " : "")
            << PadLeft(std::to_string(v.item), 5) << "  " << PadRight(Shown(v.itemEntry), itemWidth)
            << "  " << PadLeft(std::to_string(v.modifier), 5) << "  " << ShownModifier(v)
            << (catalog::HasForeignModifier(c, v.item, v.modifier) ? msg::kCliForeignModifierMark
                                                                   : "")
            << "\n";
    }
}

void PrintItems(const catalog::Catalog& c, std::string_view filterText,
                const std::optional<std::vector<catalog::ItemType>>& types, bool json,
                std::ostream& out, catalog::ItemSortKey sort) {
    std::vector<std::size_t> positions = catalog::MatchingPositions(c.items, filterText);
    if (sort != catalog::ItemSortKey::ModuleOrder) {
        std::vector<bool> found(c.items.size());
        for (const std::size_t i : positions) found[i] = true;
        positions.clear();
        for (const std::size_t i : catalog::ItemOrder(c.itemFacts, sort)) {
            if (i < found.size() && found[i]) positions.push_back(i);
        }
    }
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
        const std::int32_t item =
            PositionIn(c.items, session::IdentifierIndex(c.items), *forItem, "item");
        positions = Only(std::move(positions), [&](std::size_t m) {
            return catalog::ItemGetsModifier(catalog::FactsOfItem(c, item), m);
        });
    }
    // The list's own lines show a template's "%s" as "…"; JSON keeps the entries.
    catalog::EntryList shown;
    if (!json) {
        shown.reserve(c.modifiers.size());
        for (const std::string& entry : c.modifiers) {
            shown.push_back(catalog::ModifierEntryInList(entry));
        }
    }
    PrintEntries(
        json ? c.modifiers : shown, positions, json,
        [&](std::size_t i) { return JsonModifierFacts(c, i); },
        [](std::size_t) { return std::string(); }, out);
}

bool CheckSlots(const session::SaveSession& save, bool json, std::ostream& out) {
    // The slots may all be in order by the lists and still name other items
    // than they did: the module changed since the editor wrote the save.
    const std::optional<bool> moduleChanged = save.ModuleChangedSinceWritten();
    if (!json && moduleChanged.value_or(false)) out << msg::kCliModuleChanged << "\n";
    const catalog::Catalog& c = save.Catalog();
    std::size_t found = 0;
    Json slots = Json::array();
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
            texts.push_back(platform::FormatMessage(
                msg::kCliCheckForeignModifier, {std::to_string(v.item), Shown(v.itemEntry),
                                                std::to_string(v.modifier), ShownModifier(v)}));
        }
        if (reasons.empty()) continue;
        if (json) {
            Json words = Json::array();
            for (const std::string_view r : reasons) words.push_back(std::string(r));
            slots.push_back(
                {{"slot", slot}, {"item", v.item}, {"modifier", v.modifier}, {"reasons", words}});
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
        out << JsonLine({{"save", save.SavePath()},
                         {"module_changed", moduleChanged ? Json(*moduleChanged) : Json()},
                         {"slots", std::move(slots)}})
            << "\n";
    } else if (found == 0) {
        out << msg::kCliCheckInOrder << "\n";
    }
    return found == 0 && !moduleChanged.value_or(false);
}

void SetSlots(session::SaveSession& save, const std::vector<AssignmentText>& assignments,
              SetMode mode, std::ostream& out) {
    const std::vector<Assignment> resolved = ResolveAssignments(assignments, save.Catalog());
    const SlotsBefore before(save);
    for (const Assignment& a : resolved) {
        for (int slot = 1; slot <= savefile::kSlotCount; ++slot) {
            if (!a.slots.test(static_cast<std::size_t>(slot - 1))) continue;
            if (a.skipsEmptySlots && before.views[slot - 1].item == 0) continue;
            save.Assign(slot, a.item, a.modifier);
        }
    }
    StoreAndReport(save, before, mode, out);
}

void ExportSlots(const session::SaveSession& save, session::UnnamedSlots unnamed,
                 const std::optional<std::string>& file, std::ostream& out) {
    const std::string text = session::LoadoutText(session::ExportLoadout(save, unnamed));
    if (!file || *file == kStandardStream) {
        out << text;
        return;
    }
    const std::span bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    if (platform::IsStreamTarget(*file)) {
        platform::WriteToStream(*file, bytes);
        return;
    }
    platform::ReplaceFileContents(*file, bytes);
}

void ImportSlots(session::SaveSession& save, std::string_view loadoutFile, std::istream& in,
                 const session::SlotSet& slots, SetMode mode, std::ostream& out) {
    const session::Loadout loadout = loadoutFile == kStandardStream
                                         ? ReadLoadoutFrom(in)
                                         : session::LoadLoadoutFile(loadoutFile);
    const SlotsBefore before(save);
    session::ImportLoadout(save, loadout, slots);
    StoreAndReport(save, before, mode, out);
}

void RemapSlots(session::SaveSession& save, const OldDefinitions& old,
                session::MissingIdentifiers missing, session::UnknownNumbers unknown, SetMode mode,
                std::ostream& out) {
    const session::RemapOutcome outcome = session::Remap(
        save, old.items, old.modifiers ? &*old.modifiers : nullptr, missing, unknown);
    const bool nothing = StoreAs(save, mode, out) == session::Stored::NothingToWrite;
    // The slots left as they are stand among the changed ones, in slot order.
    std::vector<std::pair<int, std::string>> lines;
    for (const session::UnknownSlot& k : outcome.kept) {
        lines.emplace_back(k.slot, platform::FormatMessage(
                                       msg::kCliSlotKeptUnknown,
                                       {std::to_string(k.slot), k.what, std::to_string(k.number)}));
    }
    for (const session::RemappedSlot& r :
         nothing ? std::vector<session::RemappedSlot>{} : outcome.changed) {
        lines.emplace_back(
            r.slot,
            platform::FormatMessage(
                mode == SetMode::DryRun ? msg::kCliSlotWouldRemap : msg::kCliSlotRemapped,
                {std::to_string(r.slot), std::to_string(r.was.item), std::to_string(r.now.item),
                 platform::EscapedControls(r.item), std::to_string(r.was.modifier),
                 std::to_string(r.now.modifier), platform::EscapedControls(r.modifier)}));
    }
    std::stable_sort(lines.begin(), lines.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& line : lines) out << line.second << "\n";
    if (nothing) {
        out << platform::FormatMessage(
                   mode == SetMode::DryRun ? msg::kCliNothingWouldChange : msg::kCliNothingChanged,
                   save.SavePath())
            << "\n";
    }
}

void PrintBackups(std::string_view savePath, bool json, std::ostream& out) {
    const std::vector<platform::BackupEntry> backups = platform::BackupEntriesOf(savePath);
    if (json) out << "[";
    bool first = true;
    for (const platform::BackupEntry& b : backups) {
        const std::string name = platform::Utf8Of(platform::FsPath(b.path).filename());
        if (json) {
            out << (first ? "" : ", ") << "{\"file\": " << JsonString(name)
                << ", \"time\": " << JsonString(b.localTime) << ", \"size\": " << b.size
                << ", \"recorded\": " << (b.recorded ? "true" : "false") << "}";
        } else {
            out << platform::EscapedControls(name) << "  " << b.localTime << "  " << b.size
                << (b.recorded ? "" : msg::kCliNotRecorded) << "\n";
        }
        first = false;
    }
    if (json) out << "]\n";
}

}  // namespace cli
