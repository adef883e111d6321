#pragma once

#include <optional>
#include <string>
#include <vector>

#include "catalog/entry_facts.h"
#include "platform/text_lists.h"

namespace catalog {

// An ordered list of entries; the position of an entry, counting from 0, is
// the number that a slot stores. An entry is an identifier followed by one
// space and, once names are joined, the name.
using EntryList = std::vector<std::string>;

// The facts of each entry, by its position; none for an entry whose line does
// not have the definition's form.
using ItemFactsList = std::vector<std::optional<ItemFacts>>;
using ModifierFactsList = std::vector<std::optional<ModifierFacts>>;

// Items: lines whose trimmed text is longer than 3 bytes and begins with "itm"
// (case-sensitive), in file order. The lines are taken one at a time, so that
// a definitions file is read as it is walked, never held whole; with `facts`,
// each entry's facts are read from its line in the same pass.
// `expectedItems` is room made for that many entries (and facts) at once,
// where the caller can tell from the file's size; more still fit.
EntryList BuildItemList(platform::LineSource& definitionLines, ItemFactsList* facts = nullptr,
                        std::size_t expectedItems = 0);
EntryList BuildItemList(const platform::TextList& definitionLines, ItemFactsList* facts = nullptr);

// Modifiers: lines whose trimmed text is longer than 3 bytes, in file order;
// with `facts`, as for items.
EntryList BuildModifierList(platform::LineSource& definitionLines,
                            ModifierFactsList* facts = nullptr);
EntryList BuildModifierList(const platform::TextList& definitionLines,
                            ModifierFactsList* facts = nullptr);

// Whether a definition line, without its leading blanks, is an entry of the
// item list, or of the modifier list: the rules of the two builds above.
bool IsItemLine(std::string_view trimmed);
bool IsModifierLine(std::string_view trimmed);

// The identifier of an entry: its text up to the first space, trimmed.
std::string IdentifierOf(const std::string& entry);

// The name of an entry: its text after the first space; empty when it has none.
std::string NameOf(const std::string& entry);

// The name of an entry, or its identifier when it has none.
std::string NameOrIdentifierOf(const std::string& entry);

}  // namespace catalog
