/*
 * Gathers everything the game's files say about a save into one Catalog, then answers questions on
 * it by position. The game folder, module name and user folder are settled first, because the
 * later paths are built from them. Both lists go the same way: entries come from the definitions,
 * a table in the chosen language adds names, and only if some entry is still unnamed are the
 * definitions read a second time. The lookups that follow change nothing in the catalog and share
 * one bounds check.
 */
#include "catalog/catalog.h"

#include <filesystem>
#include <system_error>

#include "catalog/definition_names.h"
#include "catalog/folder_locations.h"
#include "catalog/name_tables.h"
#include "platform/messages.h"
#include "platform/native_file.h"
#include "platform/text_lists.h"

namespace catalog {
namespace {

// The separator added is the last one the path already uses, so "C:\G" becomes "C:\G\" and a path
// with none, such as "game", becomes "game/". An empty folder stays empty, as a lone separator
// would turn it into the root.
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
    // Static, so that the reference returned for a position outside the list stays valid after the
    // call. The sign is tested before the cast, which would turn -1 into a huge index.
    static const std::optional<Facts> kNone;
    return i >= 0 && static_cast<std::uint64_t>(i) < list.size() ? list[static_cast<std::size_t>(i)]
                                                                 : kNone;
}

// The game's language code, from its setting; a setting that does not exist
// (its folder or the file) is named, and may leave the fallback tables to read.
void ReadLanguageSetting(Catalog& c, MissingLanguageSetting missing) {
    const std::string path = LanguageSettingPath(c.userFolder);
    try {
        c.languageCode = ReadFirstLine(path, kLongestLanguageCode);
    } catch (const platform::Error& e) {
        // symlink_status does not follow links, so a link whose target is gone counts as existing
        // and the read's own error goes on to the caller. The same holds for a setting that is
        // there but cannot be read.
        std::error_code error;
        const auto status = std::filesystem::symlink_status(platform::FsPath(path), error);
        if (status.type() != std::filesystem::file_type::not_found) throw;
        const std::string fullPath = platform::FullPath(path);
        // One fallback table, for items or for modifiers, is enough to go on.
        const bool fallback =
            platform::IsRegularFile(ItemNamesPath(c.gameFolder, c.moduleName, kFallbackLanguage)) ||
            platform::IsRegularFile(
                ModifierNamesPath(c.gameFolder, c.moduleName, kFallbackLanguage));
        if (missing == MissingLanguageSetting::Fail || !fallback) {
            throw platform::NoLanguageSetting(e.Message(), fullPath);
        }
        c.languageCode = kFallbackLanguage;
        c.missingLanguageSetting = fullPath;
    }
}

}  // namespace

Catalog LoadCatalog(std::string_view gameFolder, std::string_view savePath,
                    MissingLanguageSetting missing, const std::optional<std::string>& module) {
    Catalog c;
    c.gameFolder = WithTrailingSeparator(gameFolder);
    c.moduleName = module ? *module : ModuleNameOf(savePath);
    c.userFolder = UserFolderOf(savePath);

    const std::string itemDefinitions = ItemDefinitionsPath(c.gameFolder, c.moduleName);
    {
        platform::TextFileLines lines(itemDefinitions);
        // An item takes a definition line and two more of well over this
        // many bytes: room for the items at once, never beyond the file's size.
        constexpr std::int64_t kBytesPerItem = 128;
        // Only a reservation, so a wrong estimate costs memory or time but no entries: a file of
        // 1,280,000 bytes reserves room for 10,000 items.
        c.items = BuildItemList(lines, &c.itemFacts,
                                static_cast<std::size_t>(lines.SizeWhenOpened() / kBytesPerItem));
    }

    // A save kept outside the game's save folders has no user folder to
    // give the language: the fallback tables serve.
    ReadLanguageSetting(c, module ? MissingLanguageSetting::UseFallbackTables : missing);

    c.itemTablePath =
        ChooseNameTable(c.languageCode, ItemNamesPath(c.gameFolder, c.moduleName, c.languageCode),
                        ItemNamesPath(c.gameFolder, c.moduleName, kFallbackLanguage));
    if (c.itemTablePath) {
        TableFileLines lines(*c.itemTablePath);
        JoinNames(c.items, lines);
    }
    if (HasUnnamed(c.items)) {
        // The first reader has run to the end of the file, so a new one starts again from the top.
        // IsItemLine is the test that BuildItemList chose its lines by, so both passes pick the
        // same ones.
        platform::TextFileLines lines(itemDefinitions);
        NameFromDefinitions(c.items, lines, IsItemLine);
    }

    // Built from the game folder alone: the modifier definitions do not depend on the module,
    // though their name tables do.
    const std::string modifierDefinitions = ModifierDefinitionsPath(c.gameFolder);
    {
        platform::TextFileLines lines(modifierDefinitions);
        c.modifiers = BuildModifierList(lines, &c.modifierFacts);
    }

    c.modifierTablePath = ChooseNameTable(
        c.languageCode, ModifierNamesPath(c.gameFolder, c.moduleName, c.languageCode),
        ModifierNamesPath(c.gameFolder, c.moduleName, kFallbackLanguage));
    if (c.modifierTablePath) {
        TableFileLines lines(*c.modifierTablePath);
        JoinNames(c.modifiers, lines);
    }
    if (HasUnnamed(c.modifiers)) {
        platform::TextFileLines lines(modifierDefinitions);
        NameFromDefinitions(c.modifiers, lines, IsModifierLine);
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
    // A negative modifier is allowed here, before the cast to an unsigned position could make it a
    // huge one.
    return modifier < 0 ||
           ItemGetsModifier(FactsOfItem(catalog, item), static_cast<std::size_t>(modifier));
}

bool HasForeignModifier(const Catalog& catalog, std::int64_t item, std::int64_t modifier) {
    // The range tests come first because ItemGetsModifier does not know the length of the modifier
    // list. With 40 modifiers, 39 is still judged, while 40 and -1 give false.
    return item != 0 && modifier >= 0 &&
           static_cast<std::uint64_t>(modifier) < catalog.modifiers.size() &&
           !ItemGetsModifier(catalog, item, modifier);
}

}  // namespace catalog
