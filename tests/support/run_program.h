#pragma once

#include <string>
#include <vector>

namespace testsupport {

struct ProgramResult {
    int code = -1;  // the exit code; -1 when the program did not end normally
    std::string out;
    std::string err;
};

// Runs a program with the arguments as they stand (no shell, no quoting to
// get wrong; UTF-16 on Windows), waits for it, and gives its exit code and
// what it wrote to its standard output and error.
ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& args);

// Whether the tests run under Wine, where starting a program costs some ten
// times what it does on Linux or on Windows itself.
bool UnderWine();

}  // namespace testsupport
