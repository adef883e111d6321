#pragma once

#include <string_view>

// The window's program on its command line: its usage, its version line and
// its usage errors. They are English, like the command line's.
namespace form::msg {

// A usage error is printed as kWindowUsageErrorLine, then a blank line and
// kWindowUsage.
inline constexpr std::string_view kWindowUsageErrorLine = "inveditor: %s";
inline constexpr std::string_view kWindowVersionLine = "inveditor %s";
inline constexpr std::string_view kWindowUnexpectedArgument = "unexpected argument '%s'";
inline constexpr std::string_view kWindowGameNeedsFolder = "--game needs a folder";
inline constexpr std::string_view kWindowUsage =
    "Usage:\n"
    "  inveditor [--game DIR] [SAVE]\n"
    "  inveditor --help | --version\n"
    "\n"
    "Opens the editor's window, and loads SAVE in it when one is given.\n"
    "\n"
    "DIR is the game folder, the one that holds Modules and Data. Without --game it\n"
    "is $INVEDITOR_GAME, else the folder of this program when it holds Modules, else\n"
    "(on Linux) the folder chosen in the window the last time. When none gives one,\n"
    "the window asks for it.\n";

}  // namespace form::msg
