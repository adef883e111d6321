#include "platform/native_file.h"

#include <cerrno>
#include <cstring>
#include <limits>
#include <system_error>

#ifdef _WIN32
#include "platform/sharing_retry.h"
#include "platform/windows_api.h"
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "platform/messages.h"

namespace platform {

#ifdef _WIN32

// The library's own conversions throw on a malformed sequence, and paths are
// built from bytes of the game's files that need not be UTF-8; the system's
// conversions put U+FFFD in place of such a sequence instead.
std::filesystem::path FsPath(std::string_view utf8) { return std::filesystem::path(Wide(utf8)); }

std::string Utf8Of(const std::filesystem::path& path) { return Utf8(path.native()); }

// As the system names the file it opens: "\" separators, "." and ".."
// resolved, relative to the current folder.
std::string FullPath(std::string_view utf8) {
    if (utf8.empty()) return std::string();
    const std::wstring wide = Wide(utf8);
    if (wide.find(L'\0') == std::wstring::npos) {
        std::wstring full(MAX_PATH, L'\0');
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

#else

std::filesystem::path FsPath(std::string_view utf8) {
    return std::filesystem::path(
        std::u8string(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
}

std::string Utf8Of(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(reinterpret_cast<const char*>(text.data()), text.size());
}

std::string FullPath(std::string_view utf8) {
    if (utf8.empty()) return std::string();
    std::error_code ec;
    // Resolved by the text alone, as Windows does: "." and ".." and doubled
    // separators go, and the folders that name the module and the user stay
    // those that the path names, whatever links they are.
    const std::filesystem::path full = std::filesystem::absolute(FsPath(utf8), ec);
    return ec ? std::string(utf8) : Utf8Of(full.lexically_normal());
}

#endif

bool IsRegularFile(std::string_view utf8) {
    if (utf8.empty()) return false;
    std::error_code ec;
    return std::filesystem::is_regular_file(FsPath(utf8), ec);
}

std::string InOutErrorMessage(const OsError& error) {
    // The named rows go by the kind of failure, not by the number: a code of
    // the system that merely equals one of theirs (EIO is 5 on Linux) is not
    // an access denied.
    switch (error.kind) {
        case OsError::Kind::FileNotFound:
            return std::string(msg::kFileNotFound);
        case OsError::Kind::PathNotFound:
            return std::string(msg::kInvalidFilename);
        case OsError::Kind::TooManyOpenFiles:
            return std::string(msg::kTooManyOpenFiles);
        case OsError::Kind::AccessDenied:
            return std::string(msg::kFileAccessDenied);
        case OsError::Kind::DiskFull:
            return std::string(msg::kDiskFull);
        case OsError::Kind::ReadBeyondEnd:
            return std::string(msg::kReadBeyondEnd);
        case OsError::Kind::InvalidNumericInput:
            return std::string(msg::kInvalidNumericInput);
        case OsError::Kind::None:
        case OsError::Kind::Other:
            break;
    }
    return FormatMessage(msg::kInOutError, error.code);
}

#ifdef _WIN32

namespace {
constexpr DWORD kReadBeyondEndCode = 100;
constexpr DWORD kInvalidNumericInputCode = 106;
}  // namespace

std::wstring Wide(std::string_view utf8) {
    if (utf8.empty()) return std::wstring();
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
    const DWORD n = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::wstring text = n ? std::wstring(buffer, n) : std::wstring();
    if (buffer) LocalFree(buffer);
    while (!text.empty() && (text.back() <= L' ' || text.back() == L'.')) text.pop_back();
    if (text.empty()) return "System error " + std::to_string(code);
    return Utf8(text);
}

}  // namespace

OsError LastOsError() { return OsErrorOf(static_cast<int>(GetLastError())); }

OsError OsErrorOf(int errorCode) {
    const auto code = static_cast<DWORD>(errorCode);
    OsError e;
    e.code = static_cast<int>(code);
    e.text = SystemText(code);
    // The system's own codes are those of the table of input/output errors, so
    // only they map to its named rows; every other code is shown as a number.
    switch (code) {
        case ERROR_FILE_NOT_FOUND:
            e.kind = OsError::Kind::FileNotFound;
            break;
        case ERROR_PATH_NOT_FOUND:
            e.kind = OsError::Kind::PathNotFound;
            break;
        case ERROR_TOO_MANY_OPEN_FILES:
            e.kind = OsError::Kind::TooManyOpenFiles;
            break;
        case ERROR_ACCESS_DENIED:
            e.kind = OsError::Kind::AccessDenied;
            break;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            e.kind = OsError::Kind::DiskFull;
            break;
        case kReadBeyondEndCode:
            e.kind = OsError::Kind::ReadBeyondEnd;
            break;
        case kInvalidNumericInputCode:
            e.kind = OsError::Kind::InvalidNumericInput;
            break;
        default:
            e.kind = OsError::Kind::Other;
            break;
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
        SetLastError(ERROR_INVALID_NAME);
        error = LastError();
        return file;
    }
    HANDLE h = INVALID_HANDLE_VALUE;
    RetryWhileShared([&] {
        h = CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                        FILE_ATTRIBUTE_NORMAL, nullptr);
        return h != INVALID_HANDLE_VALUE;
    });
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
    const DWORD chunk = count > 0x40000000u ? 0x40000000u : static_cast<DWORD>(count);
    DWORD got = 0;
    if (!ReadFile(handle_, buffer, chunk, &got, nullptr)) {
        error = LastError();
        return -1;
    }
    return got;
}

#else

OsError LastOsError() { return OsErrorOf(errno); }

OsError OsErrorOf(int code) {
    OsError e;
    e.code = code;
    e.text = std::strerror(code);
    switch (code) {
        case ENOENT:
            e.kind = OsError::Kind::FileNotFound;
            break;
        case ENOTDIR:
        case ENAMETOOLONG:
            e.kind = OsError::Kind::PathNotFound;
            break;
        case EMFILE:
        case ENFILE:
            e.kind = OsError::Kind::TooManyOpenFiles;
            break;
        case EACCES:
        case EPERM:
        case EISDIR:
            e.kind = OsError::Kind::AccessDenied;
            break;
        case ENOSPC:
        case EDQUOT:
            e.kind = OsError::Kind::DiskFull;
            break;
        default:
            e.kind = OsError::Kind::Other;
            break;
    }
    return e;
}

namespace {

OsError FromErrno(int code) { return OsErrorOf(code); }

// The system tells no missing folder from a missing file; the table of
// messages does, so look at the folder that should hold the file.
bool FolderOfExists(std::string_view utf8) {
    const std::filesystem::path parent = FsPath(utf8).parent_path();
    if (parent.empty()) return true;
    std::error_code ec;
    return std::filesystem::is_directory(parent, ec);
}

}  // namespace

InputFile::InputFile(InputFile&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }

InputFile& InputFile::operator=(InputFile&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

InputFile::~InputFile() {
    if (fd_ >= 0) ::close(fd_);
}

InputFile InputFile::Open(std::string_view utf8, OsError& error) {
    InputFile file;
    if (utf8.empty()) {
        error = FromErrno(ENOENT);
        return file;
    }
    const std::string path(utf8);
    if (path.find('\0') != std::string::npos) {
        error = FromErrno(ENOENT);
        return file;
    }
    // Without O_NONBLOCK, opening a named pipe would wait for a writer for
    // ever; it changes nothing for a regular file.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        error = FromErrno(errno);
        if (error.kind == OsError::Kind::FileNotFound && !FolderOfExists(utf8)) {
            error.kind = OsError::Kind::PathNotFound;
        }
        return file;
    }
    // Only a regular file has contents to load: a folder, a pipe or a device
    // is refused.
    struct stat st {};
    const bool statted = ::fstat(fd, &st) == 0;
    if (!statted || !S_ISREG(st.st_mode)) {
        const int code = !statted ? errno : S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        ::close(fd);
        error = FromErrno(code);
        return file;
    }
    file.fd_ = fd;
    return file;
}

bool InputFile::IsOpen() const noexcept { return fd_ >= 0; }

std::int64_t InputFile::Size(OsError& error) const {
    struct stat st {};
    if (::fstat(fd_, &st) != 0) {
        error = FromErrno(errno);
        return -1;
    }
    return static_cast<std::int64_t>(st.st_size);
}

std::int64_t InputFile::Read(void* buffer, std::size_t count, OsError& error) {
    const std::size_t chunk = count > (std::size_t{1} << 30) ? (std::size_t{1} << 30) : count;
    for (;;) {
        const ssize_t got = ::read(fd_, buffer, chunk);
        if (got >= 0) return got;
        if (errno == EINTR) continue;
        error = FromErrno(errno);
        return -1;
    }
}

#endif

bool ReadWholeFile(std::string_view utf8, ByteBuffer& out, OsError& error) {
    InputFile file = InputFile::Open(utf8, error);
    if (!file.IsOpen()) return false;
    const std::int64_t size = file.Size(error);
    if (size < 0) return false;
    if (static_cast<std::uint64_t>(size) > std::numeric_limits<std::size_t>::max() / 2) {
        error.kind = OsError::Kind::Other;
        error.code = 8;
        error.text = "Not enough memory";
        return false;
    }
    ByteBuffer buffer;
    buffer.data = std::make_unique_for_overwrite<std::uint8_t[]>(
        static_cast<std::size_t>(size) == 0 ? 1 : static_cast<std::size_t>(size));
    std::size_t filled = 0;
    while (filled < static_cast<std::size_t>(size)) {
        const std::int64_t got =
            file.Read(buffer.data.get() + filled, static_cast<std::size_t>(size) - filled, error);
        if (got < 0) return false;
        if (got == 0) break;  // the file shrank while we read it
        filled += static_cast<std::size_t>(got);
    }
    buffer.size = filled;
    out = std::move(buffer);
    return true;
}

}  // namespace platform
