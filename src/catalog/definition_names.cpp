/*
 * Names the entries that still lack a name by walking the definitions a second time. Entries and
 * lines are paired by count alone, so the list must come from the same lines in the same order,
 * picked by the same line rule.
 */
#include "catalog/definition_names.h"

#include <algorithm>

#include "catalog/name_tables.h"
#include "catalog/trim.h"

namespace catalog {
namespace {

constexpr std::string_view kUntranslated = "{!}";

// The word after the identifier, as the definition spells it.
std::string_view NameWordOf(std::string_view trimmed) {
    const std::size_t space = trimmed.find(' ');
    if (space == std::string_view::npos) return {};
    const std::string_view rest = TrimLeft(trimmed.substr(space + 1));
    std::size_t end = 0;
    while (end < rest.size() && !IsBlankByte(rest[end])) ++end;
    std::string_view word = rest.substr(0, end);
    // One mark is cut, and only at the front: "itm_a {!}Old_sword 1" gives "Old_sword", and a bare
    // "{!}" gives an empty word.
    if (word.substr(0, kUntranslated.size()) == kUntranslated) {
        word.remove_prefix(kUntranslated.size());
    }
    return word;
}

}  // namespace

std::string DefinitionNameOf(std::string_view trimmed) {
    const std::string_view word = NameWordOf(trimmed);
    std::string name = ShownText(word);
    std::replace(name.begin(), name.end(), '_', ' ');
    return name;
}

bool IsUnnamed(const std::string& entry) {
    // The only space must be the last byte: "itm_a " is unnamed, while "itm_a" and "itm_a b " are
    // not.
    return !entry.empty() && entry.back() == ' ' && entry.find(' ') == entry.size() - 1;
}

bool HasUnnamed(const EntryList& entries) {
    return std::any_of(entries.begin(), entries.end(), IsUnnamed);
}

void NameFromDefinitions(EntryList& entries, platform::LineSource& definitionLines,
                         bool (*isEntryLine)(std::string_view)) {
    std::size_t position = 0;
    for (std::string_view line; position < entries.size() && definitionLines.Next(line);) {
        const std::string_view t = TrimLeft(line);
        if (!isEntryLine(t)) continue;
        // The position moves on for named entries too; otherwise later names would land on the
        // wrong entries.
        std::string& entry = entries[position++];
        if (IsUnnamed(entry)) entry.append(DefinitionNameOf(t));
    }
}

}  // namespace catalog
