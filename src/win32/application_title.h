#pragma once

#include <string>
#include <string_view>

namespace win32 {

// The application's title, which captions every message box: the executable's
// file name up to its first ".", the first character as it stands and the
// rest in lower case ("C:\Games\InvEditor.exe" gives "Inveditor"). UTF-8.
std::string ApplicationTitle(std::wstring_view executablePath);

// The title of the running program.
std::string ApplicationTitle();

}  // namespace win32
