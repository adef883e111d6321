#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "catalog/definition_lists.h"

namespace catalog {

// What the game's files say about a save: its module, the game's language,
// the two lists with their names joined, and the facts of their entries.
struct Catalog {
    std::string gameFolder;
    std::string moduleName;
    std::string userFolder;
    std::string languageCode;
    EntryList items;
    EntryList modifiers;
    ItemFactsList itemFacts;  // beside `items`, position for position
    ModifierFactsList modifierFacts;
    std::optional<std::string> itemTablePath;  // the name table that was read, if any
    std::optional<std::string> modifierTablePath;
    // The language setting's full path when it did not exist and the
    // fallback tables were read in its place (MissingLanguageSetting).
    std::optional<std::string> missingLanguageSetting;
};

// What a load does when the game's language setting does not exist (the
// game writes it once a language is chosen): fail, naming the file, or go on
// with the fallback ("cns") tables where the module has one.
enum class MissingLanguageSetting { Fail, UseFallbackTables };

// The whole catalog step for a save, in the load's order: the item
// definitions, the language setting, the item names, the modifier
// definitions, the modifier names. An entry that no table names bears the
// name its definition gives, or none. Fails with the messages of the files it reads; a missing
// language setting fails with NoLanguageSetting unless `missing` says to go on.
//
// `module`, when given, names the module in place of the save's folder, for
// a save kept outside the game's save folders; such a save has no user
// folder to give the language, so a missing setting goes on with the
// fallback tables.
Catalog LoadCatalog(std::string_view gameFolder, std::string_view savePath,
                    MissingLanguageSetting missing = MissingLanguageSetting::Fail,
                    const std::optional<std::string>& module = std::nullopt);

// The facts of the item at a position; none beyond the list or without facts.
const std::optional<ItemFacts>& FactsOfItem(const Catalog& catalog, std::int64_t item);
const std::optional<ModifierFacts>& FactsOfModifier(const Catalog& catalog, std::int64_t modifier);

// Whether the game gives the item at a position the modifier at a position.
// An item beyond its list, or without facts, allows every modifier.
bool ItemGetsModifier(const Catalog& catalog, std::int64_t item, std::int64_t modifier);

// Whether a slot holding these numbers has a modifier that its item does not
// get. An empty slot (item 0) is not judged by its modifier, and a modifier
// beyond its list is no modifier the item could get or not.
bool HasForeignModifier(const Catalog& catalog, std::int64_t item, std::int64_t modifier);

}  // namespace catalog
