/*
 * Runs a program with its output going to two files and measures it from its parent. RunChild
 * starts the clock, spawns the child, then polls or blocks in HasEnded, which notices the end but
 * leaves the child unreaped. The order after that matters: the clock stops first, /proc is read
 * while the ended process still has its entry, and wait4 comes last because it removes that entry.
 */
#include "bench/child_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace bench {
namespace {

// The value of a "Name:  123 kB" line of a /proc file, or -1.
std::int64_t ProcValue(const std::string& file, const std::string& name) {
    // A file that cannot be opened yields no lines, so it gives -1 just as a missing name does.
    // stoll skips the blanks before the number and stops at the unit: "RssAnon:   512 kB" gives
    // 512.
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind(name, 0) == 0) return std::stoll(line.substr(name.size()));
    }
    return -1;
}

bool HasEnded(pid_t pid, bool wait) {
    // With WNOHANG and a child still running, waitid also returns 0, so the zeroed si_pid is what
    // tells "running" from "ended".
    siginfo_t info{};
    const int flags = WEXITED | WNOWAIT | (wait ? 0 : WNOHANG);
    if (::waitid(P_PID, static_cast<id_t>(pid), &info, flags) != 0) {
        throw std::runtime_error("waitid failed");
    }
    return info.si_pid == pid;
}

std::string TextOf(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

ChildFigures RunChild(const std::vector<std::string>& argv, bool sampleMemory,
                      const std::string& output, const std::string& errors,
                      const std::vector<int>& allowedCodes) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<std::string> copy = argv;
    std::vector<char*> args;
    args.reserve(copy.size() + 1);
    // The spawn call wants writable char pointers; these point into copy, which must stay
    // unchanged until the call returns.
    for (std::string& a : copy) args.push_back(a.data());
    args.push_back(nullptr);

    ChildFigures figures;
    pid_t pid = 0;
    const auto start = std::chrono::steady_clock::now();
    const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) throw std::runtime_error("cannot start " + argv[0]);
    const std::string proc = "/proc/" + std::to_string(pid);
    if (sampleMemory) {
        // A peak that falls between two samples goes unseen. A read that finds no such line gives
        // -1, which cannot lower the maximum.
        while (!HasEnded(pid, false)) {
            figures.peakPrivateKiB =
                std::max(figures.peakPrivateKiB, ProcValue(proc + "/status", "RssAnon:"));
            figures.peakFileKiB =
                std::max(figures.peakFileKiB, ProcValue(proc + "/status", "RssFile:"));
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    } else {
        HasEnded(pid, true);
    }
    figures.ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    // The ended program's counters stay readable until it is waited for.
    figures.bytesRead = ProcValue(proc + "/io", "rchar:");
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    figures.peakResidentKiB = usage.ru_maxrss;
    // A child killed by a signal has no exit code and counts as -1, which throws below unless
    // allowedCodes holds -1.
    figures.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (std::find(allowedCodes.begin(), allowedCodes.end(), figures.exitCode) ==
        allowedCodes.end()) {
        throw std::runtime_error(argv[0] + " " + (argv.size() > 1 ? argv[1] : "") + " ended with " +
                                 std::to_string(figures.exitCode) + ": " + TextOf(errors));
    }
    return figures;
}

}  // namespace bench
