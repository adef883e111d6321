#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/error.h"

namespace fuzzsupport {

// Ends the run so that libFuzzer keeps the input that broke a property.
[[noreturn]] void Fail(const char* condition, std::string_view detail, const char* file, int line);

// The path of a file of this process's own, named `name` for the reader of a
// finding. It lives in memory (a memfd reached through /proc/self/fd), so
// that the targets which read through a path stay fast.
std::string ScratchPath(std::string_view name);

// Makes the bytes the whole content of a file from ScratchPath.
void WriteFile(const std::string& path, std::span<const std::uint8_t> bytes);

inline std::string_view AsText(std::span<const std::uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// The message of the platform::Error that `action` throws; "" when it throws
// none. Any other exception escapes and ends the run.
template <typename Action>
std::string ErrorOf(Action&& action) {
    try {
        action();
    } catch (const platform::Error& e) {
        return e.Message().empty() ? std::string("(empty message)") : e.Message();
    }
    return std::string();
}

}  // namespace fuzzsupport

#define FUZZ_CHECK(condition, detail)                                      \
    do {                                                                   \
        if (!(condition)) {                                                \
            ::fuzzsupport::Fail(#condition, (detail), __FILE__, __LINE__); \
        }                                                                  \
    } while (false)
