#include "catalog/definition_lists.h"

#include "catalog/definition_names.h"
#include "catalog/trim.h"

namespace catalog {
namespace {

std::string EntryOf(std::string_view trimmed) {
    const std::size_t space = trimmed.find(' ');
    return space == std::string_view::npos ? std::string()
                                           : std::string(trimmed.substr(0, space + 1));
}

}  // namespace

EntryList BuildItemList(platform::LineSource& definitionLines, ItemFactsList* facts,
                        DefinitionNames* names) {
    EntryList items;
    for (std::string_view line; definitionLines.Next(line);) {
        const std::string_view t = TrimLeft(line);
        if (t.size() > 3 && t.substr(0, 3) == "itm") {
            items.push_back(EntryOf(t));
            if (facts) facts->push_back(ReadItemFacts(t));
            if (names) names->Add(t);
        }
    }
    return items;
}

EntryList BuildItemList(const platform::TextList& definitionLines, ItemFactsList* facts,
                        DefinitionNames* names) {
    platform::ListLines lines(definitionLines);
    return BuildItemList(lines, facts, names);
}

EntryList BuildModifierList(platform::LineSource& definitionLines, ModifierFactsList* facts,
                            DefinitionNames* names) {
    EntryList modifiers;
    for (std::string_view line; definitionLines.Next(line);) {
        const std::string_view t = TrimLeft(line);
        if (t.size() > 3) {
            modifiers.push_back(EntryOf(t));
            if (facts) facts->push_back(ReadModifierFacts(t));
            if (names) names->Add(t);
        }
    }
    return modifiers;
}

EntryList BuildModifierList(const platform::TextList& definitionLines, ModifierFactsList* facts,
                            DefinitionNames* names) {
    platform::ListLines lines(definitionLines);
    return BuildModifierList(lines, facts, names);
}

std::string IdentifierOf(const std::string& entry) {
    const std::string_view text = entry;
    return std::string(Trim(text.substr(0, text.find(' '))));
}

std::string NameOf(const std::string& entry) {
    const std::size_t space = entry.find(' ');
    return space == std::string::npos ? std::string() : entry.substr(space + 1);
}

std::string NameOrIdentifierOf(const std::string& entry) {
    std::string name = NameOf(entry);
    return name.empty() ? IdentifierOf(entry) : name;
}

}  // namespace catalog
