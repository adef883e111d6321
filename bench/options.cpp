/*
 * Turns a benchmark program's command line into variables. Options are registered first, each with
 * a callback that writes straight into the caller's variable, so that variable has to live until
 * parsing is done. Parse then walks the arguments once, runs the callbacks as it meets their
 * names, and returns the operands.
 */
#include "bench/options.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace bench {
namespace {

// `used` marks where the number ended: "64M" gives n = 64 and the suffix "M", so 64 * 1048576 =
// 67108864. Text with no leading number throws from std::stoll.
std::int64_t SizeOf(std::string_view text) {
    std::size_t used = 0;
    const long long n = std::stoll(std::string(text), &used);
    std::int64_t unit = 1;
    const std::string_view suffix = text.substr(used);
    if (suffix == "K") unit = 1024;
    if (suffix == "M") unit = std::int64_t{1024} * 1024;
    if (suffix == "G") unit = std::int64_t{1024} * 1024 * 1024;
    // A unit still at 1 means that no suffix matched, so "64k" and "64KB" are both rejected.
    if (!suffix.empty() && unit == 1) throw std::invalid_argument("unknown size suffix");
    return n * unit;
}

}  // namespace

OptionParser& OptionParser::Add(std::string_view name, bool takesValue,
                                std::function<void(std::string_view)> set) {
    options_.push_back({std::string(name), takesValue, std::move(set)});
    return *this;
}

OptionParser& OptionParser::Flag(std::string_view name, bool& set) {
    return Add(name, false, [&set](std::string_view) { set = true; });
}

OptionParser& OptionParser::Text(std::string_view name, std::string& value) {
    return Add(name, true, [&value](std::string_view text) { value = text; });
}

OptionParser& OptionParser::Runs(std::string_view name, int& value) {
    return Add(name, true, [&value](std::string_view text) {
        value = std::max(1, std::atoi(std::string(text).c_str()));
    });
}

OptionParser& OptionParser::Size(std::string_view name, std::int64_t& value) {
    return Add(name, true, [&value](std::string_view text) { value = SizeOf(text); });
}

std::vector<std::string> OptionParser::Parse(int argc, char** argv, std::size_t operands) const {
    std::vector<std::string> rest;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        const auto option = std::find_if(options_.begin(), options_.end(),
                                         [&](const Option& o) { return o.name == argument; });
        if (option == options_.end()) {
            if (argument.starts_with('-')) throw UsageError(usage_);
            rest.emplace_back(argument);
        } else if (!option->takesValue) {
            option->set({});
        } else if (i + 1 < argc) {
            // Steps past the value, so it is not examined as an argument itself and may begin with
            // "-".
            option->set(argv[++i]);
        } else {
            throw UsageError(usage_);
        }
    }
    // The count is known only now, so the options' variables are already set when this throws.
    if (rest.size() != operands) throw UsageError(usage_);
    return rest;
}

std::string DefaultWorkFolder() {
    return (std::filesystem::temp_directory_path() / "inveditor-bench").string();
}

}  // namespace bench
