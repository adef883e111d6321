#pragma once

#include <optional>
#include <string>
#include <vector>

namespace cli {

enum class Verb { Show, Items, Modifiers, Set, Help, Version };

// One SLOT=ITEM[:MODIFIER] of the set command, as written.
struct AssignmentText {
    std::string slot;
    std::string item;
    std::optional<std::string> modifier;  // none: the slot keeps its modifier
};

// What the user asked for on the command line.
struct Invocation {
    Verb verb = Verb::Help;
    std::optional<std::string> gameFolder;  // --game DIR
    std::string savePath;
    bool json = false;
    std::vector<AssignmentText> assignments;  // for set
};

// A command line that does not fit the interface; its text says what is wrong.
struct UsageError {
    std::string message;
};

// Reads the arguments after the program's name. An assignment without "=" or
// with an empty part is a usage error, found before any file is read.
Invocation ParseArguments(const std::vector<std::string>& args);

extern const char* const kUsage;

}  // namespace cli
