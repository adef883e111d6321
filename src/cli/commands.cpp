/*
 * Carries out the commands on an opened save and the module's lists. The printing commands write
 * either one JSON value or text lines fitted to an optional line width. The changing commands
 * resolve their input first, so that a bad one throws before a slot is touched, then edit the
 * slots in the session and hand the save to StoreAs, where the mode decides whether the file is
 * written. SetSlots, AddItem and ImportSlots take a SlotsBefore ahead of the edit and find what to
 * report by comparing with it; RemapSlots reports from the outcome that the remap returns.
 */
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
#include "cli/shown_entry.h"
#include "cli/texts.h"
#include "platform/backups.h"
#include "platform/echoed_text.h"
#include "platform/file_replace.h"
#include "platform/messages.h"
#include "platform/native_file.h"
#include "platform/stream_write.h"
#include "platform/unicode_text.h"
#include "session/json_input.h"
#include "session/loadout.h"
#include "session/loadout_import.h"
#include "session/slot_diff.h"

namespace cli {
namespace {

// A missing text becomes JSON null, which a reader can tell apart from an entry that is an empty
// string.
Json TextOrNull(const std::optional<std::string>& text) { return text ? Json(*text) : Json(); }

Json TextOrNull(const std::string* text) { return text ? Json(*text) : Json(); }

// A list's entries at the positions, as text or JSON; `jsonFacts` gives the
// fields after the number and the entry, `textFacts` the columns after the
// entry (the first left-aligned, the others right-aligned), none for an
// entry without them. Each column is as wide as its widest text printed;
// given a line width, the entries are cut to what the other columns leave.
void PrintEntries(const catalog::EntryList& list, const std::vector<std::size_t>& positions,
                  bool json, const std::function<Json(std::size_t)>& jsonFacts,
                  const std::function<std::vector<std::string>(std::size_t)>& textFacts,
                  LineWidth lineWidth, std::ostream& out) {
    // JSON takes the entries as the list holds them, neither passed through Shown nor cut, so the
    // line width has no effect on it.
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
        // Rows may have different numbers of facts. The resize can only grow the widths, so a row
        // with fewer facts, or none, leaves the columns found so far as they are.
        factWidths.resize(std::max(factWidths.size(), facts.back().size()));
        for (std::size_t f = 0; f < facts.back().size(); ++f) {
            factWidths[f] = std::max(factWidths[f], platform::DisplayWidth(facts.back()[f]));
        }
    }
    const std::size_t numberWidth = WidestOf(numbers);
    std::size_t entryWidth = WidestOf(entries);
    if (lineWidth) {
        // Sums what cannot shrink: the numbers and each fact column, with two spaces between
        // columns. Numbers 3 wide and facts 10 and 5 wide make 5 + 12 + 7 = 24, which leaves 56 of
        // 80 columns to the entries. On a line narrower than the sum the room becomes 0 instead of
        // wrapping, and ShareWidths still gives one column.
        std::size_t fixed = numberWidth + 2;
        for (const std::size_t w : factWidths) fixed += 2 + w;
        entryWidth = ShareWidths({entryWidth}, *lineWidth - std::min(*lineWidth, fixed)).front();
    }
    for (std::size_t row = 0; row < positions.size(); ++row) {
        const std::string entry = lineWidth ? CutToWidth(entries[row], entryWidth) : entries[row];
        out << PadLeft(numbers[row], numberWidth) << "  ";
        // An entry without facts ends its line here, before the padding, so that no trailing
        // spaces are printed.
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

// Slots are numbered from 1 and the array from 0: slot 1 stands at index 0. The loops below use
// the same slot - 1.
SlotViews SlotsOf(const session::SaveSession& save) {
    SlotViews slots;
    for (int slot = 1; slot <= savefile::kSlotCount; ++slot) slots[slot - 1] = save.Slot(slot);
    return slots;
}

// The slots before a change: as shown, and their whole records, since an
// import may change only a stack's count.
struct SlotsBefore {
    // Must be built before the first edit of the save, because StoreAndReport tells a changed slot
    // only by its difference from these records.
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
    // The buffer holds one byte more than the limit. If that byte gets filled, the input is too
    // long; a text of exactly the limit leaves it unused and is accepted.
    std::string text(session::kLongestJsonInput + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A shorter input ends the read early and sets the stream's fail state, which is the normal
    // case here; gcount tells how many bytes really arrived, and the zero bytes after them are
    // dropped.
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
    // A dry run ends here: no file is written and nothing is said about other names.
    if (mode == SetMode::DryRun) return save.CheckStore();
    // Asked before the store, because afterwards the path holds the new bytes and no longer shares
    // a file with the names that kept the old ones.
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
    // The store comes before the slot lines, so if it throws, no slot has been reported as
    // changed.
    if (StoreAs(save, mode, out) == session::Stored::NothingToWrite) {
        out << platform::FormatMessage(
                   mode == SetMode::DryRun ? msg::kCliNothingWouldChange : msg::kCliNothingChanged,
                   save.SavePath())
            << "\n";
        return;
    }
    for (int slot = 1; slot <= savefile::kSlotCount; ++slot) {
        const session::SlotView now = save.Slot(slot);
        // Compares the end state and not the edits: a slot given the values it already had, or
        // changed and then set back by a later assignment, prints no line.
        if (save.Record(slot) == before.records[slot - 1]) continue;
        out << platform::FormatMessage(
                   mode == SetMode::DryRun ? msg::kCliSlotWouldChange : msg::kCliSlotChanged,
                   {std::to_string(slot), std::to_string(now.item), Shown(now.itemEntry),
                    std::to_string(now.modifier), ShownModifier(now)})
            << "\n";
    }
}

// Keeps the positions in the order they came in, so a sorting done before this filter survives it.
std::vector<std::size_t> Only(std::vector<std::size_t> positions,
                              const std::function<bool(std::size_t)>& keep) {
    std::erase_if(positions, [&](std::size_t i) { return !keep(i); });
    return positions;
}

}  // namespace

void PrintSlots(const session::SaveSession& save, bool json, bool bytes, LineWidth lineWidth,
                std::ostream& out) {
    const catalog::Catalog& c = save.Catalog();
    // The JSON form carries the entries uncut and adds what the table leaves out: the save's path,
    // the anchor offset, the module, its language and the table paths.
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
    // The table takes two passes, since a column's width is known only when the texts of all slots
    // have been gathered. The views are kept for the second pass.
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
    // The item column is at least as wide as its heading. The modifier column comes last and is
    // not padded, so its heading does not count.
    std::size_t itemWidth = std::max(WidestOf(items), platform::DisplayWidth(msg::kCliItemColumn));
    std::size_t modifierWidth = WidestOf(modifiers);
    // The record's 8 bytes in hex stand after the slot's number: "00 00 ...".
    const std::size_t bytesWidth = bytes ? 8 * 3 - 1 + 2 : 0;
    if (lineWidth) {
        // slot, bytes, item number, modifier number and the spaces between.
        const std::size_t kFixed = 4 + 2 + bytesWidth + 5 + 2 + 2 + 5 + 2;
        // Without bytes the fixed columns take 22, so a line of 80 leaves 58 to share. Items that
        // want 60 and modifiers that want 20 then get 38 and 20: the narrower stays whole and the
        // wider takes the rest. With bytes the fixed part is 25 more: 23 of hex and 2 spaces.
        const std::vector<std::size_t> shared = ShareWidths(
            {itemWidth, modifierWidth}, *lineWidth - std::min<std::size_t>(*lineWidth, kFixed));
        itemWidth = shared[0];
        modifierWidth = shared[1];
    }
    const auto fitted = [&](const std::string& text, std::size_t width) {
        return lineWidth ? CutToWidth(text, width) : text;
    };
    out << msg::kCliSlotColumn << "  "
        << (bytes ? PadRight(msg::kCliBytesColumn, bytesWidth - 2) + "  " : "")
        << PadLeft(msg::kCliItemColumn, 5) << "  "
        << PadRight(fitted(std::string(msg::kCliEntryColumn), itemWidth), itemWidth) << "  "
        << PadLeft(msg::kCliModifierColumn, 5) << "  " << msg::kCliEntryColumn << "\n";
    for (int slot = 1; slot <= savefile::kSlotCount; ++slot) {
        const session::SlotView& v = views[slot - 1];
        std::string modifier = modifiers[slot - 1];
        // The gathered text already ends in the mark, so cutting it directly would cut the mark
        // away. The entry is built again without it, cut to what the mark leaves, and the mark is
        // put back: in a width of 20, a mark of 2 columns leaves 18 for the entry.
        if (lineWidth && platform::DisplayWidth(modifier) > modifierWidth) {
            const std::string mark = catalog::HasForeignModifier(c, v.item, v.modifier)
                                         ? std::string(msg::kCliForeignModifierMark)
                                         : "";
            modifier =
                CutToWidth(ShownModifier(v),
                           modifierWidth - std::min(modifierWidth, platform::DisplayWidth(mark))) +
                mark;
        }
        out << PadLeft(std::to_string(slot), 4) << "  "
            << (bytes ? savefile::RecordHex(save.Record(slot), " ") + "  " : "")
            << PadLeft(std::to_string(v.item), 5) << "  "
            << PadRight(fitted(items[slot - 1], itemWidth), itemWidth) << "  "
            << PadLeft(std::to_string(v.modifier), 5) << "  " << modifier << "\n";
    }
}

void PrintItems(const catalog::Catalog& c, std::string_view filterText,
                const std::optional<std::vector<catalog::ItemType>>& types, bool json,
                LineWidth lineWidth, std::ostream& out, catalog::ItemSortKey sort) {
    std::vector<std::size_t> positions = catalog::MatchingPositions(c.items, filterText);
    if (sort != catalog::ItemSortKey::ModuleOrder) {
        // Puts the matches in sort order by flagging them and then walking the order of the whole
        // list. Matches {2, 5, 7} and an order 7, 1, 2, 5 give 7, 2, 5.
        std::vector<bool> found(c.items.size());
        for (const std::size_t i : positions) found[i] = true;
        positions.clear();
        for (const std::size_t i : catalog::ItemOrder(c.itemFacts, sort)) {
            // The order is made from itemFacts, not from the items, so a position beyond the item
            // list is possible as far as this code knows and is passed over before the flag is
            // read.
            if (i < found.size() && found[i]) positions.push_back(i);
        }
    }
    if (types) {
        positions = Only(std::move(positions), [&](std::size_t i) {
            // An item without facts has no known type and so passes no type filter; without the
            // filter it is listed like the others.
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
    // The item reference is resolved before anything is printed, so one that names nothing fails
    // without partial output. The filter text has by then been matched against the entries as the
    // list holds them, not as they are shown.
    if (forItem) {
        const std::int32_t item =
            PositionIn(c.items, session::IdentifierIndex(c.items), *forItem, "item");
        positions = Only(std::move(positions), [&](std::size_t m) {
            return catalog::ItemGetsModifier(catalog::FactsOfItem(c, item), m);
        });
    }
    // The list's own lines show a template's "%s" as "…"; JSON keeps the entries.
    catalog::EntryList shown;
    // The whole list is converted, not just the matches, because PrintEntries uses the positions
    // as indexes into the list it is given.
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

// Gathers all reasons of a slot before printing it, so a slot with several faults is listed once.
// The result is true only when no slot was listed and the module is not known to have changed.
bool CheckSlots(const session::SaveSession& save, bool json, std::ostream& out) {
    // The slots may all be in order by the lists and still name other items
    // than they did: the module changed since the editor wrote the save.
    const std::optional<bool> moduleChanged = save.ModuleChangedSinceWritten();
    // Only the text form gets this line; in JSON it would stand outside the value, so there the
    // answer is the module_changed field, null when it is not known.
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
        // An empty slot, item 0, is not asked for a listed modifier.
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
    // A changed module makes the result false even when no slot is listed; an unknown answer
    // counts as unchanged.
    return found == 0 && !moduleChanged.value_or(false);
}

void SetSlots(session::SaveSession& save, const std::vector<AssignmentText>& assignments,
              SetMode mode, std::ostream& out) {
    // Fails as a whole: when one assignment cannot be resolved, this throws before the first slot
    // is edited.
    const std::vector<Assignment> resolved = ResolveAssignments(assignments, save.Catalog());
    const SlotsBefore before(save);
    // The assignments apply in the order given, and a later one wins where they overlap: item 5
    // for slots 1-3 followed by item 7 for slot 2 leaves 5, 7, 5. A part that an assignment does
    // not give keeps what the slot has by then.
    for (const Assignment& a : resolved) {
        for (int slot = 1; slot <= savefile::kSlotCount; ++slot) {
            if (!a.slots.test(static_cast<std::size_t>(slot - 1))) continue;
            // Emptiness is judged by the slots as they were before the command, so a slot that an
            // earlier assignment has just filled still counts as empty here.
            if (a.skipsEmptySlots && before.views[slot - 1].item == 0) continue;
            save.Assign(slot, a.item, a.modifier);
        }
    }
    // The edits above are made in a dry run too, since the report reads the new values from the
    // session; the mode only decides whether the file is written.
    StoreAndReport(save, before, mode, out);
}

void AddItem(session::SaveSession& save, const AssignmentText& addition, int count, SetMode mode,
             std::ostream& out) {
    const catalog::Catalog& c = save.Catalog();
    // The addition must carry an item, as it is read without a check; its slot text plays no part,
    // because the slots are chosen below.
    const std::int32_t item =
        PositionIn(c.items, session::IdentifierIndex(c.items), *addition.item, "item");
    const std::int32_t modifier =
        addition.modifier ? PositionIn(c.modifiers, session::IdentifierIndex(c.modifiers),
                                       *addition.modifier, "modifier")
                          : 0;
    const SlotsBefore before(save);
    // Collected in ascending order, so the lowest empty slots are filled first: with 4, 9 and 12
    // empty and a count of 2, the item goes to 4 and 9.
    std::vector<int> empty;
    for (int slot = 1; slot <= savefile::kSlotCount; ++slot) {
        if (before.views[slot - 1].item == 0) empty.push_back(slot);
    }
    // All or nothing: with too few empty slots this throws before the first Assign. Past this
    // check the resize below can only shorten the list, never add a slot 0.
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
    // The whole text is made before the target is touched, so an export that throws here leaves an
    // existing file as it was.
    const std::string text = session::LoadoutText(session::ExportLoadout(save, unnamed));
    if (!file || *file == kStandardStream) {
        out << text;
        return;
    }
    // The span only looks into the text and owns nothing, so the text must stay alive and
    // unchanged until the write is done.
    const std::span bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    if (platform::IsStreamTarget(*file)) {
        platform::WriteToStream(*file, bytes);
        return;
    }
    platform::ReplaceFileContents(*file, bytes);
}

void ImportSlots(session::SaveSession& save, std::string_view loadoutFile, std::istream& in,
                 const session::SlotSet& slots, SetMode mode, std::ostream& out) {
    // The loadout is read to its end before the snapshot and the import, so one that cannot be
    // read leaves the slots unedited.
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
    // Old modifier definitions are optional, and a null pointer tells Remap that there are none.
    // Otherwise the pointer leads into the caller's `old`, which owns them.
    const session::RemapOutcome outcome = session::Remap(
        save, old.items, old.modifiers ? &*old.modifiers : nullptr, missing, unknown);
    const bool nothing = StoreAs(save, mode, out) == session::Stored::NothingToWrite;
    // The slots left as they are stand among the changed ones, in slot order.
    std::vector<std::pair<int, std::string>> lines;
    // These lines are added even when nothing gets written, so slots left with unknown numbers are
    // still told.
    for (const session::UnknownSlot& k : outcome.kept) {
        lines.emplace_back(k.slot, platform::FormatMessage(
                                       msg::kCliSlotKeptUnknown,
                                       {std::to_string(k.slot), k.what, std::to_string(k.number)}));
    }
    // With nothing to write the changed slots are left out, and the closing message stands for
    // them.
    for (const session::RemappedSlot& r :
         nothing ? std::vector<session::RemappedSlot>{} : outcome.changed) {
        // An emptied slot's item is gone from the module: its number names
        // nothing now, and "0 itm_gone" would read as if item 0 were it.
        if (r.now.item == 0) {
            lines.emplace_back(
                r.slot, platform::FormatMessage(mode == SetMode::DryRun ? msg::kCliSlotWouldEmpty
                                                                        : msg::kCliSlotEmptied,
                                                {std::to_string(r.slot), std::to_string(r.was.item),
                                                 platform::EscapedControls(r.item)}));
            continue;
        }
        lines.emplace_back(
            r.slot,
            platform::FormatMessage(
                mode == SetMode::DryRun ? msg::kCliSlotWouldRemap : msg::kCliSlotRemapped,
                {std::to_string(r.slot), std::to_string(r.was.item), std::to_string(r.now.item),
                 platform::EscapedControls(r.item), std::to_string(r.was.modifier),
                 std::to_string(r.now.modifier), platform::EscapedControls(r.modifier)}));
    }
    // Merges the two groups by slot. Being stable, the sort leaves lines of the same slot as they
    // were added, kept before changed: kept 3 and 8 with changed 1 and 8 print as 1, 3, 8 kept, 8
    // changed.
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

// The error code form of exists does not throw when the path cannot be examined, for example in a
// folder without access; the answer is then false.
bool PathExists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(platform::FsPath(path), ec);
}

std::string BesideSave(std::string_view savePath, const std::string& named) {
    // A name with either separator is taken as a path and returned unchanged, so "./b.sav" is not
    // looked for in the save's folder while "b.sav" is.
    if (named.find_first_of("/\\") != std::string::npos) return named;
    // The save's path is made full first, because a bare file name has an empty parent path and
    // would give no folder to join with.
    return platform::Utf8Of(platform::FsPath(platform::FullPath(savePath)).parent_path() /
                            platform::FsPath(named));
}

void PrintBackups(std::string_view savePath, bool json, std::ostream& out) {
    const std::vector<platform::BackupEntry> backups = platform::BackupEntriesOf(savePath);
    // The JSON array is written piece by piece, with `first` putting the comma only between
    // objects. Without backups it prints "[]", and the text form prints nothing.
    if (json) out << "[";
    bool first = true;
    for (const platform::BackupEntry& b : backups) {
        const std::string name = platform::Utf8Of(platform::FsPath(b.path).filename());
        if (json) {
            out << (first ? "" : ", ") << "{\"file\": " << JsonString(name)
                << ", \"time\": " << JsonString(b.localTime) << ", \"size\": " << b.size
                << ", \"recorded\": " << (b.recorded ? "true" : "false") << "}";
        } else {
            // The text form escapes control characters in the file name, so a name with a line
            // break cannot split its line; the JSON form leaves the quoting to JsonString.
            out << platform::EscapedControls(name) << "  " << b.localTime << "  " << b.size
                << (b.recorded ? "" : msg::kCliNotRecorded) << "\n";
        }
        first = false;
    }
    if (json) out << "]\n";
}

}  // namespace cli
