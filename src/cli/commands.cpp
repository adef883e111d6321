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
#include "cli/columns.h"
#include "cli/json_facts.h"
#include "cli/json_text.h"
#include "cli/texts.h"
#include "platform/backups.h"
#include "platform/echoed_text.h"
#include "platform/file_replace.h"
#include "platform/messages.h"
#include "platform/native_file.h"
#include "platform/unicode_text.h"
#include "session/loadout.h"
#include "session/loadout_import.h"
#include "session/slot_diff.h"

namespace cli {
namespace {

Json TextOrNull(const std::optional<std::string>& text) { return text ? Json(*text) : Json(); }

Json TextOrNull(const std::string* text) { return text ? Json(*text) : Json(); }

// An entry of the game's files as printed: with its control characters escaped.
std::string Shown(const std::string* entry) {
    return entry ? platform::EscapedControls(*entry) : std::string(msg::kCliNotInList);
}

// A slot's modifier entry as it is shown for the slot's item.
std::string ShownModifier(const session::SlotView& v) {
    return v.modifierEntry ? catalog::ModifierEntryForItem(*v.modifierEntry, v.itemEntry)
                           : std::string(msg::kCliNotInList);
}

// A list's entries at the positions, as text or JSON; `jsonFacts` gives the
// fields after the number and the entry, `textFacts` the columns after the
// entry (the first left-aligned, the others right-aligned), none for an
// entry without them. Each column is as wide as its widest text printed;
// given a line width, the entries are cut to what the other columns leave.
void PrintEntries(const catalog::EntryList& list, const std::vector<std::size_t>& positions,
                  bool json, const std::function<Json(std::size_t)>& jsonFacts,
                  const std::function<std::vector<std::string>(std::size_t)>& textFacts,
                  LineWidth lineWidth, std::ostream& out) {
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
    std::vector<std::string> numbers, entries;
    std::vector<std::vector<std::string>> facts;
    std::vector<std::size_t> factWidths;
    for (const std::size_t i : positions) {
        numbers.push_back(std::to_string(i));
        entries.push_back(Shown(&list[i]));
        facts.push_back(textFacts(i));
        factWidths.resize(std::max(factWidths.size(), facts.back().size()));
        for (std::size_t f = 0; f < facts.back().size(); ++f) {
            factWidths[f] = std::max(factWidths[f], platform::DisplayWidth(facts.back()[f]));
        }
    }
    const std::size_t numberWidth = WidestOf(numbers);
    std::size_t entryWidth = WidestOf(entries);
    if (lineWidth) {
        std::size_t fixed = numberWidth + 2;
        for (const std::size_t w : factWidths) fixed += 2 + w;
        entryWidth = ShareWidths({entryWidth}, *lineWidth - std::min(*lineWidth, fixed)).front();
    }
    for (std::size_t row = 0; row < positions.size(); ++row) {
        const std::string entry = lineWidth ? CutToWidth(entries[row], entryWidth) : entries[row];
        out << PadLeft(numbers[row], numberWidth) << "  ";
        if (facts[row].empty()) {
            out << entry << "\n";
            continue;
        }
        out << PadRight(entry, entryWidth);
        for (std::size_t f = 0; f < facts[row].size(); ++f) {
            out << "  "
                << (f == 0 ? PadRight(facts[row][f], factWidths[f])
                           : PadLeft(facts[row][f], factWidths[f]));
        }
        out << "\n";
    }
}

using SlotViews = std::array<session::SlotView, savefile::kSlotCount>;

SlotViews SlotsOf(const session::SaveSession& save) {
    SlotViews slots;
    for (int slot = 1; slot <= savefile::kSlotCount; ++slot) slots[slot - 1] = save.Slot(slot);
    return slots;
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
void StoreAndReport(session::SaveSession& save, const SlotViews& before, SetMode mode,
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
        const session::SlotView& was = before[slot - 1];
        if (now.item == was.item && now.modifier == was.modifier) continue;
        out << platform::FormatMessage(
                   mode == SetMode::DryRun ? msg::kCliSlotWouldChange : msg::kCliSlotChanged,
                   {std::to_string(slot), std::to_string(now.item), Shown(now.itemEntry),
                    std::to_string(now.modifier), ShownModifier(now)})
            << "\n";
    }
}

Json NumbersOf(const session::SlotView& v) { return {{"item", v.item}, {"modifier", v.modifier}}; }

std::vector<std::size_t> Only(std::vector<std::size_t> positions,
                              const std::function<bool(std::size_t)>& keep) {
    std::erase_if(positions, [&](std::size_t i) { return !keep(i); });
    return positions;
}

}  // namespace

void PrintSlots(const session::SaveSession& save, bool json, LineWidth lineWidth,
                std::ostream& out) {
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
    std::vector<std::string> items, modifiers;
    SlotViews views;
    for (int slot = 1; slot <= savefile::kSlotCount; ++slot) {
        const session::SlotView& v = views[slot - 1] = save.Slot(slot);
        items.push_back(Shown(v.itemEntry));
        // The mark stays when the entry before it is cut.
        const bool foreign = catalog::HasForeignModifier(c, v.item, v.modifier);
        modifiers.push_back(ShownModifier(v) +
                            (foreign ? std::string(msg::kCliForeignModifierMark) : ""));
    }
    std::size_t itemWidth = std::max(WidestOf(items), platform::DisplayWidth(msg::kCliItemColumn));
    std::size_t modifierWidth = WidestOf(modifiers);
    if (lineWidth) {
        // slot, item number, modifier number and the spaces between.
        constexpr std::size_t kFixed = 4 + 2 + 5 + 2 + 2 + 5 + 2;
        const std::vector<std::size_t> shared = ShareWidths(
            {itemWidth, modifierWidth}, *lineWidth - std::min<std::size_t>(*lineWidth, kFixed));
        itemWidth = shared[0];
        modifierWidth = shared[1];
    }
    const auto fitted = [&](const std::string& text, std::size_t width) {
        return lineWidth ? CutToWidth(text, width) : text;
    };
    out << msg::kCliSlotColumn << "  " << PadLeft(msg::kCliItemColumn, 5) << "  "
        << PadRight(fitted(std::string(msg::kCliEntryColumn), itemWidth), itemWidth) << "  "
        << PadLeft(msg::kCliModifierColumn, 5) << "  " << msg::kCliEntryColumn << "\n";
    for (int slot = 1; slot <= savefile::kSlotCount; ++slot) {
        const session::SlotView& v = views[slot - 1];
        std::string modifier = modifiers[slot - 1];
        if (lineWidth && platform::DisplayWidth(modifier) > modifierWidth) {
            const std::string mark = catalog::HasForeignModifier(c, v.item, v.modifier)
                                         ? std::string(msg::kCliForeignModifierMark)
                                         : "";
            modifier =
                CutToWidth(ShownModifier(v),
                           modifierWidth - std::min(modifierWidth, platform::DisplayWidth(mark))) +
                mark;
        }
        out << PadLeft(std::to_string(slot), 4) << "  " << PadLeft(std::to_string(v.item), 5)
            << "  " << PadRight(fitted(items[slot - 1], itemWidth), itemWidth) << "  "
            << PadLeft(std::to_string(v.modifier), 5) << "  " << modifier << "\n";
    }
}

void PrintItems(const catalog::Catalog& c, std::string_view filterText,
                const std::optional<std::vector<catalog::ItemType>>& types, bool json,
                LineWidth lineWidth, std::ostream& out, catalog::ItemSortKey sort) {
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
    PrintEntries(
        c.items, positions, json, [&](std::size_t i) { return JsonItemFacts(c, i); },
        [&](std::size_t i) {
            const auto& facts = catalog::FactsOfItem(c, static_cast<std::int64_t>(i));
            if (!facts) return std::vector<std::string>();
            return std::vector<std::string>{std::string(TypeWord(*facts)),
                                            std::to_string(facts->price)};
        },
        lineWidth, out);
}

void PrintModifiers(const catalog::Catalog& c, std::string_view filterText,
                    const std::optional<std::string>& forItem, bool json, LineWidth lineWidth,
                    std::ostream& out) {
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
        [](std::size_t) { return std::vector<std::string>(); }, lineWidth, out);
}

