/*
 * Hands the arguments, as UTF-8 strings, to RunCli with the standard streams and returns its code;
 * the console object lives until main ends.
 */
#include <iostream>
#include <string>
#include <vector>

#include "cli/run.h"
#include "cli/utf8_console.h"
#include "platform/environment.h"
#include "platform/executable_path.h"

int main(int argc, char** argv) {
    const cli::Utf8Console console;
    const std::vector<std::string> args = platform::Utf8Arguments(argc, argv);
    std::ios::sync_with_stdio(false);
    const int code = cli::RunCli(args, platform::ExecutablePath(), std::cout, std::cerr);
    std::cout.flush();
    return code;
}
