/*
 * Builds stamps from an open handle and compares them with earlier ones. StampOf and ChangedSince
 * both open the path themselves and hand the handle to StampOfOpenFile, so their stamps are made
 * alike. They differ in the access they ask for: attributes are enough for a stamp, while
 * comparing a hash needs the bytes.
 */
#include <string>

#include "platform/file_stamp.h"
#include "platform/file_stamp_native.h"
#include "platform/native_file.h"
#include "platform/windows_api.h"

namespace platform {
namespace detail {

std::int64_t FileClockNow() {
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    // The high half is widened to 64 bits before the shift, which would otherwise push it out of a
    // 32-bit value.
    return static_cast<std::int64_t>((std::uint64_t{now.dwHighDateTime} << 32) | now.dwLowDateTime);
}

FileStamp StampOfOpenFile(NativeFile handle) {
    FileStamp stamp;
    BY_HANDLE_FILE_INFORMATION info;
    FILE_BASIC_INFO basic;
    // Two queries are needed: the first gives identity and size, but only the second has the
    // change time. If either fails, or the handle is a directory, the stamp stays empty.
    if (!GetFileInformationByHandle(handle, &info) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ||
        !GetFileInformationByHandleEx(handle, FileBasicInfo, &basic, sizeof basic)) {
        return stamp;
    }
    stamp.exists = true;
    stamp.volume = info.dwVolumeSerialNumber;
    stamp.fileId = (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow;
    stamp.size =
        static_cast<std::int64_t>((std::uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow);
    stamp.modified = basic.LastWriteTime.QuadPart;
    stamp.changed = basic.ChangeTime.QuadPart;
    stamp.links = info.nNumberOfLinks;
    stamp.recent = !TimesTellWritesFromNow(stamp);
    return stamp;
}

std::int64_t ReadAt(NativeFile handle, std::uint64_t offset, std::span<std::uint8_t> into) {
    OVERLAPPED at{};
    // The offset travels in two 32-bit halves: 0x100000010 becomes Offset 0x10 and OffsetHigh 1.
    at.Offset = static_cast<DWORD>(offset);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    DWORD got = 0;
    if (!ReadFile(handle, into.data(), static_cast<DWORD>(into.size()), &got, &at)) {
        // With an explicit offset, a read at or past the end fails with this error instead of
        // succeeding with no bytes; it is turned into the 0 that ends HashOfOpenFile's loop.
        return GetLastError() == ERROR_HANDLE_EOF ? 0 : -1;
    }
    return got;
}

}  // namespace detail

FileStamp StampOf(std::string_view path) {
    const std::wstring name = Wide(path);
    // The system call stops at the first null character, so a name with one inside would open some
    // other, shorter path.
    if (name.empty() || name.find(L'\0') != std::wstring::npos) return FileStamp{};
    // All three share flags are given so that this brief open does not fail because another
    // program has the file open for writing.
    HANDLE h = CreateFileW(name.c_str(), FILE_READ_ATTRIBUTES,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return FileStamp{};
    const FileStamp stamp = detail::StampOfOpenFile(h);
    CloseHandle(h);
    return stamp;
}

bool ChangedSince(std::string_view path, const FileStamp& whenRead) {
    const std::wstring name = Wide(path);
    // A name StampOf would refuse takes the same path as a failed open, and so ends as "not
    // changed".
    HANDLE h = name.empty() || name.find(L'\0') != std::wstring::npos
                   ? INVALID_HANDLE_VALUE
                   : CreateFileW(name.c_str(), GENERIC_READ,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        // Not readable now; the times still tell.
        const FileStamp now = StampOf(path);
        return now.exists && !(now == whenRead);
    }
    const FileStamp now = detail::StampOfOpenFile(h);
    const bool changed = now.exists && !detail::StillTheFileRead(h, now, whenRead);
    CloseHandle(h);
    return changed;
}

}  // namespace platform
