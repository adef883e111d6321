/*
 * Puts an item's name, or a mark where no item is meant, into the name part of a modifier's entry:
 * both entry functions go through FilledEntry, which hands the text behind the first space to
 * FillModifierName.
 */
#include "catalog/modifier_names.h"

#include "catalog/definition_lists.h"

namespace catalog {
namespace {

// The entry with its name, after the first space, filled; the identifier
// before it is never a template.
std::string FilledEntry(const std::string& entry, std::string_view itemName) {
    const std::size_t space = entry.find(' ');
    if (space == std::string::npos) return entry;
    return entry.substr(0, space + 1) +
           FillModifierName(std::string_view(entry).substr(space + 1), itemName);
}

}  // namespace

std::string FillModifierName(std::string_view text, std::string_view itemName) {
    std::string out;
    std::size_t from = 0;
    for (std::size_t at = text.find(kItemInModifierName); at != std::string_view::npos;
         at = text.find(kItemInModifierName, from)) {
        out.append(text.substr(from, at - from)).append(itemName);
        // The search goes on in the template, not in the output, so an item name that itself holds
        // "%s" is put in once and not filled again.
        from = at + kItemInModifierName.size();
    }
    return out.append(text.substr(from));
}

std::string ModifierEntryForItem(const std::string& modifierEntry, const std::string* itemEntry) {
    return FilledEntry(modifierEntry,
                       itemEntry ? NameOrIdentifierOf(*itemEntry) : kNoItemInModifierName);
}

std::string ModifierEntryInList(const std::string& modifierEntry) {
    return FilledEntry(modifierEntry, kNoItemInModifierName);
}

}  // namespace catalog
