#pragma once

#include <string>

#include "cli/texts.h"

namespace cli {

// An entry as the command line shows it; one that a number beyond its list
// does not name is shown as msg::kCliNotInList.
inline std::string Shown(const std::string* entry) {
    return entry ? *entry : std::string(msg::kCliNotInList);
}

}  // namespace cli
