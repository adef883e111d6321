/*
 * Provides a file's bytes through one pointer and size, whether they lie in a system mapping or in
 * an owned buffer. Map tries the mapping first and falls back to reading; mapped_ then decides how
 * Unmap releases them.
 */
#include "platform/file_mapping.h"

#include <limits>
#include <utility>

namespace platform {

MappedFile::MappedFile(MappedFile&& other) noexcept
    : view_(std::exchange(other.view_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      mapped_(std::exchange(other.mapped_, false)),
      copy_(std::move(other.copy_)) {}

// Releases the old bytes before taking the new; without the self check, that would discard the
// very bytes to keep.
MappedFile& MappedFile::operator=(MappedFile&& other) noexcept {
    if (this != &other) {
        Unmap();
        view_ = std::exchange(other.view_, nullptr);
        size_ = std::exchange(other.size_, 0);
        mapped_ = std::exchange(other.mapped_, false);
        copy_ = std::move(other.copy_);
    }
    return *this;
}

MappedFile::~MappedFile() { Unmap(); }

bool MappedFile::Map(std::string_view utf8, MappedFile& out, OsError& error) {
    InputFile file = InputFile::Open(utf8, error);
    if (!file.IsOpen()) return false;
    const std::int64_t size = file.Size(error);
    if (size < 0) return false;
    MappedFile mapped;
    // Where size_t has 32 bits, the cast would turn 5 GiB into 1 GiB.
    if (size > 0 && static_cast<std::uint64_t>(size) <= std::numeric_limits<std::size_t>::max()) {
        mapped.view_ = MapView(file, static_cast<std::size_t>(size));
        if (mapped.view_) {
            mapped.size_ = static_cast<std::size_t>(size);
            mapped.mapped_ = true;
            out = std::move(mapped);
            return true;
        }
    }
    // An empty file has nothing to map; a file that cannot be mapped is read.
    if (!ReadWholeFile(utf8, mapped.copy_, error)) return false;
    mapped.view_ = mapped.copy_.data.get();
    // The size comes from this second read, since the file may have changed length.
    mapped.size_ = mapped.copy_.size;
    out = std::move(mapped);
    return true;
}

void MappedFile::Unmap() noexcept {
    // Unless mapped, view_ points into copy_, which frees itself.
    if (mapped_) UnmapView(view_, size_);
    mapped_ = false;
    view_ = nullptr;
    size_ = 0;
    copy_ = ByteBuffer{};
}

}  // namespace platform
