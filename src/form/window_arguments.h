#pragma once

#include <optional>
#include <string>
#include <vector>

#include "form/window_usage.h"

namespace form {

// What the window's program was asked on its command line:
// inveditor [--game DIR] [SAVE], inveditor --help, inveditor --version.
struct WindowArguments {
    bool help = false;
    bool version = false;
    std::optional<std::string> gameFolder;  // --game DIR or --game=DIR
    std::optional<std::string> save;        // loads at start
};

// Reads the arguments after the program's name. --help and --version win
// over everything else; after "--" the argument is the save. Anything else
// fails as a usage error (platform::Error::Kind::Usage).
WindowArguments ParseWindowArguments(const std::vector<std::string>& args,
                                     const WindowUsageTexts& texts = LinuxWindowUsage());

// What the program prints instead of opening its window: its help, its
// version line, or a usage error followed by the usage, in `texts`. Nothing when the
// window opens; `code` is then left alone, else it is the exit code.
std::optional<std::string> AnswerWithoutWindow(const std::vector<std::string>& args,
                                               WindowArguments& arguments, int& code,
                                               const WindowUsageTexts& texts = LinuxWindowUsage());

}  // namespace form
