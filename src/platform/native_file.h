#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace platform {

// What the operating system said when a file operation failed: its own code
// (errno here, GetLastError on Windows), the system's text for it, and the
// kind of failure in the terms the messages of the catalog use.
struct OsError {
    enum class Kind {
        None,
        FileNotFound,
        PathNotFound,
        TooManyOpenFiles,
        AccessDenied,
        DiskFull,
        // Windows numbers these two 100 and 106, as the table of input/output
        // errors does; no other system's code means them.
        ReadBeyondEnd,
        InvalidNumericInput,
        Other
    };
    Kind kind = Kind::None;
    int code = 0;
    std::string text;
};

// The error of the last failed system call of this thread (errno here,
// GetLastError on Windows), and the error of a given code.
OsError LastOsError();
OsError OsErrorOf(int code);

// Paths are UTF-8 inside the program. These are the only ways to hand one to
// the file system, so that names with Chinese characters work on Windows too.
std::filesystem::path FsPath(std::string_view utf8);
std::string Utf8Of(const std::filesystem::path& path);

#ifdef _WIN32
// The UTF-16 form of a UTF-8 text, for the wide-character calls of Windows,
// and back. A malformed sequence becomes U+FFFD; neither ever fails.
std::wstring Wide(std::string_view utf8);
std::string Utf8(std::wstring_view utf16);
#endif

// The absolute form of a path, as messages show it; on Windows as the system
// names the file it opens, with "\" separators and "." and ".." resolved.
std::string FullPath(std::string_view utf8);

// True when a file (not a folder) exists under the name.
bool IsRegularFile(std::string_view utf8);

// Hides a file where the system keeps a mark for that (Windows); elsewhere a
// name that starts with a dot hides it, and this does nothing.
void MarkHidden(std::string_view utf8);

// A file opened for reading; others may read it meanwhile but not write it
// (as far as the system enforces that).
class InputFile {
  public:
    InputFile() = default;
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;
    InputFile(InputFile&& other) noexcept;
    InputFile& operator=(InputFile&& other) noexcept;
    ~InputFile();

    // Opens the file; on failure the result is not open and `error` says why.
    // A folder fails as access denied.
    static InputFile Open(std::string_view utf8, OsError& error);

    bool IsOpen() const noexcept;
    // The file's size in bytes, or -1 with `error` set.
    std::int64_t Size(OsError& error) const;
    // Reads up to `count` bytes; returns how many were read (0 at the end), or
    // -1 with `error` set.
    std::int64_t Read(void* buffer, std::size_t count, OsError& error);
    // Reads up to `into.size()` bytes from `offset`, wherever the file was
    // read before: how many were read (0 at the end), or -1 with `error` set.
    std::int64_t ReadAt(std::uint64_t offset, std::span<std::uint8_t> into, OsError& error);

  private:
    friend class MappedFile;  // maps the file it opened
#ifdef _WIN32
    void* handle_ = nullptr;
#else
    int fd_ = -1;
#endif
};

// A byte buffer that is not cleared when allocated, so that a large file is
// touched once, by the read that fills it.
struct ByteBuffer {
    std::unique_ptr<std::uint8_t[]> data;
    std::size_t size = 0;
};

// Reads a whole file; false with `error` set when it cannot be opened or read.
bool ReadWholeFile(std::string_view utf8, ByteBuffer& out, OsError& error);

// The message of the table of input/output errors for a failure.
std::string InOutErrorMessage(const OsError& error);

}  // namespace platform
