/*
 * Holds a file's bytes in memory for overwriting in place. Each way of replacing the content sets
 * the position back to the start, and a write is checked against the size before a byte is copied.
 */
#include "platform/memory_stream.h"

#include <cstring>

#include "platform/messages.h"

namespace platform {

void MemoryStream::LoadFromFile(std::string_view path) {
    ByteBuffer loaded;
    OsError error;
    if (!ReadWholeFile(path, loaded, error)) ThrowCannotOpenFile(FullPath(path), error.text);
    Adopt(std::move(loaded));
}

void MemoryStream::Adopt(ByteBuffer bytes) noexcept {
    buffer_ = std::move(bytes);
    position_ = 0;
}

void MemoryStream::Assign(std::span<const std::uint8_t> bytes) {
    // The copy is complete before the old buffer goes, so a failed allocation leaves the content
    // as it was.
    ByteBuffer copy;
    copy.data = std::make_unique_for_overwrite<std::uint8_t[]>(bytes.empty() ? 1 : bytes.size());
    if (!bytes.empty()) std::memcpy(copy.data.get(), bytes.data(), bytes.size());
    copy.size = bytes.size();
    buffer_ = std::move(copy);
    position_ = 0;
}

void MemoryStream::Clear() {
    buffer_ = ByteBuffer{};
    position_ = 0;
}

bool MemoryStream::Inside(std::size_t count) const noexcept {
    if (position_ < 0) return false;
    const auto start = static_cast<std::uint64_t>(position_);
    // Subtracting avoids an overflow in start + count: with size 10 and position 8, 2 bytes remain
    // and a count of 3 fails.
    return start <= buffer_.size && count <= buffer_.size - start;
}

void MemoryStream::WriteBuffer(const void* source, std::size_t count) {
    if (!Inside(count)) ThrowStreamWriteError();
    if (count) std::memcpy(buffer_.data.get() + position_, source, count);
    position_ += static_cast<std::int64_t>(count);
}

}  // namespace platform
