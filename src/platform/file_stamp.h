#pragma once

#include <cstdint>
#include <string_view>

namespace platform {

// What tells whether a file was written since it was read: whether it
// exists, its size and its modification time.
struct FileStamp {
    bool exists = false;
    std::int64_t size = 0;
    std::int64_t modified = 0;  // in the file system's own ticks
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

FileStamp StampOf(std::string_view path);

// True when the file exists and its stamp differs from `whenRead`.
bool ChangedSince(std::string_view path, const FileStamp& whenRead);

// Fails, naming the file, when it exists and its stamp differs from the one
// taken when it was read: another program (the game) wrote it meanwhile, and
// writing our copy over it would throw that away. A file that is gone is no
// change to refuse: our copy is then the only one left.
void RefuseIfChangedSince(std::string_view path, const FileStamp& whenRead);

}  // namespace platform
