#pragma once

#include <string>

#include "cli/texts.h"
#include "platform/echoed_text.h"

namespace cli {

// An entry of the game's files as the command line prints it: with its
// control characters escaped; one that a number beyond its list does not
// name is shown as msg::kCliNotInList.
inline std::string Shown(const std::string* entry) {
    return entry ? platform::EscapedControls(*entry) : std::string(msg::kCliNotInList);
}

}  // namespace cli
