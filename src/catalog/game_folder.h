#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace catalog {

// The environment variable that names the game folder.
inline constexpr std::string_view kGameFolderVariable = "INVEDITOR_GAME";

// The ways to the game folder, in the order they are tried.
enum class GameFolderWay { Option, Variable, ProgramFolder, Remembered };

// What each way gives; nothing where it gives nothing.
struct GameFolderWays {
    std::optional<std::string> option;      // --game DIR
    std::optional<std::string> variable;    // INVEDITOR_GAME
    std::string programFolder;              // the folder of the running program
    std::optional<std::string> remembered;  // the folder the window remembered (Linux)
};

// One way as it was tried: its folder, if it gave one, and whether that was taken.
struct GameFolderTry {
    GameFolderWay way;
    std::optional<std::string> folder;
    bool taken = false;
};

struct GameFolderSearch {
    std::optional<std::string> folder;  // the game folder; nothing when no way gave one
    std::vector<GameFolderTry> tried;   // every way up to the one taken, in order
};

// The game folder by the first way that gives one. A folder that the user
// names (--game, INVEDITOR_GAME) is taken as it is, so that a wrong one is
// reported with the file it lacks rather than passed over for another game;
// the program's own folder and the remembered one are taken only when
// `holdsModules` says that they hold the game's Modules folder.
GameFolderSearch FindGameFolder(const GameFolderWays& ways,
                                const std::function<bool(std::string_view)>& holdsModules);

// True when the folder holds a folder named "Modules".
bool HoldsModules(std::string_view folder);

// The ways as this run of the program has them: `option` from its command
// line, the variable from its environment, its own folder from its path.
GameFolderWays GameFolderWaysOf(std::optional<std::string> option, std::string_view executablePath,
                                std::optional<std::string> remembered);

}  // namespace catalog
