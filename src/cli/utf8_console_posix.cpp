#include "cli/utf8_console.h"

namespace cli {

Utf8Console::Utf8Console() = default;

}  // namespace cli
