#pragma once

#include <string>
#include <string_view>

namespace platform {

// A text from outside (an identifier, a file name) as it may be printed to a
// terminal or a message box: control characters (C0, DEL and C1) and bytes
// that are not well-formed UTF-8 become "\xNN" for each of their bytes, so
// that no file can move the cursor, recolour or retitle the terminal, or
// break a line of the output. Everything else stays as it is.
std::string EscapedControls(std::string_view text);

}  // namespace platform
