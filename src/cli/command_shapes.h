#pragma once

#include <CLI/CLI.hpp>
#include <map>
#include <string>
#include <vector>

#include "cli/arguments.h"

namespace cli {

// The words that the values of some options take (--type's), by option.
using OptionChoices = std::map<const CLI::Option*, std::vector<std::string>>;

// A command of the parser as completion sees it (the program itself, without
// a name, when `program`): its options with what their values stand for,
// told by the value's name in the usage (DIR, FILE, ITEM...), and its
// arguments, told by their names.
CommandShape ShapeOf(const CLI::App& app, bool program, const OptionChoices& choices);

}  // namespace cli
