#pragma once

#include <string>
#include <vector>

namespace testsupport {

// One command line on a fresh copy of the demo game (see DemoProgram), and
// what it must give.
struct Form {
    std::vector<std::string> args;
    int code;
    std::string out;  // "file:NAME": the file in demo_outputs/
    std::string err;  // the error's message alone, without the program's name
};

// The text that a form's `out` stands for.
std::string Text(const std::string& out);

// What the program prints for an error: "inveditor-cli: error: " and the
// message; for a usage error (code 2) then where to find the help of the
// command that `args` names (the first of them that is a command).
std::string ErrorText(const std::vector<std::string>& args, int code, const std::string& message);

// Runs each form on its own copy and checks its code and both outputs; a
// form that fails leaves the save's bytes as they were.
void ExpectForms(const std::vector<Form>& forms);

}  // namespace testsupport
