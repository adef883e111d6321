#pragma once

#include <string>
#include <vector>

#include "platform/text_lists.h"

namespace catalog {

// An ordered list of entries; the position of an entry, counting from 0, is
// the number that a slot stores. An entry is an identifier followed by one
// space and, once names are joined, the name.
using EntryList = std::vector<std::string>;

// Items: lines whose trimmed text is longer than 3 bytes and begins with "itm"
// (case-sensitive), in file order. The lines are taken one at a time, so that
// a definitions file is read as it is walked, never held whole.
EntryList BuildItemList(platform::LineSource& definitionLines);
EntryList BuildItemList(const platform::TextList& definitionLines);

// Modifiers: lines whose trimmed text is longer than 3 bytes, in file order.
EntryList BuildModifierList(platform::LineSource& definitionLines);
EntryList BuildModifierList(const platform::TextList& definitionLines);

// The identifier of an entry: its text up to the first space, trimmed.
std::string IdentifierOf(const std::string& entry);

}  // namespace catalog
