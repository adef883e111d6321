#include "platform/file_replace.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/error.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ReadBytes;
using testsupport::TempDir;

const std::vector<std::uint8_t> kNew = {'n', 'e', 'w', 0, 0xFF};

std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename());
    return names;
}

std::string FailureOf(const std::string& path) {
    try {
        platform::ReplaceFileContents(path, kNew);
    } catch (const platform::Error& e) {
        return e.Message();
    }
    return "no error";
}

TEST(ReplaceFileContents, PutsTheBytesInPlaceAndKeepsThePermissionBits) {
    TempDir dir;
    const std::string path = dir.Write("s.sav", "old content");
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    platform::ReplaceFileContents(path, kNew);

    EXPECT_EQ(ReadBytes(path), kNew);
    EXPECT_EQ(fs::status(path).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"s.sav"});
}

TEST(ReplaceFileContents, RefusesWhatMayNotBeWrittenAndLeavesItAsItWas) {
    TempDir dir;
    const std::string readOnly = dir.Write("ro.sav", "old");
    fs::permissions(readOnly, fs::perms::owner_read | fs::perms::group_read);
    EXPECT_EQ(FailureOf(readOnly), "Cannot create file \"" + readOnly + "\". Permission denied");
    EXPECT_EQ(ReadBytes(readOnly), (std::vector<std::uint8_t>{'o', 'l', 'd'}));

    const std::string inLockedFolder = dir.Write("locked/s.sav", "old");
    fs::permissions(dir / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_EQ(FailureOf(inLockedFolder),
              "Cannot create file \"" + inLockedFolder + "\". Permission denied");
    fs::permissions(dir / "locked", fs::perms::owner_all);
    EXPECT_EQ(ReadBytes(inLockedFolder), (std::vector<std::uint8_t>{'o', 'l', 'd'}));
    EXPECT_EQ(Names(dir / "locked"), std::vector<std::string>{"s.sav"});

    fs::create_directory(dir / "folder.sav");
    EXPECT_EQ(FailureOf(dir / "folder.sav"),
              "Cannot create file \"" + (dir / "folder.sav") + "\". Is a directory");

    EXPECT_EQ(FailureOf(dir / "gone/s.sav"),
              "Cannot create file \"" + (dir / "gone/s.sav") + "\". No such file or directory");
}

}  // namespace
