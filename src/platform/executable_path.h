#pragma once

#include <string>

namespace platform {

// The full path of the running executable, in UTF-8; empty when the system
// does not tell.
std::string ExecutablePath();

}  // namespace platform
