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

template <typename Facts>
const std::optional<Facts>& At(const std::vector<std::optional<Facts>>& list, std::int64_t i) {
    static const std::optional<Facts> kNone;
    return i >= 0 && static_cast<std::uint64_t>(i) < list.size() ? list[static_cast<std::size_t>(i)]
                                                                 : kNone;
}

}  // namespace

Catalog LoadCatalog(std::string_view gameFolder, std::string_view savePath) {
    Catalog c;
    c.gameFolder = WithTrailingSeparator(gameFolder);
    c.moduleName = ModuleNameOf(savePath);
    c.userFolder = UserFolderOf(savePath);

    {
        platform::TextFileLines lines(ItemDefinitionsPath(c.gameFolder, c.moduleName));
        c.items = BuildItemList(lines, &c.itemFacts);
    }

    c.languageCode = ReadFirstLine(LanguageSettingPath(c.userFolder), kLongestLanguageCode);

    c.itemTablePath =
        ChooseNameTable(c.languageCode, ItemNamesPath(c.gameFolder, c.moduleName, c.languageCode),
                        ItemNamesPath(c.gameFolder, c.moduleName, kFallbackLanguage));
    if (c.itemTablePath) {
        TableFileLines lines(*c.itemTablePath);
        JoinNames(c.items, lines);
    }

    {
        platform::TextFileLines lines(ModifierDefinitionsPath(c.gameFolder));
        c.modifiers = BuildModifierList(lines, &c.modifierFacts);
    }

    c.modifierTablePath = ChooseNameTable(
        c.languageCode, ModifierNamesPath(c.gameFolder, c.moduleName, c.languageCode),
        ModifierNamesPath(c.gameFolder, c.moduleName, kFallbackLanguage));
    if (c.modifierTablePath) {
        TableFileLines lines(*c.modifierTablePath);
        JoinNames(c.modifiers, lines);
    }
    return c;
}

const std::optional<ItemFacts>& FactsOfItem(const Catalog& catalog, std::int64_t item) {
    return At(catalog.itemFacts, item);
}

const std::optional<ModifierFacts>& FactsOfModifier(const Catalog& catalog, std::int64_t modifier) {
    return At(catalog.modifierFacts, modifier);
}

bool ItemGetsModifier(const Catalog& catalog, std::int64_t item, std::int64_t modifier) {
    return modifier < 0 ||
           ItemGetsModifier(FactsOfItem(catalog, item), static_cast<std::size_t>(modifier));
}

bool HasForeignModifier(const Catalog& catalog, std::int64_t item, std::int64_t modifier) {
    return item != 0 && modifier >= 0 &&
           static_cast<std::uint64_t>(modifier) < catalog.modifiers.size() &&
           !ItemGetsModifier(catalog, item, modifier);
}

}  // namespace catalog
