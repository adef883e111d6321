#include "support/demo_game.h"

#include <filesystem>

#include "platform/native_file.h"

namespace testsupport {

std::string CopyDemoGame(const TempDir& dir, std::string_view folder,
                         std::string_view languageCode) {
    std::filesystem::copy(platform::FsPath(INVEDITOR_DEMO_GAME), platform::FsPath(dir / folder),
                          std::filesystem::copy_options::recursive);
    const std::string within = folder.empty() ? "" : std::string(folder) + "/";
    if (!languageCode.empty()) {
        dir.Write(within + "User/Tessilune/language.txt", std::string(languageCode) + "\r\n");
    }
    return dir / within;
}

std::string DemoSave(const std::string& gameFolder) {
    const char separator = gameFolder.back();
    return gameFolder + "User" + separator + "Saves" + separator + "Demo" + separator + "demo.sav";
}

}  // namespace testsupport