bool CheckSlots(const session::SaveSession& save, bool json, std::ostream& out) {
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
        out << JsonLine({{"save", save.SavePath()}, {"slots", std::move(slots)}}) << "\n";
    } else if (found == 0) {
        out << msg::kCliCheckInOrder << "\n";
    }
    return found == 0;
}

void SetSlots(session::SaveSession& save, const std::vector<AssignmentText>& assignments,
              SetMode mode, std::ostream& out) {
    const std::vector<Assignment> resolved = ResolveAssignments(assignments, save.Catalog());
    const SlotViews before = SlotsOf(save);
    for (const Assignment& a : resolved) {
        for (int slot = 1; slot <= savefile::kSlotCount; ++slot) {
            if (!a.slots.test(static_cast<std::size_t>(slot - 1))) continue;
            if (a.skipsEmptySlots && before[slot - 1].item == 0) continue;
            save.Assign(slot, a.item, a.modifier);
        }
    }
    StoreAndReport(save, before, mode, out);
}

void AddItem(session::SaveSession& save, const AssignmentText& addition, int count, SetMode mode,
             std::ostream& out) {
    const catalog::Catalog& c = save.Catalog();
    const std::int32_t item =
        PositionIn(c.items, session::IdentifierIndex(c.items), *addition.item, "item");
    const std::int32_t modifier =
        addition.modifier ? PositionIn(c.modifiers, session::IdentifierIndex(c.modifiers),
                                       *addition.modifier, "modifier")
                          : 0;
    const SlotViews before = SlotsOf(save);
    std::vector<int> empty;
    for (int slot = 1; slot <= savefile::kSlotCount; ++slot) {
        if (before[slot - 1].item == 0) empty.push_back(slot);
    }
    if (empty.size() < static_cast<std::size_t>(count)) {
        throw platform::Error(platform::FormatMessage(
            msg::kCliTooFewEmptySlots,
            {std::to_string(empty.size()), save.SavePath(), std::to_string(count)}));
    }
    empty.resize(static_cast<std::size_t>(count));
    for (const int slot : empty) save.Assign(slot, item, modifier);
    StoreAndReport(save, before, mode, out);
}

