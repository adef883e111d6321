#pragma once

#include <string>
#include <string_view>

#include "catalog/definition_lists.h"
#include "platform/text_lists.h"

namespace catalog {

// The name that a definition line gives its entry, as the game shows it
// where no name table names it: the word after the identifier, with "_" as
// a space and a leading "{!}" (the mark of a name that is not translated)
// left out, broken UTF-8 shown as "?" as in a table. Empty when the line has
// no such word. `trimmed` is the line without its leading blanks.
std::string DefinitionNameOf(std::string_view trimmed);

// Whether no table named the entry: its text still ends at the space after
// its identifier.
bool IsUnnamed(const std::string& entry);

// Gives every entry that no table named the name of its definition, where it
// has one, reading the definitions again (`isEntryLine` picks the lines that
// are entries, IsItemLine or IsModifierLine): a table's name wins, and an
// entry that neither names stays its identifier. The load asks HasUnnamed
// first: most modules name every entry in their tables, and then no
// definitions file is read twice and nothing is held for this.
void NameFromDefinitions(EntryList& entries, platform::LineSource& definitionLines,
                         bool (*isEntryLine)(std::string_view));

// Whether any entry is unnamed.
bool HasUnnamed(const EntryList& entries);

}  // namespace catalog
