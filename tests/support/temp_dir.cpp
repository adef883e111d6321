/*
 * Gives tests a folder of their own and plain helpers to fill and inspect it. The constructor
 * creates the folder and keeps its path as UTF-8, from which operator/ and Write build the paths
 * they return. The destructor removes the folder and ignores failures, while the helpers throw
 * when a file cannot be opened or written.
 */
#include "support/temp_dir.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include "platform/native_file.h"

namespace testsupport {

TempDir::TempDir() {
    static std::atomic<unsigned> counter{0};
    const auto base = std::filesystem::temp_directory_path();
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    // create_directory returns false for a name that is already taken, so a folder made by someone
    // else is never adopted. The counter moves on with each try and keeps names apart when two
    // objects get the same clock value.
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        const auto candidate =
            base / ("inveditor-test-" + std::to_string(stamp) + "-" + std::to_string(counter++));
        std::error_code ec;
        if (std::filesystem::create_directory(candidate, ec)) {
            path_ = platform::Utf8Of(candidate);
            return;
        }
    }
    throw std::runtime_error("cannot make a temporary folder");
}

TempDir::~TempDir() {
    // Errors go to `ec` and are dropped, because a destructor must not throw.
    std::error_code ec;
    const auto root = platform::FsPath(path_);
    // Tests make files and folders read-only; give the write bits back first.
    for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        // The iterator yields a folder before it enters it, so the rights are back by the time the
        // increment opens that folder.
        std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
    }
    // The iterator does not yield the root itself, and its entries cannot be removed while it is
    // read-only.
    std::filesystem::permissions(root, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(root, ec);
}

std::string TempDir::operator/(std::string_view relative) const {
#ifdef _WIN32
    std::string path = path_ + "\\" + std::string(relative);
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
#else
    return path_ + "/" + std::string(relative);
#endif
}

std::string TempDir::Write(std::string_view relative, std::string_view bytes) const {
    std::string path = *this / relative;
    const auto fsPath = platform::FsPath(path);
    std::filesystem::create_directories(fsPath.parent_path());
    std::ofstream out(fsPath, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed open leaves the stream in a failed state too, so this one test covers the open and
    // the write call.
    if (!out) throw std::runtime_error("cannot write " + path);
    return path;
}

std::string TempDir::Write(std::string_view relative,
                           const std::vector<std::uint8_t>& bytes) const {
    return Write(relative,
                 std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::vector<std::uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(platform::FsPath(path), std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    // Stream buffer iterators take the bytes raw, without skipping blanks; an empty file gives an
    // empty vector.
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> NamesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(platform::FsPath(folder))) {
        names.push_back(platform::Utf8Of(e.path().filename()));
    }
    // A directory iterator promises no order, so tests could not compare the names unsorted.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace testsupport
