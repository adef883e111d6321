#pragma once

#include <string>
#include <string_view>

#include "support/temp_dir.h"

namespace testsupport {

// A copy of the bundled demo game in `folder` of the temporary folder, so
// that nothing touches the one in the repository; with a language code, the
// copy's language setting names it. Returns the copy's game folder, ending
// with the separator.
std::string CopyDemoGame(const TempDir& dir, std::string_view folder = "game",
                         std::string_view languageCode = {});

// The demo save in a copy's game folder.
std::string DemoSave(const std::string& gameFolder);

}  // namespace testsupport
