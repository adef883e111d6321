#pragma once

#include <string>

#include "catalog/folder_locations.h"
#include "platform/executable_path.h"

namespace testsupport {

// The command line program as built: the build puts a copy beside the test
// executable, so that it is found the same way on every system, under Wine
// too, where the build's own paths are not the program's.
inline std::string CliProgramPath() {
    return catalog::GameFolderOf(platform::ExecutablePath()) + INVEDITOR_CLI_NAME;
}

}  // namespace testsupport
