#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Another program run as a player runs it, measured from the outside: its
// time from start to end, the bytes it read through the system's read calls,
// and, when asked, its private (anonymous) and file-backed resident memory at
// their highest, sampled while it runs. Linux only (/proc).
namespace bench {

struct ChildFigures {
    double ms = 0;
    int exitCode = -1;
    std::int64_t bytesRead = 0;        // rchar: every read(), pread(); not mapped pages
    std::int64_t peakPrivateKiB = -1;  // RssAnon at its highest, when sampled
    std::int64_t peakFileKiB = -1;     // RssFile at its highest, when sampled
    std::int64_t peakResidentKiB = 0;  // the whole resident set at its highest
};

// Runs `argv` (argv[0] looked up in PATH), standard output to `output` and
// standard error to `errors`. Fails (std::runtime_error, with what the
// program wrote to `errors`) when it cannot start or ends with a code not in
// `allowedCodes`.
ChildFigures RunChild(const std::vector<std::string>& argv, bool sampleMemory,
                      const std::string& output, const std::string& errors,
                      const std::vector<int>& allowedCodes = {0});

}  // namespace bench
