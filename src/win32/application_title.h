#pragma once

#include <string>
#include <string_view>

namespace win32 {

// The system's lower case of a UTF-8 text, for the title's rule
// (form/application_title.h).
std::string LowerCase(std::string_view text);

// The title of the running program, which captions every message box. UTF-8.
std::string ApplicationTitle();

}  // namespace win32
