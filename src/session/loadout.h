#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "savefile/slot_records.h"

namespace session {

// What a slot holds, by identifier. No item is the empty slot; no modifier
// stands only beside no item. The record is the slot's 8 bytes as the save
// it came from held them, for what the game keeps beside the item (a
// stack's count in bytes 4 to 6); its numbers are that save's module's.
struct LoadoutSlot {
    std::optional<std::string> item;
    std::optional<std::string> modifier;
    std::optional<savefile::SlotRecord> record = std::nullopt;
    friend bool operator==(const LoadoutSlot&, const LoadoutSlot&) = default;
};

// An inventory that travels between saves and modules: the slots by
// identifier, never by position. A slot without an entry is one the file does
// not give, which an import leaves as it is.
struct Loadout {
    std::string module;
    std::array<std::optional<LoadoutSlot>, savefile::kSlotCount> slots;  // slot 1 first
};

// The loadout as its file holds it: UTF-8 JSON, the slots it gives in order,
// each with its record as 16 hex digits when it has one.
std::string LoadoutText(const Loadout& loadout);

// Reads a loadout file's text; `source` names the file in a refusal. Refuses
// anything that is not JSON of this format and of version 1 (identifiers
// only) or 2 (with records), a slot outside 1 to 96 or given twice, and any
// field of another type. Object members the
// format does not know are passed over, as the game's files are.
Loadout ReadLoadout(std::string_view text, std::string_view source);

// Reads the loadout file at the path; fails as the file read or ReadLoadout.
Loadout LoadLoadoutFile(std::string_view path);

}  // namespace session
