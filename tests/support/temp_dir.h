#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

// A fresh folder under the system's temporary folder, removed with all it
// holds when the object goes.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // The folder's path, ending without a separator.
    const std::string& Path() const { return path_; }
    // `Path()` + separator + relative, with the system's separator: on Windows
    // "\", which also takes the place of every "/" in `relative`.
    std::string operator/(std::string_view relative) const;

    // Writes a file (making its folders), returns its path.
    std::string Write(std::string_view relative, std::string_view bytes) const;
    std::string Write(std::string_view relative, const std::vector<std::uint8_t>& bytes) const;

  private:
    std::string path_;
};

std::vector<std::uint8_t> ReadBytes(const std::string& path);

// The names of a folder's entries, sorted.
std::vector<std::string> NamesIn(const std::string& folder);

}  // namespace testsupport
