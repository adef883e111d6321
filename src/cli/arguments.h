#pragma once

#include <optional>
#include <string>
#include <vector>

namespace cli {

enum class Verb { Show, Items, Modifiers, Set, Help, Version };

// What the user asked for on the command line.
struct Invocation {
    Verb verb = Verb::Help;
    std::optional<std::string> gameFolder;  // --game DIR
    std::string savePath;
    bool json = false;
    std::vector<std::string> assignments;  // SLOT=ITEM[:MODIFIER], for set
};

// A command line that does not fit the interface; its text says what is wrong.
struct UsageError {
    std::string message;
};

// Reads the arguments after the program's name.
Invocation ParseArguments(const std::vector<std::string>& args);

extern const char* const kUsage;

}  // namespace cli