void ExportSlots(const session::SaveSession& save, session::UnnamedSlots unnamed,
                 const std::optional<std::string>& file, std::ostream& out) {
    const std::string text = session::LoadoutText(session::ExportLoadout(save, unnamed));
    if (!file) {
        out << text;
        return;
    }
    platform::ReplaceFileContents(
        *file, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

void ImportSlots(session::SaveSession& save, std::string_view loadoutFile,
                 const session::SlotSet& slots, SetMode mode, std::ostream& out) {
    const session::Loadout loadout = session::LoadLoadoutFile(loadoutFile);
    const SlotViews before = SlotsOf(save);
    session::ImportLoadout(save, loadout, slots);
    StoreAndReport(save, before, mode, out);
}

void RemapSlots(session::SaveSession& save, std::string_view oldItemDefinitions,
                const std::optional<std::string>& oldModifierDefinitions,
                session::MissingIdentifiers missing, SetMode mode, std::ostream& out) {
    const catalog::EntryList oldItems = session::LoadItemDefinitions(oldItemDefinitions);
    std::optional<catalog::EntryList> oldModifiers;
    if (oldModifierDefinitions) {
        oldModifiers = session::LoadModifierDefinitions(*oldModifierDefinitions);
    }
    const auto changed =
        session::Remap(save, oldItems, oldModifiers ? &*oldModifiers : nullptr, missing);
    StoreAs(save, mode, out);
    for (const session::RemappedSlot& r : changed) {
        // An emptied slot's item is gone from the module: its number names
        // nothing now, and "0 itm_gone" would read as if item 0 were it.
        if (r.now.item == 0) {
            out << platform::FormatMessage(
                       mode == SetMode::DryRun ? msg::kCliSlotWouldEmpty : msg::kCliSlotEmptied,
                       {std::to_string(r.slot), std::to_string(r.was.item), r.item})
                << "\n";
            continue;
        }
        out << platform::FormatMessage(
                   mode == SetMode::DryRun ? msg::kCliSlotWouldRemap : msg::kCliSlotRemapped,
                   {std::to_string(r.slot), std::to_string(r.was.item), std::to_string(r.now.item),
                    r.item, std::to_string(r.was.modifier), std::to_string(r.now.modifier),
                    r.modifier})
            << "\n";
    }
}

bool PathExists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(platform::FsPath(path), ec);
}

std::string BesideSave(std::string_view savePath, const std::string& named) {
    if (named.find_first_of("/\\") != std::string::npos) return named;
    return platform::Utf8Of(platform::FsPath(platform::FullPath(savePath)).parent_path() /
                            platform::FsPath(named));
}

std::string DiffPartner(std::string_view savePath, const std::optional<std::string>& other) {
    if (!other) {
        const std::vector<std::string> backups = platform::BackupsOf(platform::FullPath(savePath));
        if (backups.empty()) throw platform::NoBackups(platform::FullPath(savePath));
        return backups.front();
    }
    std::string beside = BesideSave(savePath, *other);
    if (PathExists(beside)) return beside;
    if (PathExists(*other)) return *other;
    throw platform::Error(
        platform::FormatMessage(msg::kCliDoesNotExist, platform::FullPath(beside)));
}

void PrintDifferences(const session::SaveSession& save, const session::SaveSession& other,
                      bool json, std::ostream& out) {
    const auto differences = session::DiffSlots(save, other);
    if (json) {
        Json slots = Json::array();
        for (const session::SlotDifference& d : differences) {
            slots.push_back(
                {{"slot", d.slot}, {"save", NumbersOf(d.save)}, {"other", NumbersOf(d.other)}});
        }
        out << JsonLine(slots) << "\n";
        return;
    }
    for (const session::SlotDifference& d : differences) {
        out << platform::FormatMessage(
                   msg::kCliSlotDiffers,
                   {std::to_string(d.slot), std::to_string(d.save.item), Shown(d.save.itemEntry),
                    std::to_string(d.save.modifier), ShownModifier(d.save),
                    std::to_string(d.other.item), Shown(d.other.itemEntry),
                    std::to_string(d.other.modifier), ShownModifier(d.other)})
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
