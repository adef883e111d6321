/*
 * Reads environment and arguments as the plain bytes the system supplies, without conversion.
 */
#include <cstdlib>

#include "platform/environment.h"

namespace platform {

std::optional<std::string> EnvironmentValue(std::string_view name) {
    const char* value = std::getenv(std::string(name).c_str());
    if (value == nullptr || *value == '\0') return std::nullopt;
    return std::string(value);
}

std::vector<std::string> Utf8Arguments(int argc, char** argv) {
    // With argc 0 both ends are argv, giving an empty list.
    return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

}  // namespace platform
