/*
 * Carries a save's slot numbers from old definition lists to the lists of its current catalog.
 * Each number is looked up as an identifier in the old list, and that identifier is then placed in
 * the current one. Remap first goes through all slots, gathering new numbers and faults without
 * touching the save; it then throws for numbers beyond the old lists, next for identifiers that
 * could not be placed, and last for numbers that do not fit a record. Only after that does it
 * write the changed slots.
 */
#include "session/remap.h"

#include <algorithm>
#include <optional>

#include "catalog/entry_facts.h"
#include "catalog/trim.h"
#include "platform/messages.h"
#include "platform/text_lists.h"
#include "session/identifier_index.h"

namespace session {
namespace {

// The first line of the file that holds more than blanks, without a BOM.
std::string_view FirstLine(const platform::TextList& lines) {
    for (const std::string& line : lines) {
        std::string_view t = line;
        // Removed before trimming, so that a line holding just the mark counts as blank. The
        // returned view points into the list's own text, so the list must outlive it.
        if (t.starts_with("\xEF\xBB\xBF")) t.remove_prefix(3);
        t = catalog::Trim(t);
        if (!t.empty()) return t;
    }
    return {};
}

bool IsItemsHeader(std::string_view line) {
    constexpr std::string_view kHead = "itemsfile version ";
    if (!line.starts_with(kHead)) return false;
    const std::string_view number = catalog::Trim(line.substr(kHead.size()));
    // "itemsfile version 12" passes; "itemsfile version 12b" and a header with no number do not.
    return !number.empty() && number.find_first_not_of("0123456789") == std::string_view::npos;
}

// An old list with where each of its identifiers stands.
struct OldList {
    // A reference, so the list given to the constructor must outlive this object.
    const catalog::EntryList& entries;
    IdentifierIndex index;
    const char* what;

    OldList(const catalog::EntryList& list, const char* name)
        : entries(list), index(list), what(name) {}

    bool Holds(std::int32_t n) const {
        // The sign is tested first, since a negative number cast to an unsigned type would become
        // a huge one.
        return n >= 0 && static_cast<std::size_t>(n) < entries.size();
    }

