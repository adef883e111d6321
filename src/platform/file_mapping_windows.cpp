#include "platform/file_mapping.h"
#include "platform/windows_api.h"

namespace platform {

const std::uint8_t* MappedFile::MapView(const InputFile& file, std::size_t /*size*/) {
    // The view keeps the file and its mapping open once both handles close,
    // and no program can cut the file short while it is mapped.
    HANDLE mapping = CreateFileMappingW(file.handle_, nullptr, PAGE_READONLY, 0, 0, nullptr);
    if (!mapping) return nullptr;
    const void* view = MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0);
    CloseHandle(mapping);
    return static_cast<const std::uint8_t*>(view);
}

void MappedFile::UnmapView(const std::uint8_t* view, std::size_t /*size*/) noexcept {
    UnmapViewOfFile(view);
}

}  // namespace platform
