#pragma once

#include <cstddef>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace cli {

// Runs the command line: `args` are the arguments after the program's name,
// `executablePath` gives the default game folder; `terminalWidth` is the
// width of the terminal that `out` goes to (none for a pipe or a file), to
// which tables are cut. Returns the exit code: 0 on success, 1 when the
// system reports an error, runs out of memory or cannot write `out`, 2 for a
// usage error.
int RunCli(const std::vector<std::string>& args, const std::string& executablePath,
           std::ostream& out, std::ostream& err,
           std::optional<std::size_t> terminalWidth = std::nullopt);

// The same, with `in` as the standard input that a loadout given as "-" is
// read from (the other form reads an empty one).
int RunCli(const std::vector<std::string>& args, const std::string& executablePath,
           std::istream& in, std::ostream& out, std::ostream& err,
           std::optional<std::size_t> terminalWidth = std::nullopt);

}  // namespace cli
