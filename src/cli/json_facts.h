#pragma once

#include <string>
#include <string_view>

#include "catalog/catalog.h"
#include "cli/json_text.h"
#include "session/save_session.h"

// The JSON fields that the lists and the slots carry beside their numbers
// and entries: identifiers, names and the game's facts.
namespace cli {

// The identifier and the name of an entry; null for none (and the name for
// an entry without one).
Json JsonId(const std::string* entry);
Json JsonName(const std::string* entry);

// The word of the item's type, one of msg::kTypeWords.
std::string_view TypeWord(const catalog::ItemFacts& facts);

// Adds the members of `fields` to `object`, after those it has.
void Append(Json& object, const Json& fields);

// The fields of an item entry after its number and entry.
Json JsonItemFacts(const catalog::Catalog& c, std::size_t i);

// The fields of a modifier entry after its number and entry.
Json JsonModifierFacts(const catalog::Catalog& c, std::size_t i);

// The fields of a slot after its numbers and entries.
Json JsonSlotFacts(const catalog::Catalog& c, const session::SlotView& v);

}  // namespace cli
