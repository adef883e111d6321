#pragma once

#include "platform/messages.h"

namespace win32 {

// The language the window speaks on this system: INVEDITOR_LANG when the
// player set it, otherwise the system's user interface language.
platform::WindowLanguage SystemWindowLanguage();

}  // namespace win32
