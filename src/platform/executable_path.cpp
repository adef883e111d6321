/*
 * Asks the system where the running program lies, on Windows through a buffer that grows,
 * elsewhere through the /proc/self/exe link, and converts the answer to UTF-8.
 */
#include "platform/executable_path.h"

#include <filesystem>
#include <system_error>

#include "platform/native_file.h"

#ifdef _WIN32
#include "platform/windows_api.h"
#endif

namespace platform {

std::string ExecutablePath() {
#ifdef _WIN32
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n =
            GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (n == 0) return std::string();
        if (n < buffer.size()) {
            buffer.resize(n);
            return Utf8Of(std::filesystem::path(buffer));
        }
        // The path was cut off, so ask again with more room: 260 characters, then 520, then 1040.
        buffer.resize(buffer.size() * 2);
    }
#else
    std::error_code ec;
    const auto path = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : Utf8Of(path);
#endif
}

}  // namespace platform
