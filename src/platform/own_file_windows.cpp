/*
 * Reads a whole file into memory only if it is a plain disk file with a single name and no larger
 * than a limit, and counts the names a file has. The checks ask the open handle rather than the
 * path, so the file that is checked is also the one that is read. In the reader, one result value
 * steers everything after the open: a failed check keeps the read loop from starting, and each
 * outcome passes the same close.
 */
#include "platform/native_file.h"
#include "platform/own_file.h"
#include "platform/windows_api.h"

namespace platform {

OwnFileRead ReadOwnFile(std::string_view utf8, std::size_t limit, std::string& text) {
    text.clear();
    // The reparse point itself is opened, never what it points to; a folder
    // cannot be opened without the backup-semantics flag, so it fails here.
    HANDLE h = CreateFileW(Wide(utf8).c_str(), GENERIC_READ,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        const DWORD code = GetLastError();
        return code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND ? OwnFileRead::Missing
                                                                            : OwnFileRead::NotOurs;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    OwnFileRead result = OwnFileRead::Read;
    // The second call fills `info`, which the branches below rely on; they are reached only when
    // it succeeded.
    if (GetFileType(h) != FILE_TYPE_DISK || !GetFileInformationByHandle(h, &info)) {
        result = OwnFileRead::NotOurs;
    } else if ((info.dwFileAttributes &
                (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY)) != 0 ||
               info.nNumberOfLinks != 1) {
        result = OwnFileRead::NotOurs;
    } else if ((static_cast<unsigned long long>(info.nFileSizeHigh) << 32 | info.nFileSizeLow) >
               limit) {
        result = OwnFileRead::TooLarge;
    }
    char buffer[16384];
    while (result == OwnFileRead::Read) {
        DWORD got = 0;
        if (!ReadFile(h, buffer, sizeof buffer, &got, nullptr)) {
            result = OwnFileRead::Unreadable;
            break;
        }
        if (got == 0) break;
        text.append(buffer, got);
        // Others may write to the file while it is open, so the size checked above is no bound;
        // the bytes that really came are counted again.
        if (text.size() > limit) result = OwnFileRead::TooLarge;
    }
    CloseHandle(h);
    if (result != OwnFileRead::Read) text.clear();
    return result;
}

std::uint64_t NamesOfFile(std::string_view utf8) {
    // The C runtime's stat says 1 for every file; the handle's information
    // counts the names.
    HANDLE h =
        CreateFileW(Wide(utf8).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    // 0 stands for a file that could not be opened or asked.
    if (h == INVALID_HANDLE_VALUE) return 0;
    BY_HANDLE_FILE_INFORMATION info{};
    const bool ok = GetFileInformationByHandle(h, &info) != 0;
    CloseHandle(h);
    return ok ? info.nNumberOfLinks : 0;
}

}  // namespace platform
