#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/native_file.h"

namespace platform {

// A byte image with a position. The position may be set anywhere, before the
// start or past the end; only reads and writes are checked against the
// content, and a write never changes the size of the image.
class MemoryStream {
  public:
    MemoryStream() = default;
    MemoryStream(const MemoryStream&) = delete;
    MemoryStream& operator=(const MemoryStream&) = delete;
    MemoryStream(MemoryStream&&) = default;
    MemoryStream& operator=(MemoryStream&&) = default;

    // Replaces the content with the whole file. A file that cannot be opened
    // fails with "Cannot open file ..." and leaves the content as it was.
    void LoadFromFile(std::string_view path);
    // Replaces the content with the buffer's bytes, which it takes over.
    void Adopt(ByteBuffer bytes) noexcept;
    // Replaces the content with a copy of the bytes.
    void Assign(std::span<const std::uint8_t> bytes);
    void Clear();

    std::int64_t Size() const noexcept { return static_cast<std::int64_t>(buffer_.size); }
    void SetPosition(std::int64_t position) noexcept { position_ = position; }

    // Overwrites `count` bytes at the position and moves past them; fails with
    // "Stream write error", writing nothing, when they do not all lie inside.
    void WriteBuffer(const void* source, std::size_t count);

    std::span<const std::uint8_t> Bytes() const noexcept {
        return {buffer_.data.get(), buffer_.size};
    }

  private:
    bool Inside(std::size_t count) const noexcept;

    ByteBuffer buffer_;
    std::int64_t position_ = 0;
};

}  // namespace platform
