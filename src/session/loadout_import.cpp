#include "session/loadout_import.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "catalog/folder_locations.h"
#include "platform/error.h"
#include "platform/native_file.h"
#include "platform/text_lists.h"
#include "session/identifier_index.h"

namespace session {
namespace {

// A module's name as a loadout gives it is outside input: only a plain
// folder name leads to a module of this game.
bool IsPlainFolderName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        return c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 32;
    });
}

// The item list of the module that a loadout's records number by: the save's
// own when it is that module, else that module's of this game, if it has
// one; none when neither is there.
std::optional<catalog::EntryList> ListOfLoadoutsModule(const catalog::Catalog& c,
                                                       const std::string& module) {
    if (module == c.moduleName) return c.items;
    if (!IsPlainFolderName(module)) return std::nullopt;
    const std::string path = catalog::ItemDefinitionsPath(c.gameFolder, module);
    if (!platform::IsRegularFile(path)) return std::nullopt;
    try {
        platform::TextFileLines lines(path);
        return catalog::BuildItemList(lines);
    } catch (const platform::Error&) {
        return std::nullopt;  // the bytes are a bonus; the identifiers still import
    }
}

// Whether a loadout slot's record is that of the item it names: its number
// names that identifier in the module the loadout came from. A record that
// a hand edit left beside another item is not.
bool RecordIsOfItem(const LoadoutSlot& held, const std::optional<catalog::EntryList>& list) {
    if (!held.record || !held.item || !list) return false;
    const std::int32_t n = savefile::DecodeRecord(*held.record).item;
    return n > 0 && static_cast<std::size_t>(n) < list->size() &&
           catalog::IdentifierOf((*list)[static_cast<std::size_t>(n)]) == *held.item;
}

}  // namespace

void ImportLoadout(SaveSession& save, const Loadout& loadout, const SlotSet& slots) {
    const catalog::Catalog& c = save.Catalog();
    const IdentifierIndex items(c.items);
    const IdentifierIndex modifiers(c.modifiers);
    IdentifierPlacer placer;
    const bool anyRecord = std::any_of(loadout.slots.begin(), loadout.slots.end(),
                                       [](const auto& s) { return s && s->record; });
    const std::optional<catalog::EntryList> recordsList =
        anyRecord ? ListOfLoadoutsModule(c, loadout.module) : std::nullopt;
    std::vector<std::pair<int, savefile::SlotNumbers>> numbers;
    std::vector<std::pair<int, savefile::SlotRecord>> records;
    for (int slot = 1; slot <= savefile::kSlotCount; ++slot) {
        const auto& held = loadout.slots[slot - 1];
        if (!held || !slots.test(static_cast<std::size_t>(slot - 1))) continue;
        savefile::SlotNumbers n;
        if (held->item) {
            const auto item = placer.Place(slot, items, "item", *held->item);
            const auto modifier = held->modifier
                                      ? placer.Place(slot, modifiers, "modifier", *held->modifier)
                                      : std::optional<std::int32_t>(0);
            n = {item.value_or(0), modifier.value_or(0)};
        }
        const savefile::SlotRecord fresh = savefile::EncodeRecord(slot, n);
        if (n.item != 0 && RecordIsOfItem(*held, recordsList)) {
            savefile::SlotRecord record = fresh;
            std::copy(held->record->begin() + 4, held->record->begin() + 7, record.begin() + 4);
            records.emplace_back(slot, record);
        } else {
            numbers.emplace_back(slot, n);
        }
    }
    placer.RefuseNoted(c.moduleName);
    for (const auto& [slot, n] : numbers) save.SetNumbers(slot, n);
    for (const auto& [slot, record] : records) save.SetRecord(slot, record);
}

}  // namespace session
