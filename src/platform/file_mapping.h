#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/native_file.h"

namespace platform {

// A whole file's bytes, seen read-only where they lie: the system maps the
// file into memory, so that a reader that only looks at a large file neither
// copies it nor holds private memory for it; its pages are the system's file
// cache. Where a file cannot be mapped (some file systems cannot), its bytes
// are read into memory instead, as ReadWholeFile reads them.
class MappedFile {
  public:
    MappedFile() = default;
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    MappedFile(MappedFile&& other) noexcept;
    MappedFile& operator=(MappedFile&& other) noexcept;
    ~MappedFile();

    // Maps the whole file; false with `error` set when it cannot be opened
    // or read, as ReadWholeFile fails on it. `out` is left as it was then.
    static bool Map(std::string_view utf8, MappedFile& out, OsError& error);

    std::span<const std::uint8_t> Bytes() const noexcept { return {view_, size_}; }

  private:
    // The system's part: a read-only view of the whole open file, or none
    // where the system cannot map it; and its end.
    static const std::uint8_t* MapView(const InputFile& file, std::size_t size);
    static void UnmapView(const std::uint8_t* view, std::size_t size) noexcept;
    void Unmap() noexcept;

    const std::uint8_t* view_ = nullptr;
    std::size_t size_ = 0;
    bool mapped_ = false;  // else `copy_` holds the bytes, if any
    ByteBuffer copy_;
};

}  // namespace platform
