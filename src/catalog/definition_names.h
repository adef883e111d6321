#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/definition_lists.h"

namespace catalog {

// The name that a definition line gives its entry, as the game shows it
// where no name table names it: the word after the identifier, with "_" as
// a space and a leading "{!}" (the mark of a name that is not translated)
// left out. Empty when the line has no such word. `trimmed` is the line
// without its leading blanks.
std::string DefinitionNameOf(std::string_view trimmed);

// The definitions' names of a list's entries, position for position, kept in
// one text so that a list of any length costs two allocations beside it.
class DefinitionNames {
  public:
    void Add(std::string_view trimmed);
    std::size_t Size() const { return ends_.size(); }
    std::string_view operator[](std::size_t position) const;

  private:
    std::string text_;
    std::vector<std::uint32_t> ends_;
};

// Gives every entry that no table named (its text still ends at the space
// after its identifier) the name of its definition, where it has one: a
// table's name wins, and an entry that neither names stays its identifier.
void NameFromDefinitions(EntryList& entries, const DefinitionNames& names);

}  // namespace catalog
