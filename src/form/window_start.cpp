/*
 * Settles the game's folder as the window program starts, from the command line, the program's
 * path and the remembered folder.
 */
#include "form/window_start.h"

#include <utility>

#include "catalog/game_folder.h"
#include "platform/executable_path.h"

namespace form {

WindowStart::WindowStart(WindowArguments arguments, std::optional<std::string> rememberedFile)
    : arguments_(std::move(arguments)) {
    // Must come before the search below, which asks remembered_ for its folder.
    if (rememberedFile) remembered_.emplace(std::move(*rememberedFile));
    gameFolder_ =
        catalog::FindGameFolder(
            catalog::GameFolderWaysOf(arguments_.gameFolder, platform::ExecutablePath(),
                                      remembered_ ? remembered_->GameFolder() : std::nullopt),
            catalog::HoldsModules)
            .folder;
}

}  // namespace form
