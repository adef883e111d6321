#pragma once

#include <string_view>

#include "form/window_language.h"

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

namespace form {

// The usage, the usage errors and the line that leads them, as one system's
// program shows them.
struct WindowUsageTexts {
    std::string_view errorLine;  // "%s", the error
    std::string_view unexpectedArgument;
    std::string_view gameNeedsFolder;
    std::string_view usage;
};

// The program on Linux prints to its terminal, in English as the command line
// does. On Windows it answers in a message box, in the window's language and
// with the rules of that system, its paragraphs broken by the box itself.
const WindowUsageTexts& LinuxWindowUsage();
const WindowUsageTexts& WindowsWindowUsage(WindowLanguage language);

}  // namespace form
