#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "savefile/slot_records.h"

namespace session {

// What a slot holds, by identifier. No item is the empty slot; no modifier
// stands only beside no item.
struct LoadoutSlot {
    std::optional<std::string> item;
    std::optional<std::string> modifier;
    friend bool operator==(const LoadoutSlot&, const LoadoutSlot&) = default;
};

// An inventory that travels between saves and modules: the slots by
// identifier, never by position. A slot without an entry is one the file does
// not give, which an import leaves as it is.
struct Loadout {
    std::string module;
    std::array<std::optional<LoadoutSlot>, savefile::kSlotCount> slots;  // slot 1 first
};

// The loadout as its file holds it: UTF-8 JSON, the slots it gives in order.
std::string LoadoutText(const Loadout& loadout);

// Reads a loadout file's text; `source` names the file in a refusal. Refuses
// anything that is not JSON of this format and version, a slot outside 1 to
// 96 or given twice, and any field of another type. Object members the
// format does not know are passed over, as the game's files are.
Loadout ReadLoadout(std::string_view text, std::string_view source);

// Reads the loadout file at the path; fails as the file read or ReadLoadout.
Loadout LoadLoadoutFile(std::string_view path);

}  // namespace session
