#include "cli/terminal.h"
#include "platform/windows_api.h"

namespace cli {

std::optional<std::size_t> StandardOutputTerminalWidth() {
    // Only a console has a screen buffer; a pipe or a file has none.
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (GetConsoleScreenBufferInfo(GetStdHandle(STD_OUTPUT_HANDLE), &info) == 0) {
        return std::nullopt;
    }
    const int width = info.srWindow.Right - info.srWindow.Left + 1;
    return width > 0 ? static_cast<std::size_t>(width) : std::size_t{80};
}

}  // namespace cli
