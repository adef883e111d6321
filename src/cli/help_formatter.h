#pragma once

#include <CLI/CLI.hpp>
#include <string>

namespace cli {

// Lays out the help that the parser's commands describe: the program's help
// is every command's usage line and the notes; a command's help is its usage
// line, what it does and its options. Usage lines are built from each
// command's arguments and options, so that a new option shows in them.
class HelpFormatter : public CLI::Formatter {
  public:
    HelpFormatter();

    std::string make_help(const CLI::App* app, std::string name,
                          CLI::AppFormatMode mode) const override;
    std::string make_option_name(const CLI::Option* option, bool positional) const override;
};

}  // namespace cli
