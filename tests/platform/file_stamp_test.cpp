#include "platform/file_stamp.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/native_file.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

TEST(ChangedSince, SeesAFileWrittenSinceItWasReadAndNoneThatIsGone) {
    testsupport::TempDir dir;
    const std::string path = dir.Write("s.sav", "0123456789");
    const platform::FileStamp read = platform::StampOf(path);
    ASSERT_TRUE(read.exists);
    EXPECT_FALSE(platform::ChangedSince(path, read));

    dir.Write("s.sav", "01234567890");  // grew
    EXPECT_TRUE(platform::ChangedSince(path, read));

    dir.Write("s.sav", "abcdefghij");  // same size, written later
    fs::last_write_time(path, fs::last_write_time(path) + std::chrono::seconds(5));
    EXPECT_TRUE(platform::ChangedSince(path, read));

    fs::remove(path);  // gone: our copy is the only one left, and may be written
    EXPECT_FALSE(platform::ChangedSince(path, read));
}

TEST(ChangedSince, SeesWritesThatKeepTheSizeAndTheModificationTime) {
    struct Case {
        const char* what;
        std::function<void(const testsupport::TempDir&, const std::string&)> write;
    };
    const Case cases[] = {
        {"written into",
         [](auto&, const std::string& path) {
             std::fstream out(platform::FsPath(path),
                              std::ios::binary | std::ios::in | std::ios::out);
             out << "ABCDEFGHIJ";
         }},
        {"a copy of it renamed over it",
         [](const testsupport::TempDir& dir, const std::string& path) {
             fs::rename(platform::FsPath(dir.Write("copy", "0123456789")), platform::FsPath(path));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::TempDir dir;
        const std::string path = dir.Write("s.sav", "0123456789");
        const auto written = fs::last_write_time(platform::FsPath(path));
        // As a load takes it: the stamp, then the bytes as read.
        platform::FileStamp read = platform::StampOf(path);
        platform::AddBytesAsRead(read, testsupport::ReadBytes(path));
        c.write(dir, path);
        fs::last_write_time(platform::FsPath(path), written);
        EXPECT_TRUE(platform::ChangedSince(path, read));
    }
}

// Within the tick of the file system's clock a write may leave every time as
// it was; a save read that soon after its last write is told by its bytes.
TEST(ChangedSince, TellsARecentFileByItsBytes) {
    testsupport::TempDir dir;
    const std::string path = dir.Write("s.sav", "0123456789");
    platform::FileStamp read = platform::StampOf(path);
    ASSERT_TRUE(read.recent);
    platform::FileStamp readOther = read;
    platform::AddBytesAsRead(
        read, std::vector<std::uint8_t>{'0', '1', '2', '3', '4', '5', '6', '7', '8', '9'});
    platform::AddBytesAsRead(
        readOther, std::vector<std::uint8_t>{'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j'});
    EXPECT_FALSE(platform::ChangedSince(path, read));
    EXPECT_TRUE(platform::ChangedSince(path, readOther));
}

// The hash of the bytes is XXH64 (seed 0), so that its results are those of
// the published algorithm, for lengths below and above its 32-byte stripes.
TEST(AddBytesAsRead, HashesTheBytesWithXxh64) {
    struct Case {
        std::string_view bytes;
        std::uint64_t hash;
    };
    const Case cases[] = {
        {"", 0xEF46DB3751D8E999ull},
        {"abc", 0x44BC2CF5AD770999ull},
        {"Nobody inspects the spammish repetition", 0xFBCEA83C8A378BF1ull},
    };
    for (const Case& c : cases) {
        platform::FileStamp stamp;
        stamp.exists = true;
        stamp.recent = true;
        const auto* data = reinterpret_cast<const std::uint8_t*>(c.bytes.data());
        platform::AddBytesAsRead(stamp, std::span<const std::uint8_t>(data, c.bytes.size()));
        EXPECT_EQ(stamp.bytesHash, c.hash) << c.bytes;
    }
}

// A file is hashed in pieces as it is read; the pieces give the hash of the
// whole, and a change in the last of them shows.
TEST(ChangedSince, HashesALargeFileAsAWhole) {
    testsupport::TempDir dir;
    std::vector<std::uint8_t> bytes(600'017);
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 131);
    const std::string path = dir.Write("s.sav", bytes);
    platform::FileStamp read = platform::StampOf(path);
    ASSERT_TRUE(read.recent);
    platform::FileStamp readOther = read;
    platform::AddBytesAsRead(read, bytes);
    bytes.back() ^= 1;
    platform::AddBytesAsRead(readOther, bytes);
    EXPECT_FALSE(platform::ChangedSince(path, read));
    EXPECT_TRUE(platform::ChangedSince(path, readOther));
}

}  // namespace
