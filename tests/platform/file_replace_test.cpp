#include "platform/file_replace.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/native_file.h"
#include "support/error_message.h"
#include "support/system_texts.h"
#include "support/temp_dir.h"

#ifdef _WIN32
#include "platform/windows_api.h"
#endif

namespace {

namespace fs = std::filesystem;
using testsupport::ReadBytes;
using testsupport::TempDir;

const std::vector<std::uint8_t> kNew = {'n', 'e', 'w', 0, 0xFF};

using testsupport::NamesIn;

std::string FailureOf(const std::string& path) {
    return testsupport::MessageOf([&] { platform::ReplaceFileContents(path, kNew); });
}

TEST(ReplaceFileContents, PutsTheBytesInPlaceAndKeepsWhatTheSystemKeepsOfTheFile) {
    TempDir dir;
    const std::string path = dir.Write("s.sav", "old content");
#ifdef _WIN32
    const DWORD attributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE;
    ASSERT_TRUE(SetFileAttributesW(platform::Wide(path).c_str(), attributes));
#else
    const auto bits = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    fs::permissions(path, bits);
#endif

    platform::ReplaceFileContents(path, kNew);

    EXPECT_EQ(ReadBytes(path), kNew);
#ifdef _WIN32
    EXPECT_EQ(GetFileAttributesW(platform::Wide(path).c_str()), attributes);
#else
    EXPECT_EQ(fs::status(path).permissions(), bits);
#endif
    EXPECT_EQ(NamesIn(dir.Path()), std::vector<std::string>{"s.sav"});
}

TEST(ReplaceFileContents, RefusesWhatMayNotBeWrittenAndLeavesItAsItWas) {
    TempDir dir;
    const std::string readOnly = dir.Write("ro.sav", "old");
    fs::permissions(platform::FsPath(readOnly), fs::perms::owner_read | fs::perms::group_read);
    EXPECT_EQ(FailureOf(readOnly),
              "Cannot create file \"" + readOnly + "\". " + testsupport::AccessDeniedText());
    EXPECT_EQ(ReadBytes(readOnly), (std::vector<std::uint8_t>{'o', 'l', 'd'}));
    EXPECT_EQ(NamesIn(dir.Path()), std::vector<std::string>{"ro.sav"});

#ifndef _WIN32
    // On Windows a folder's read-only attribute does not keep files from being
    // made in it; only its access rules do.
    const std::string inLockedFolder = dir.Write("locked/s.sav", "old");
    fs::permissions(dir / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_EQ(FailureOf(inLockedFolder),
              "Cannot create file \"" + inLockedFolder + "\". Permission denied");
    fs::permissions(dir / "locked", fs::perms::owner_all);
    EXPECT_EQ(ReadBytes(inLockedFolder), (std::vector<std::uint8_t>{'o', 'l', 'd'}));
    EXPECT_EQ(NamesIn(dir / "locked"), std::vector<std::string>{"s.sav"});
#endif

    fs::create_directory(platform::FsPath(dir / "folder.sav"));
    EXPECT_EQ(FailureOf(dir / "folder.sav"), "Cannot create file \"" + (dir / "folder.sav") +
                                                 "\". " + testsupport::FolderAsFileText());

    EXPECT_EQ(FailureOf(dir / "gone/s.sav"), "Cannot create file \"" + (dir / "gone/s.sav") +
                                                 "\". " + testsupport::MissingFolderText());
}

}  // namespace