    // The identifier at the position, which of its copies that is and how
    // many the list holds.
    std::string IdentifierAt(std::int32_t n, std::size_t& copy, std::size_t& copies) const {
        // Needs a number that Holds accepts; there is no range check here.
        std::string id = catalog::IdentifierOf(entries[static_cast<std::size_t>(n)]);
        const std::vector<std::size_t>& at = index.PositionsOf(id);
        copies = at.size();
        // The index was built from this same list, so the search finds the number. For an
        // identifier at 4 and 9, number 9 gives copy 1 of 2.
        copy = static_cast<std::size_t>(
            std::find(at.begin(), at.end(), static_cast<std::size_t>(n)) - at.begin());
        return id;
    }
};

// Places one number of a slot from its old list into the current one.
// Returns the new number, or none when the identifier is missing (or noted).
std::optional<std::int32_t> Carry(IdentifierPlacer& placer, int slot, const OldList& old,
                                  const IdentifierIndex& current, std::int32_t number,
                                  bool noteMissing, std::string& identifier, bool& gone) {
    std::size_t copy = 0;
    std::size_t copies = 0;
    identifier = old.IdentifierAt(number, copy, copies);
    const auto placed =
        placer.PlaceCopy(slot, current, old.what, identifier, copy, copies, noteMissing);
    // Set only when the current list lacks the identifier altogether. An ambiguous one also gives
    // no number, but it has been noted and will stop the remap. The flag is never cleared here, so
    // one call's result survives the next call for the same slot.
    if (!placed && current.PositionsOf(identifier).empty()) gone = true;
    return placed;
}

}  // namespace

catalog::EntryList LoadItemDefinitions(std::string_view path) {
    platform::TextList lines;
    platform::LoadTextList(path, lines);
    // A file with nothing but blanks gives an empty first line and is refused here too.
    if (!IsItemsHeader(FirstLine(lines))) throw platform::NotDefinitions(path, "item");
    return catalog::BuildItemList(lines);
}

catalog::EntryList LoadModifierDefinitions(std::string_view path) {
    platform::TextList lines;
    platform::LoadTextList(path, lines);
    // The first filled line must itself read as a modifier; no header is looked for.
    if (!catalog::ReadModifierFacts(FirstLine(lines))) {
        throw platform::NotDefinitions(path, "modifier");
    }
    return catalog::BuildModifierList(lines);
}

RemapOutcome Remap(SaveSession& save, const catalog::EntryList& oldItems,
                   const catalog::EntryList* oldModifiers, MissingIdentifiers missing,
                   UnknownNumbers unknown) {
    const catalog::Catalog& c = save.Catalog();
    const IdentifierIndex items(c.items);
    const IdentifierIndex modifiers(c.modifiers);
    const OldList oldItemList(oldItems, "item");
    const std::optional<OldList> oldModifierList =
        oldModifiers ? std::optional<OldList>(std::in_place, *oldModifiers, "modifier")
                     : std::nullopt;
    // When missing identifiers are not refused, they go unnoted and their slots are emptied below.
    const bool noteMissing = missing == MissingIdentifiers::Refuse;
    IdentifierPlacer placer;
    RemapOutcome outcome;
    std::string beyond;  // the slots whose numbers lie beyond their old lists
    auto noteBeyond = [&](int slot, const OldList& list, std::int32_t number) {
        // A kept slot is reported in the outcome and skipped whole: a modifier beyond its list
        // also leaves the item's number as it was.
        if (unknown == UnknownNumbers::Keep) {
            outcome.kept.push_back({slot, list.what, number});
            return;
        }
        beyond.append(beyond.empty() ? "" : ", ")
            .append(
                platform::FormatMessage(platform::msg::kNumberBeyondOldList,
                                        {std::to_string(slot), list.what, std::to_string(number),
                                         std::to_string(list.entries.size())}));
    };
    for (int slot = 1; slot <= savefile::kSlotCount; ++slot) {
        const SlotView v = save.Slot(slot);
        if (v.item == 0) continue;
        if (!oldItemList.Holds(v.item)) {
            noteBeyond(slot, oldItemList, v.item);
            continue;
        }
        if (oldModifierList && !oldModifierList->Holds(v.modifier)) {
            noteBeyond(slot, *oldModifierList, v.modifier);
            continue;
        }
        // Starts with the new numbers equal to the old ones, so a number that is not carried stays
        // unchanged.
        RemappedSlot r{slot, {v.item, v.modifier}, {v.item, v.modifier}, {}, {}};
        bool gone = false;
        if (const auto item =
                Carry(placer, slot, oldItemList, items, v.item, noteMissing, r.item, gone)) {
            r.now.item = *item;
        }
        if (oldModifierList) {
            if (const auto modifier = Carry(placer, slot, *oldModifierList, modifiers, v.modifier,
                                            noteMissing, r.modifier, gone)) {
                r.now.modifier = *modifier;
            }
        } else if (v.modifierEntry) {
            r.modifier = catalog::IdentifierOf(*v.modifierEntry);
        }
        // One missing identifier, the item's or the modifier's, empties the whole slot, even if
        // the other was placed.
        if (gone) r.now = {0, 0};
        if (r.now != r.was) outcome.changed.push_back(std::move(r));
    }
    // Faults are thrown only after the loop, so that one message lists every slot concerned.
    if (!beyond.empty()) throw platform::NumbersBeyondOldLists(beyond);
    placer.RefuseNoted(c.moduleName);
    // A separate pass before the writing one: a number too large for its bytes, such as item
    // 65280, throws while no slot has been changed yet.
    for (const RemappedSlot& r : outcome.changed) {
        savefile::CheckItemNumber(r.slot, r.now.item);
        savefile::CheckModifierNumber(r.slot, r.now.modifier);
    }
    for (const RemappedSlot& r : outcome.changed) {
        if (r.now.item == 0) {
            save.SetNumbers(r.slot, r.now);
            continue;
        }
        // The item keeps its identifier: only its number and the modifier's
        // change, and the rest of the record is the item's.
        savefile::SlotRecord record = save.Record(r.slot);
        // Bytes 0 to 3 and byte 7 come from the new encoding, and bytes 4 to 6 stay. Item 300 with
        // modifier 14 puts 44 and 1 in bytes 0 and 1, and 14 in byte 7.
        const savefile::SlotRecord numbers = savefile::EncodeRecord(r.slot, r.now);
        std::copy(numbers.begin(), numbers.begin() + 4, record.begin());
        record[7] = numbers[7];
        save.SetRecord(r.slot, record);
    }
    return outcome;
}

}  // namespace session
