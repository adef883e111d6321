/*
 * Carries UTF-8 paths, file reads and system error codes to and from the wide-character calls of
 * Windows. Paths go in through Wide, and text from the system comes back through Utf8. An
 * InputFile owns one handle, null meaning not open: Open sets it, a move hands it over, and the
 * destructor closes it. Failures end in OsErrorOf, which pairs a code with its text and kind.
 * LastOsError reads the thread's last error, so it has to run before another system call can
 * replace that code.
 */
#include <cstring>
#include <limits>

#include "platform/file_stamp_native.h"
#include "platform/native_file.h"
#include "platform/sharing_retry.h"
#include "platform/windows_api.h"

namespace platform {

// The library's own conversions throw on a malformed sequence, and paths are
// built from bytes of the game's files that need not be UTF-8; the system's
// conversions put U+FFFD in place of such a sequence instead.
std::filesystem::path FsPath(std::string_view utf8) { return std::filesystem::path(Wide(utf8)); }

std::string Utf8Of(const std::filesystem::path& path) { return Utf8(path.native()); }

void MarkHidden(std::string_view utf8) {
    const std::wstring path = Wide(utf8);
    // SetFileAttributesW replaces the whole set, so the present attributes are read first and kept
    // beside the hidden mark.
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return;
    (void)SetFileAttributesW(path.c_str(), attributes | FILE_ATTRIBUTE_HIDDEN);
}

// As the system names the file it opens: "\" separators, "." and ".."
// resolved, relative to the current folder.
std::string FullPath(std::string_view utf8) {
    if (utf8.empty()) return std::string();
    const std::wstring wide = Wide(utf8);
    if (wide.find(L'\0') == std::wstring::npos) {
        std::wstring full(MAX_PATH, L'\0');
        // On success n leaves out the closing NUL; when the buffer is too small, n is the size
        // needed with the NUL. A result of 300 characters thus gives 301 first, then 300 in a
        // buffer of 301, which is trimmed to fit. After a failure or three attempts the path is
        // returned as given.
        for (int attempt = 0; attempt < 3; ++attempt) {
            const DWORD n = GetFullPathNameW(wide.c_str(), static_cast<DWORD>(full.size()),
                                             full.data(), nullptr);
            if (n == 0) break;
            if (n < full.size()) {
                full.resize(n);
                return Utf8(full);
            }
            full.resize(n);
        }
    }
    return std::string(utf8);
}

std::wstring Wide(std::string_view utf8) {
    // The conversion call treats a length of zero as an error, so empty text is answered here.
    if (utf8.empty()) return std::wstring();
    // This call only measures; the next one fills. As the length is explicit, no terminator is
    // counted and a NUL inside the text survives, which lets FullPath and Open find it.
    const int n =
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring out(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
    return out;
}

std::string Utf8(std::wstring_view utf16) {
    if (utf16.empty()) return std::string();
    const int n = WideCharToMultiByte(CP_UTF8, 0, utf16.data(), static_cast<int>(utf16.size()),
                                      nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, utf16.data(), static_cast<int>(utf16.size()), out.data(), n,
                        nullptr, nullptr);
    return out;
}

namespace {

std::string SystemText(DWORD code) {
    wchar_t* buffer = nullptr;
    // The inserts are ignored because no arguments are passed for placeholders such as %1. The
    // system allocates the buffer, which is freed with LocalFree once its text is copied.
    const DWORD n = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::wstring text = n ? std::wstring(buffer, n) : std::wstring();
    if (buffer) LocalFree(buffer);
    while (!text.empty() && (text.back() <= L' ' || text.back() == L'.')) text.pop_back();
    if (text.empty()) return "System error " + std::to_string(code);
    return Utf8(text);
}

constexpr DWORD kReadBeyondEndCode = 100;
constexpr DWORD kInvalidNumericInputCode = 106;

// The system's own codes are those of the table of input/output errors, so
// only they map to its named rows; every other code is shown as a number.
struct CodeKind {
    DWORD code;
    OsError::Kind kind;
};

constexpr CodeKind kKindOfCode[] = {
    {ERROR_FILE_NOT_FOUND, OsError::Kind::FileNotFound},
    {ERROR_PATH_NOT_FOUND, OsError::Kind::PathNotFound},
    {ERROR_TOO_MANY_OPEN_FILES, OsError::Kind::TooManyOpenFiles},
    {ERROR_ACCESS_DENIED, OsError::Kind::AccessDenied},
    {ERROR_DISK_FULL, OsError::Kind::DiskFull},
    {ERROR_HANDLE_DISK_FULL, OsError::Kind::DiskFull},
    {kReadBeyondEndCode, OsError::Kind::ReadBeyondEnd},
    {kInvalidNumericInputCode, OsError::Kind::InvalidNumericInput},
};

}  // namespace

OsError LastOsError() { return OsErrorOf(static_cast<int>(GetLastError())); }

OsError OsErrorOf(int errorCode) {
    const auto code = static_cast<DWORD>(errorCode);
    OsError e;
    e.code = static_cast<int>(code);
    e.text = SystemText(code);
    e.kind = OsError::Kind::Other;
    // Codes without a row stay Other: 5 becomes AccessDenied, while 32, a sharing violation, keeps
    // only its number and text.
    for (const CodeKind& known : kKindOfCode) {
        if (known.code == code) e.kind = known.kind;
    }
    return e;
}

namespace {
OsError LastError() { return LastOsError(); }
}  // namespace

InputFile::InputFile(InputFile&& other) noexcept : handle_(other.handle_) {
    other.handle_ = nullptr;
}

InputFile& InputFile::operator=(InputFile&& other) noexcept {
    // Without this test, a move onto itself would close the handle and then lose it.
    if (this != &other) {
        if (handle_) CloseHandle(handle_);
        handle_ = other.handle_;
        other.handle_ = nullptr;
    }
    return *this;
}

InputFile::~InputFile() {
    if (handle_) CloseHandle(handle_);
}

InputFile InputFile::Open(std::string_view utf8, OsError& error) {
    InputFile file;
    if (utf8.empty()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        error = LastError();
        return file;
    }
    const std::wstring name = Wide(utf8);
    // A NUL would end the name early and open another file.
    if (name.find(L'\0') != std::wstring::npos) {
        // This code has no row in kKindOfCode, so the kind is Other, whereas an empty name gives
        // FileNotFound.
        SetLastError(ERROR_INVALID_NAME);
        error = LastError();
        return file;
    }
    HANDLE h = INVALID_HANDLE_VALUE;
    RetryWhileShared([&] {
        // Sharing for reading alone makes the open fail while another program has the file open
        // for writing. A folder fails with ERROR_ACCESS_DENIED, since the flag that opens folders
        // is not given.
        h = CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                        FILE_ATTRIBUTE_NORMAL, nullptr);
        return h != INVALID_HANDLE_VALUE;
    });
    // CreateFileW reports failure with INVALID_HANDLE_VALUE, not null, so the value must not reach
    // handle_, where IsOpen would take it for an open file.
    if (h == INVALID_HANDLE_VALUE) {
        error = LastError();
        return file;
    }
    file.handle_ = h;
    return file;
}

bool InputFile::IsOpen() const noexcept { return handle_ != nullptr; }

std::int64_t InputFile::Size(OsError& error) const {
    LARGE_INTEGER size;
    if (!GetFileSizeEx(handle_, &size)) {
        error = LastError();
        return -1;
    }
    return size.QuadPart;
}

std::int64_t InputFile::Read(void* buffer, std::size_t count, OsError& error) {
    // ReadFile counts in 32 bits, so one call reads at most 1 GiB; a request for 3 GiB comes back
    // short, and ReadWholeFile loops until it has the rest.
    const DWORD chunk = count > 0x40000000u ? 0x40000000u : static_cast<DWORD>(count);
    DWORD got = 0;
    if (!ReadFile(handle_, buffer, chunk, &got, nullptr)) {
        error = LastError();
        return -1;
    }
    return got;
}

std::int64_t InputFile::ReadAt(std::uint64_t offset, std::span<std::uint8_t> into, OsError& error) {
    const std::int64_t got = detail::ReadAt(handle_, offset, into);
    if (got < 0) error = LastError();
    return got;
}

}  // namespace platform
