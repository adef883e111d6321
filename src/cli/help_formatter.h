#pragma once

#include <CLI/CLI.hpp>
#include <map>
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
    std::string make_option_desc(const CLI::Option* option) const override;

    // This command's help words the program's `option` so.
    void Reword(const std::string& option, std::string help);

  private:
    std::map<std::string, std::string> rewordings_;  // by the option's name
};

}  // namespace cli
