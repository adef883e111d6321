#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "catalog/definition_lists.h"

namespace catalog {

// What the game's files say about a save: its module, the game's language,
// and the two lists with their names joined.
struct Catalog {
    std::string gameFolder;
    std::string moduleName;
    std::string userFolder;
    std::string languageCode;
    EntryList items;
    EntryList modifiers;
    std::optional<std::string> itemTable;  // the name table that was read, if any
    std::optional<std::string> modifierTable;
};

// The whole catalog step for a save, in the load's order: the item
// definitions, the language setting, the item names, the modifier
// definitions, the modifier names. A missing name table leaves the entries as
// bare identifiers. Fails with the messages of the files it reads.
Catalog LoadCatalog(std::string_view gameFolder, std::string_view savePath);

}  // namespace catalog
