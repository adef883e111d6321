#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

// A handle on a file held by "another program" while the object lives, as the
// game or an editor holds a save it has open.
class HeldFile {
  public:
    enum class Sharing {
        Read,          // others may read it, not write it
        ReadAndWrite,  // others may read and write it, not delete or rename it
        Nothing,       // others may not open it at all
    };

    // Opens the file for reading. Windows enforces the sharing; Linux has no
    // such locks, so there the handle only stays open.
    HeldFile(const std::string& path, Sharing sharing);
    ~HeldFile();
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;

    // The whole content as the held handle sees it now.
    std::vector<std::uint8_t> ReadAll() const;

  private:
#ifdef _WIN32
    void* handle_ = nullptr;
#else
    int fd_ = -1;
#endif
};

}  // namespace testsupport
