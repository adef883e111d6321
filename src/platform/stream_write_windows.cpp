/*
 * Tells whether an output path names a Windows device or another target that is neither file nor
 * folder, and writes bytes straight into such a target. Names are judged first by their spelling,
 * and the file system is asked only when that does not settle it. The writer opens what exists,
 * creating nothing, and sends the bytes in pieces.
 */
#include <algorithm>
#include <cwctype>
#include <filesystem>

#include "platform/messages.h"
#include "platform/native_file.h"
#include "platform/stream_write.h"
#include "platform/windows_api.h"

namespace platform {
namespace {

// The system's names for its devices, in any folder and with any extension.
bool IsDeviceName(const std::filesystem::path& path) {
    // The stem drops folder and extension: for C:\x\nul.txt it is "nul", which matches as NUL once
    // in capitals.
    std::wstring stem = path.stem().native();
    std::transform(stem.begin(), stem.end(), stem.begin(),
                   [](wchar_t c) { return static_cast<wchar_t>(std::towupper(c)); });
    return stem == L"NUL" || stem == L"CON" || stem == L"CONOUT$" || stem == L"PRN" ||
           stem == L"AUX";
}

}  // namespace

bool IsStreamTarget(std::string_view utf8) {
    if (utf8.empty()) return false;
    const std::wstring wide = Wide(utf8);
    if (wide.starts_with(L"\\\\.\\") || IsDeviceName(FsPath(utf8))) return true;
    std::error_code ec;
    const auto status = std::filesystem::status(FsPath(utf8), ec);
    return !ec && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status) &&
           !std::filesystem::is_directory(status);
}

void WriteToStream(std::string_view utf8, std::span<const std::uint8_t> bytes) {
    const std::string full = FullPath(utf8);
    HANDLE file = CreateFileW(Wide(utf8).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        ThrowCannotCreateFile(full, InOutErrorMessage(LastOsError()));
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        // WriteFile takes a 32-bit count, so at most 1 MiB goes out at a time: 2.5 MiB take pieces
        // of 1, 1 and 0.5 MiB when each is written whole.
        const DWORD chunk =
            static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 20));
        DWORD wrote = 0;
        if (!WriteFile(file, bytes.data() + done, chunk, &wrote, nullptr) || wrote == 0) {
            // Taken before CloseHandle, which may replace the code.
            const OsError error = LastOsError();
            CloseHandle(file);
            throw CannotWriteFile(full, InOutErrorMessage(error));
        }
        done += wrote;
    }
    CloseHandle(file);
}

}  // namespace platform
