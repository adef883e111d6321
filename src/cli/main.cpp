#include <iostream>
#include <string>
#include <vector>

#include "cli/run.h"
#include "platform/executable_path.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    std::ios::sync_with_stdio(false);
    const int code = cli::RunCli(args, platform::ExecutablePath(), std::cout, std::cerr);
    std::cout.flush();
    return code;
}
