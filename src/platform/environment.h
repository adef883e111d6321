#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The value of an environment variable in UTF-8; nothing when it is not set
// or set to the empty text, which a shell's `NAME= program` means as unset.
// On Windows it is read as UTF-16, so that a Chinese folder arrives whole.
std::optional<std::string> EnvironmentValue(std::string_view name);

// The arguments after the program's name, in UTF-8. On Windows they are taken
// from the system as UTF-16: the narrow ones are in the ANSI code page and
// lose every character outside it, so a Chinese save path would not arrive.
std::vector<std::string> Utf8Arguments(int argc, char** argv);

}  // namespace platform
