/*
 * Renumbers a session's slots by way of identifiers: an old number is read in the old list, and
 * the identifier found there is looked up in the session's current catalog. The loaders build the
 * old lists from text files. Remap works in three passes: it looks up all slots while one placer
 * gathers the refusals, then checks the new numbers, and only then sets them in the session.
 */
#include "session/remap.h"

#include <optional>

#include "platform/messages.h"
#include "platform/text_lists.h"
#include "session/identifier_index.h"

namespace session {
namespace {

// The identifier at a position of an old list; none beyond it.
std::optional<std::string> IdentifierAt(const catalog::EntryList& list, std::int32_t n) {
    if (n < 0 || static_cast<std::size_t>(n) >= list.size()) return std::nullopt;
    return catalog::IdentifierOf(list[static_cast<std::size_t>(n)]);
}

}  // namespace

catalog::EntryList LoadItemDefinitions(std::string_view path) {
    platform::TextList lines;
    platform::LoadTextList(path, lines);
    return catalog::BuildItemList(lines);
}

catalog::EntryList LoadModifierDefinitions(std::string_view path) {
    platform::TextList lines;
    platform::LoadTextList(path, lines);
    return catalog::BuildModifierList(lines);
}

std::vector<RemappedSlot> Remap(SaveSession& save, const catalog::EntryList& oldItems,
                                const catalog::EntryList* oldModifiers,
                                MissingIdentifiers missing) {
    const catalog::Catalog& c = save.Catalog();
    const IdentifierIndex items(c.items);
    const IdentifierIndex modifiers(c.modifiers);
    const bool noteMissing = missing == MissingIdentifiers::Refuse;
    IdentifierPlacer placer;
    std::vector<RemappedSlot> changed;
    for (int slot = 1; slot <= savefile::kSlotCount; ++slot) {
        const SlotView v = save.Slot(slot);
        if (v.item == 0) continue;
        // `now` starts equal to `was`, so a number that gets no new position stays as it is.
        RemappedSlot r{slot, {v.item, v.modifier}, {v.item, v.modifier}, {}, {}};
        const auto item = IdentifierAt(oldItems, v.item);
        if (!item) throw platform::SlotCannotBeNamed(slot, "item", v.item);
        r.item = *item;
        const auto newItem = placer.Place(slot, items, "item", *item, noteMissing);
        // Failing to be placed is not enough to count as gone; the current list must hold no
        // position at all for the identifier.
        bool gone = !newItem && items.PositionsOf(*item).empty();
        if (newItem) r.now.item = *newItem;
        if (oldModifiers) {
            const auto modifier = IdentifierAt(*oldModifiers, v.modifier);
            if (!modifier) throw platform::SlotCannotBeNamed(slot, "modifier", v.modifier);
            r.modifier = *modifier;
            const auto newModifier =
                placer.Place(slot, modifiers, "modifier", *modifier, noteMissing);
            gone = gone || (!newModifier && modifiers.PositionsOf(*modifier).empty());
            if (newModifier) r.now.modifier = *newModifier;
        } else if (v.modifierEntry) {
            r.modifier = catalog::IdentifierOf(*v.modifierEntry);
        }
        // One missing identifier empties both numbers: a slot with 12 and 3 whose modifier is gone
        // becomes 0 and 0, even if its item was found.
        if (gone) r.now = {0, 0};
        if (r.now != r.was) changed.push_back(std::move(r));
    }
    placer.RefuseNoted(c.moduleName);
    // SetNumbers makes the same checks, but a throw there would come after earlier slots had
    // already changed.
    for (const RemappedSlot& r : changed) {
        savefile::CheckItemNumber(r.slot, r.now.item);
        savefile::CheckModifierNumber(r.slot, r.now.modifier);
    }
    for (const RemappedSlot& r : changed) save.SetNumbers(r.slot, r.now);
    return changed;
}

}  // namespace session
