#include "platform/native_file.h"

#include <limits>
#include <system_error>

#include "platform/messages.h"

namespace platform {

bool IsRegularFile(std::string_view utf8) {
    if (utf8.empty()) return false;
    std::error_code ec;
    return std::filesystem::is_regular_file(FsPath(utf8), ec);
}

namespace {

struct KindText {
    OsError::Kind kind;
    std::string_view text;
};

// The named rows go by the kind of failure, not by the number: a code of the
// system that merely equals one of theirs (EIO is 5 on Linux) is not an
// access denied.
constexpr KindText kNamedRows[] = {
    {OsError::Kind::FileNotFound, msg::kFileNotFound},
    {OsError::Kind::PathNotFound, msg::kInvalidFilename},
    {OsError::Kind::TooManyOpenFiles, msg::kTooManyOpenFiles},
    {OsError::Kind::AccessDenied, msg::kFileAccessDenied},
    {OsError::Kind::DiskFull, msg::kDiskFull},
    {OsError::Kind::ReadBeyondEnd, msg::kReadBeyondEnd},
    {OsError::Kind::InvalidNumericInput, msg::kInvalidNumericInput},
};

}  // namespace

std::string InOutErrorMessage(const OsError& error) {
    for (const KindText& row : kNamedRows) {
        if (row.kind == error.kind) return std::string(row.text);
    }
    return FormatMessage(msg::kInOutError, error.code);
}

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
