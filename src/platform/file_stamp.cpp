#include "platform/file_stamp.h"

#include <filesystem>
#include <system_error>

#include "platform/error.h"
#include "platform/messages.h"
#include "platform/native_file.h"

namespace platform {

FileStamp StampOf(std::string_view path) {
    FileStamp stamp;
    std::error_code ec;
    const std::filesystem::path p = FsPath(path);
    const auto size = std::filesystem::file_size(p, ec);
    if (ec) return stamp;
    const auto modified = std::filesystem::last_write_time(p, ec);
    if (ec) return stamp;
    stamp.exists = true;
    stamp.size = static_cast<std::int64_t>(size);
    stamp.modified = static_cast<std::int64_t>(modified.time_since_epoch().count());
    return stamp;
}

bool ChangedSince(std::string_view path, const FileStamp& whenRead) {
    const FileStamp now = StampOf(path);
    return now.exists && now != whenRead;
}

void RefuseIfChangedSince(std::string_view path, const FileStamp& whenRead) {
    if (!ChangedSince(path, whenRead)) return;
    throw Error(FormatMessage(msg::kChangedSinceLoad, FullPath(path)));
}

}  // namespace platform
