#include "catalog/catalog.h"

#include "catalog/folder_locations.h"
#include "catalog/name_tables.h"
#include "platform/text_lists.h"

namespace catalog {
namespace {

std::string WithTrailingSeparator(std::string_view folder) {
    std::string out(folder);
    if (!out.empty() && out.back() != '/' && out.back() != '\\') {
        const std::size_t at = out.find_last_of("\\/");
        out.push_back(at == std::string::npos ? '/' : out[at]);
    }
    return out;
}

}  // namespace

Catalog LoadCatalog(std::string_view gameFolder, std::string_view savePath) {
    Catalog c;
    c.gameFolder = WithTrailingSeparator(gameFolder);
    c.moduleName = ModuleNameOf(savePath);
    c.userFolder = UserFolderOf(savePath);

    {
        platform::TextFileLines lines(ItemDefinitionsPath(c.gameFolder, c.moduleName));
        c.items = BuildItemList(lines);
    }

    c.languageCode = ReadFirstLine(LanguageSettingPath(c.userFolder), kLongestLanguageCode);

    c.itemTable =
        ChooseNameTable(c.languageCode, ItemNamesPath(c.gameFolder, c.moduleName, c.languageCode),
                        ItemNamesPath(c.gameFolder, c.moduleName, kFallbackLanguage));
    if (c.itemTable) {
        TableFileLines lines(*c.itemTable);
        JoinNames(c.items, lines);
    }

    {
        platform::TextFileLines lines(ModifierDefinitionsPath(c.gameFolder));
        c.modifiers = BuildModifierList(lines);
    }

    c.modifierTable = ChooseNameTable(
        c.languageCode, ModifierNamesPath(c.gameFolder, c.moduleName, c.languageCode),
        ModifierNamesPath(c.gameFolder, c.moduleName, kFallbackLanguage));
    if (c.modifierTable) {
        TableFileLines lines(*c.modifierTable);
        JoinNames(c.modifiers, lines);
    }
    return c;
}

}  // namespace catalog
