#include "support/demo_game.h"

#include <filesystem>

#include "platform/native_file.h"

namespace testsupport {

std::string CopyDemoGame(const TempDir& dir, std::string_view folder,
                         std::string_view languageCode) {
    // The temporary folder itself by its own name: MinGW's copy into a name
    // that ends with a separator copies nothing.
    const std::string target = folder.empty() ? dir.Path() : dir / folder;
    std::filesystem::copy(platform::FsPath(INVEDITOR_DEMO_GAME), platform::FsPath(target),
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
