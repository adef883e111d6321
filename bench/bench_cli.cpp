// Measures how soon the command line program answers its shells'
// completion with the identifiers of a 10,000-item module, beside the floor
// of starting the same program to print its version, in alternation, and
// prints the table with its target.
//   inveditor_bench_cli --program INVEDITOR_CLI [--work FOLDER] [--quick]

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/harness.h"
#include "bench/options.h"
#include "bench/synthetic_game.h"

extern char** environ;

namespace {

// Runs the program to its end, its output thrown away.
void RunProgram(const std::string& program, const std::vector<std::string>& args) {
    // The file actions are carried out in the child only: its standard output goes to /dev/null,
    // while its standard error stays that of this program, so that its messages are still seen.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    // posix_spawn wants pointers to writable characters, so argv points into copies of the
    // strings. Neither copy nor name may change or go out of scope before the call returns.
    std::vector<std::string> copy = args;
    std::vector<char*> argv;
    std::string name = program;
    argv.push_back(name.data());
    for (std::string& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    // Freed before the result is looked at, so that the throw below leaves nothing behind.
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns the error number itself. When it is not zero there is no child to wait
    // for.
    if (spawned != 0) throw std::runtime_error("cannot start " + program);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child ended by a signal has no exit code, so WIFEXITED is asked first. Either kind of
    // failure throws, which ends the whole measurement without a table.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error(program + " failed");
    }
}

int Run(int argc, char** argv) {
    std::string program;
    std::string work = bench::DefaultWorkFolder();
    bool quick = false;
    bench::OptionParser(
        "usage: inveditor_bench_cli --program INVEDITOR_CLI [--work FOLDER] [--quick]")
        .Text("--program", program)
        .Text("--work", work)
        .Flag("--quick", quick)
        .Parse(argc, argv);
    // An empty value counts as a missing one, so --program with an empty string is refused too.
    if (program.empty()) throw bench::UsageError("--program INVEDITOR_CLI is needed");
    const int runs = quick ? 5 : 21;

    bench::GameShape shape;
    shape.items = 10000;
    shape.saveBytes = std::int64_t{1} << 20;
    const std::string folder = work + "/game-cli-n10000";
    std::filesystem::create_directories(folder);
    std::cerr << "bench: writing the synthetic game under " << folder << "\n";
    const bench::GamePaths game = bench::WriteSyntheticGame(folder, shape);

    // What a shell asks at "set SAVE 1=itm_<Tab>": every item of the module.
    const std::vector<std::string> complete = {"complete", "--",          "--game", game.gameFolder,
                                               "set",      game.savePath, "1=itm_"};
    std::cerr << "bench: completion\n";
    bench::Samples answer;
    bench::Samples start;
    // Times of the completion go to answer and those of the version print to start. Both pay for
    // starting a process, so the floor shows how much of the answer is the start alone.
    bench::MeasurePair(
        runs, [&] { RunProgram(program, complete); }, answer,
        [&] { RunProgram(program, {"--version"}); }, start);

    // The verdict is only printed: a missed target still ends with exit code 0.
    const bool met = answer.Median() <= 100;
    std::cout << "Completion of the command line (N = 10,000 items, a program started per "
                 "answer; median of "
              << runs << " runs, in alternation with the floor)\n\n"
              << "| figure | median | spread | floor: the program printing its version | "
                 "target | |\n"
              << "|---|---:|---:|---:|---|---|\n"
              << "| identifiers after SLOT= | " << bench::FormatMs(answer.Median()) << " | "
              << bench::FormatSpread(answer) << " | " << bench::FormatMs(start.Median())
              << " | ≤ 100 ms | " << (met ? "met" : "MISSED") << " |\n\n";
    return 0;
}

}  // namespace

// Exit codes: 2 with the bare message for a wrong command line, 1 with the program's name in front
// for other failures. The usage handler has to stand first, or the general one could take its
// errors.
int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const bench::UsageError& e) {
        std::cerr << e.what() << "\n";
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "inveditor_bench_cli: " << e.what() << "\n";
        return 1;
    }
}
