#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace editor {

// Qt's lower case of a UTF-8 text, for the title's rule (form/application_title.h).
std::string LowerCase(std::string_view text);

// The title of the running program, which captions every message box.
QString ApplicationTitle();

}  // namespace editor
