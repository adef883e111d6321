#pragma once

// The application's title, which captions every message box, by one rule for
// both windows.

#include <functional>
#include <string>
#include <string_view>

namespace form {

// The system's lower case of a UTF-8 text, as the window's toolkit has it.
using LowerCase = std::function<std::string(std::string_view text)>;

// The executable's file name up to its first ".", the first character as it
// stands and the rest in `lowerCase` ("C:\Games\InvEditor.exe" gives
// "Inveditor"). UTF-8; either slash ends a folder.
std::string ApplicationTitle(std::string_view executablePath, const LowerCase& lowerCase);

}  // namespace form
