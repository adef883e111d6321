#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/file_stamp_native.h"
#include "platform/native_file.h"

namespace platform {

std::filesystem::path FsPath(std::string_view utf8) {
    return std::filesystem::path(
        std::u8string(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
}

std::string Utf8Of(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(reinterpret_cast<const char*>(text.data()), text.size());
}

void MarkHidden(std::string_view /*utf8*/) {}

std::string FullPath(std::string_view utf8) {
    if (utf8.empty()) return std::string();
    std::error_code ec;
    // Resolved by the text alone, as Windows does: "." and ".." and doubled
    // separators go, and the folders that name the module and the user stay
    // those that the path names, whatever links they are.
    const std::filesystem::path full = std::filesystem::absolute(FsPath(utf8), ec);
    return ec ? std::string(utf8) : Utf8Of(full.lexically_normal());
}

OsError LastOsError() { return OsErrorOf(errno); }

namespace {

struct CodeKind {
    int code;
    OsError::Kind kind;
};

constexpr CodeKind kKindOfCode[] = {
    {ENOENT, OsError::Kind::FileNotFound},       {ENOTDIR, OsError::Kind::PathNotFound},
    {ENAMETOOLONG, OsError::Kind::PathNotFound}, {EMFILE, OsError::Kind::TooManyOpenFiles},
    {ENFILE, OsError::Kind::TooManyOpenFiles},   {EACCES, OsError::Kind::AccessDenied},
    {EPERM, OsError::Kind::AccessDenied},        {EISDIR, OsError::Kind::AccessDenied},
    {ENOSPC, OsError::Kind::DiskFull},           {EDQUOT, OsError::Kind::DiskFull},
};

}  // namespace

OsError OsErrorOf(int code) {
    OsError e;
    e.code = code;
    e.text = std::strerror(code);
    e.kind = OsError::Kind::Other;
    for (const CodeKind& known : kKindOfCode) {
        if (known.code == code) e.kind = known.kind;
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

std::int64_t InputFile::ReadAt(std::uint64_t offset, std::span<std::uint8_t> into, OsError& error) {
    const std::int64_t got = detail::ReadAt(fd_, offset, into);
    if (got < 0) error = FromErrno(errno);
    return got;
}

}  // namespace platform
