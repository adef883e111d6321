#include "platform/file_stamp.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "support/error_message.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

std::string RefusalOf(const std::string& path, const platform::FileStamp& stamp) {
    return testsupport::MessageOf([&] { platform::RefuseIfChangedSince(path, stamp); });
}

TEST(RefuseIfChangedSince, RefusesAFileWrittenSinceItWasRead) {
    testsupport::TempDir dir;
    const std::string path = dir.Write("s.sav", "0123456789");
    const platform::FileStamp read = platform::StampOf(path);
    ASSERT_TRUE(read.exists);
    EXPECT_EQ(RefusalOf(path, read), "no error");

    const std::string refusal =
        "The save \"" + path +
        "\" was changed by another program after it was loaded; nothing was written. "
        "Load it again to edit the new version";
    dir.Write("s.sav", "01234567890");  // grew
    EXPECT_EQ(RefusalOf(path, read), refusal);

    dir.Write("s.sav", "abcdefghij");  // same size, written later
    fs::last_write_time(path, fs::last_write_time(path) + std::chrono::seconds(5));
    EXPECT_EQ(RefusalOf(path, read), refusal);

    fs::remove(path);  // gone: our copy is the only one left, and may be written
    EXPECT_EQ(RefusalOf(path, read), "no error");
}

}  // namespace
