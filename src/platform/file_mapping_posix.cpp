#include <sys/mman.h>

#include "platform/file_mapping.h"

namespace platform {

const std::uint8_t* MappedFile::MapView(const InputFile& file, std::size_t size) {
    void* view = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, file.fd_, 0);
    if (view == MAP_FAILED) return nullptr;
    // A reader goes through the file from its start to its end, once.
    (void)::madvise(view, size, MADV_SEQUENTIAL);
    return static_cast<const std::uint8_t*>(view);
}

void MappedFile::UnmapView(const std::uint8_t* view, std::size_t size) noexcept {
    ::munmap(const_cast<std::uint8_t*>(view), size);
}

}  // namespace platform
