/*
 * Turns a loadout's identifiers back into numbers and sets them in a save. The first loop looks up
 * and checks the chosen slots and gathers the results aside; the save changes in the last loop,
 * once RefuseNoted has let them through.
 */
#include "session/loadout_import.h"

#include <utility>
#include <vector>

#include "session/identifier_index.h"

namespace session {

void ImportLoadout(SaveSession& save, const Loadout& loadout, const SlotSet& slots) {
    const catalog::Catalog& c = save.Catalog();
    const IdentifierIndex items(c.items);
    const IdentifierIndex modifiers(c.modifiers);
    IdentifierPlacer placer;
    std::vector<std::pair<int, savefile::SlotNumbers>> numbers;
    for (int slot = 1; slot <= savefile::kSlotCount; ++slot) {
        const auto& held = loadout.slots[slot - 1];
        if (!held || !slots.test(static_cast<std::size_t>(slot - 1))) continue;
        savefile::SlotNumbers n;
        if (held->item) {
            const auto item = placer.Place(slot, items, "item", *held->item);
            const auto modifier = held->modifier
                                      ? placer.Place(slot, modifiers, "modifier", *held->modifier)
                                      : std::optional<std::int32_t>(0);
            // An identifier that was not placed counts as 0 just to get past the checks below;
            // RefuseNoted throws before that 0 can reach the save.
            n = {item.value_or(0), modifier.value_or(0)};
        }
        savefile::CheckItemNumber(slot, n.item);
        savefile::CheckModifierNumber(slot, n.modifier);
        numbers.emplace_back(slot, n);
    }
    placer.RefuseNoted(c.moduleName);
    for (const auto& [slot, n] : numbers) save.SetNumbers(slot, n);
}

}  // namespace session
