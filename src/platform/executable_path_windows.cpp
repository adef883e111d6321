/*
 * Asks Windows for the program's path, doubling the buffer until the whole path fits.
 */
#include <filesystem>

#include "platform/executable_path.h"
#include "platform/native_file.h"
#include "platform/windows_api.h"

namespace platform {

std::string ExecutablePath() {
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n =
            GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (n == 0) return std::string();
        // On success `n` leaves out the terminating null; a path cut off gives `n` equal to the
        // size.
        if (n < buffer.size()) {
            buffer.resize(n);
            return Utf8Of(std::filesystem::path(buffer));
        }
        buffer.resize(buffer.size() * 2);
    }
}

}  // namespace platform
