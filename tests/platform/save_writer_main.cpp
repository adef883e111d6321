// A child process for the save fault tests: puts SIZE bytes made from SEED in
// place of PATH through the safe save. It writes "ready" on its standard
// output just before the save begins, so that a test can time a kill from
// there; a failure's message goes to standard error and the exit code is 1.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "pattern_bytes.h"
#include "platform/error.h"
#include "platform/file_replace.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: save_writer PATH SIZE SEED\n");
        return 2;
    }
    const auto bytes = testsupport::PatternBytes(std::strtoull(argv[2], nullptr, 10),
                                                 std::strtoull(argv[3], nullptr, 10));
    const char ready[] = "ready\n";
    if (::write(STDOUT_FILENO, ready, sizeof ready - 1) != sizeof ready - 1) return 3;
    try {
        platform::ReplaceFileContents(argv[1], bytes);
    } catch (const platform::Error& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
