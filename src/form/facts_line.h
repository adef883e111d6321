#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "catalog/catalog.h"
#include "form/window_texts.h"

namespace form {

// The name of a list's entry as the window shows it: its name, or its
// identifier when it has none.
std::string EntryName(const std::string& entry);

// Item 0 is what an empty slot holds, whatever the module calls it.
inline constexpr std::int64_t kEmptySlotItem = 0;

// The line that tells what an item is with a modifier, both positions in the
// catalog's lists: the full name as the game shows it, then, when the item
// has facts, its type, its price with the modifier's factor, its weight and
// the figures that matter for its type (a figure of 0 is left out), and last
// a note when the game does not give the item the modifier. Empty for an item
// beyond its list; a modifier beyond its list, or none, counts as no modifier.
std::string FactsLine(const catalog::Catalog& catalog, std::int64_t item,
                      std::optional<std::int64_t> modifier, const WindowTexts& texts);

}  // namespace form
