#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The columns of the command line's tables, measured in the columns that a
// terminal gives a text (platform::DisplayWidth: two for a Chinese
// character).
namespace cli {

// How wide the lines of a table may be: the terminal's width, or none when
// the output goes to a pipe or a file, where names stay whole.
using LineWidth = std::optional<std::size_t>;

std::string PadRight(std::string_view text, std::size_t width);
std::string PadLeft(std::string_view text, std::size_t width);

// The text whole when it fits `width` columns, else its first characters and
// "…" in them.
std::string CutToWidth(std::string_view text, std::size_t width);

// The widths that columns which want `wanted` get of `room` columns: each as
// wide as it wants while all fit; else the narrow ones whole and the rest
// cut to an equal share of what is left (never below one column).
std::vector<std::size_t> ShareWidths(const std::vector<std::size_t>& wanted, std::size_t room);

// The widest of the texts.
std::size_t WidestOf(const std::vector<std::string>& texts);

}  // namespace cli
