/*
 * Chooses the game folder from up to four candidates and records each attempt, including those
 * passed over. GameFolderWaysOf gathers the candidates and FindGameFolder stops at the first one
 * taken. The folder check is passed in as a function, a role HoldsModules fits.
 */
#include "catalog/game_folder.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "catalog/folder_locations.h"
#include "platform/environment.h"
#include "platform/name_case.h"
#include "platform/native_file.h"

namespace catalog {

GameFolderSearch FindGameFolder(const GameFolderWays& ways,
                                const std::function<bool(std::string_view)>& holdsModules) {
    GameFolderSearch search;
    auto tryWay = [&](GameFolderWay way, const std::optional<std::string>& folder,
                      bool mustHoldModules) {
        // The order of the tests matters: the folder is dereferenced only once it is known to be
        // present, and the check runs only where it is required.
        GameFolderTry t{way, folder, folder && (!mustHoldModules || holdsModules(*folder))};
        search.tried.push_back(t);
        if (t.taken) search.folder = folder;
        return t.taken;
    };
    // An empty program folder becomes no folder at all, since HoldsModules would look for an empty
    // one's "Modules" relative to the current directory.
    const std::optional<std::string> program =
        ways.programFolder.empty() ? std::nullopt : std::optional(ways.programFolder);
    if (tryWay(GameFolderWay::Option, ways.option, false)) return search;
    if (tryWay(GameFolderWay::Variable, ways.variable, false)) return search;
    if (tryWay(GameFolderWay::ProgramFolder, program, true)) return search;
    tryWay(GameFolderWay::Remembered, ways.remembered, true);
    return search;
}

bool HoldsModules(std::string_view folder) {
    std::error_code error;
    // An empty folder gets no "/", which would turn the relative path into one at the root.
    const std::string inside = folder.empty() || folder.back() == '/' || folder.back() == '\\'
                                   ? std::string(folder)
                                   : std::string(folder) + "/";
    return std::filesystem::is_directory(
        platform::FsPath(inside + platform::NameIgnoringCase(inside, "Modules")), error);
}

GameFolderWays GameFolderWaysOf(std::optional<std::string> option, std::string_view executablePath,
                                std::optional<std::string> remembered) {
    return {std::move(option), platform::EnvironmentValue(kGameFolderVariable),
            GameFolderOf(executablePath), std::move(remembered)};
}

}  // namespace catalog
