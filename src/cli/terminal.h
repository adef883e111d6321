#pragma once

#include <cstddef>
#include <optional>

namespace cli {

// The width in columns of the terminal that the standard output shows on;
// none when it goes to a pipe, a file or anything else that is no terminal.
// A terminal that tells no width counts as $COLUMNS, else as 80 columns.
std::optional<std::size_t> StandardOutputTerminalWidth();

}  // namespace cli
