#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace bench {

// Arguments that a program does not take; its text is the program's usage.
class UsageError : public std::invalid_argument {
  public:
    using std::invalid_argument::invalid_argument;
};

// The options of a benchmark program: each is named with the variable it
// sets, then Parse reads the arguments into them. An option with a value
// takes the next argument ("--runs 5").
class OptionParser {
  public:
    explicit OptionParser(std::string usage) : usage_(std::move(usage)) {}

    OptionParser& Flag(std::string_view name, bool& set);
    OptionParser& Text(std::string_view name, std::string& value);
    // A number of runs; less than 1 (or no number) counts as 1.
    OptionParser& Runs(std::string_view name, int& value);
    // A count or a size, with an optional suffix K, M or G (powers of 1024).
    OptionParser& Size(std::string_view name, std::int64_t& value);

    // Sets what the arguments after the program's name say, and returns the
    // ones that are not options, in their order: `operands` of them, no more
    // and no fewer. Throws UsageError on an unknown option, one without its
    // value, or another number of operands; an invalid value throws
    // std::invalid_argument.
    std::vector<std::string> Parse(int argc, char** argv, std::size_t operands = 0) const;

  private:
    struct Option {
        std::string name;
        bool takesValue;
        std::function<void(std::string_view)> set;
    };

    OptionParser& Add(std::string_view name, bool takesValue,
                      std::function<void(std::string_view)> set);

    std::string usage_;
    std::vector<Option> options_;
};

// Where a benchmark writes its games unless --work names another folder.
std::string DefaultWorkFolder();

}  // namespace bench
