/*
 * Finds the running program by reading where the /proc/self/exe link points.
 */
#include <filesystem>
#include <system_error>

#include "platform/executable_path.h"
#include "platform/native_file.h"

namespace platform {

std::string ExecutablePath() {
    std::error_code ec;
    // With `ec`, a failed read is reported here, not thrown.
    const auto path = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : Utf8Of(path);
}

}  // namespace platform
