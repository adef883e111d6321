#pragma once

#include "form/window_language.h"

namespace win32 {

// The language the window speaks on this system: INVEDITOR_LANG when the
// player set it, otherwise the system's user interface language.
form::WindowLanguage SystemWindowLanguage();

}  // namespace win32
