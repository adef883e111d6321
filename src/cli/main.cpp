#include <iostream>
#include <string>
#include <vector>

#ifndef _WIN32
#include <csignal>
#endif

#include "cli/run.h"
#include "cli/terminal.h"
#include "cli/utf8_console.h"
#include "platform/environment.h"
#include "platform/executable_path.h"

int main(int argc, char** argv) {
#ifndef _WIN32
    // A write beyond a file size limit then fails with a message naming the
    // file, as on a full disk, instead of ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    const cli::Utf8Console console;
    const std::vector<std::string> args = platform::Utf8Arguments(argc, argv);
    std::ios::sync_with_stdio(false);
    const int code = cli::RunCli(args, platform::ExecutablePath(), std::cin, std::cout, std::cerr,
                                 cli::StandardOutputTerminalWidth());
    std::cout.flush();
    return code;
}
