/*
 * Asks the terminal itself for its width first, and the environment only when that call fails or
 * reports zero columns.
 */
#include <sys/ioctl.h>
#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <string_view>

#include "cli/terminal.h"

namespace cli {

std::optional<std::size_t> StandardOutputTerminalWidth() {
    if (::isatty(STDOUT_FILENO) == 0) return std::nullopt;
    winsize size{};
    if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
    if (const char* columns = std::getenv("COLUMNS")) {
        const std::string_view text(columns);
        std::size_t width = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), width);
        // The whole value must be a number above zero: 120 is taken, but 120x or 0 falls through
        // to the default.
        if (error == std::errc() && end == text.data() + text.size() && width > 0) return width;
    }
    return 80;
}

}  // namespace cli
