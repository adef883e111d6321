/*
 * Turns definition lines into entries, each an identifier with one space after it, to which a name
 * can later be appended. An entry's position is its number, so the line tests decide the
 * numbering, and facts are gathered from the same lines to stay in step. The last three functions
 * take an entry apart again at its first space.
 */
#include "catalog/definition_lists.h"

#include <iterator>
#include <optional>
#include <utility>

#include "catalog/item_facts_reader.h"
#include "catalog/trim.h"

namespace catalog {
namespace {

// "itm_a x 1" gives "itm_a ". A line without a space gives an empty entry, which is still added so
// that later positions do not shift.
std::string EntryOf(std::string_view trimmed) {
    const std::size_t space = trimmed.find(' ');
    return space == std::string_view::npos ? std::string()
                                           : std::string(trimmed.substr(0, space + 1));
}

}  // namespace

bool IsItemLine(std::string_view trimmed) {
    // "itm" alone is too short; at least one more character must follow.
    return trimmed.size() > 3 && trimmed.substr(0, 3) == "itm";
}

bool IsModifierLine(std::string_view trimmed) { return trimmed.size() > 3; }

EntryList BuildItemList(platform::LineSource& definitionLines, ItemFactsList* facts,
                        std::size_t expectedItems) {
    EntryList items;
    items.reserve(expectedItems);
    std::optional<ItemFactsReader> reader;
    // Without a facts list no reader is made, and the lines are only turned into entries.
    if (facts) reader.emplace(expectedItems);
    for (std::string_view line; definitionLines.Next(line);) {
        const std::string_view t = TrimLeft(line);
        if (IsItemLine(t)) {
            items.push_back(EntryOf(t));
            if (reader) reader->Add(t);
        }
    }
    if (reader) {
        // Facts are taken from the reader only once every line has been added. A list that already
        // holds facts is extended, not replaced.
        ItemFactsList read = reader->Finish();
        if (facts->empty()) {
            *facts = std::move(read);
        } else {
            facts->insert(facts->end(), std::make_move_iterator(read.begin()),
                          std::make_move_iterator(read.end()));
        }
    }
    return items;
}

EntryList BuildItemList(const platform::TextList& definitionLines, ItemFactsList* facts) {
    platform::ListLines lines(definitionLines);
    return BuildItemList(lines, facts);
}

EntryList BuildModifierList(platform::LineSource& definitionLines, ModifierFactsList* facts) {
    EntryList modifiers;
    for (std::string_view line; definitionLines.Next(line);) {
        const std::string_view t = TrimLeft(line);
        if (IsModifierLine(t)) {
            modifiers.push_back(EntryOf(t));
            if (facts) facts->push_back(ReadModifierFacts(t));
        }
    }
    return modifiers;
}

EntryList BuildModifierList(const platform::TextList& definitionLines, ModifierFactsList* facts) {
    platform::ListLines lines(definitionLines);
    return BuildModifierList(lines, facts);
}

std::string IdentifierOf(const std::string& entry) {
    const std::string_view text = entry;
    // With no space, find gives npos and substr keeps the whole entry.
    return std::string(Trim(text.substr(0, text.find(' '))));
}

std::string NameOf(const std::string& entry) {
    const std::size_t space = entry.find(' ');
    // Only the first space divides, so "itm_a Long Sword" gives "Long Sword".
    return space == std::string::npos ? std::string() : entry.substr(space + 1);
}

std::string NameOrIdentifierOf(const std::string& entry) {
    std::string name = NameOf(entry);
    // An entry still without a name, such as "itm_a ", gives "itm_a".
    return name.empty() ? IdentifierOf(entry) : name;
}

}  // namespace catalog
