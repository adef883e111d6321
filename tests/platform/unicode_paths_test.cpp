#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/file_replace.h"
#include "platform/memory_stream.h"
#include "platform/native_file.h"
#include "platform/text_lists.h"
#include "support/error_message.h"
#include "support/system_texts.h"
#include "support/temp_dir.h"

namespace {

using testsupport::ReadBytes;
using testsupport::TempDir;

using testsupport::NamesIn;

// Saves lie under folders such as C:\Users\张三\Documents. A name handed to
// the system as bytes of the wrong code page reaches another file or none,
// so every operation is made on a file that only its true name reaches.
TEST(UnicodePaths, EveryFileOperationReachesTheFileOfThatName) {
    TempDir dir;
    const std::string folder = dir / "存档 目录/模组 一";
    const std::string path = dir.Write("存档 目录/模组 一/存档 1.sav", "first\r\nsecond");

    EXPECT_TRUE(platform::IsRegularFile(path));
    EXPECT_EQ(platform::FullPath(path), path);

    platform::MemoryStream stream;
    stream.LoadFromFile(path);
    EXPECT_EQ(stream.Size(), 13);

    platform::TextList lines;
    platform::LoadTextList(path, lines);
    EXPECT_EQ(lines, (platform::TextList{"first", "second"}));

    const std::vector<std::uint8_t> bytes = {'n', 'e', 'w', 0xE5};
    platform::ReplaceFileContents(path, bytes);
    EXPECT_EQ(ReadBytes(path), bytes);
    EXPECT_EQ(NamesIn(folder), std::vector<std::string>{"存档 1.sav"});

    const std::string created = dir / "存档 目录/模组 一/新 存档.sav";
    platform::ReplaceFileContents(created, bytes);
    EXPECT_EQ(ReadBytes(created), bytes);
    EXPECT_EQ(NamesIn(folder).size(), 2u);
}

TEST(UnicodePaths, MessagesNameTheFileInUtf8) {
    TempDir dir;
    dir.Write("存档 目录/a.txt", "");
    const std::string missing = dir / "存档 目录/不在 这里.sav";
    EXPECT_EQ(testsupport::MessageOf([&] { platform::MemoryStream().LoadFromFile(missing); }),
              "Cannot open file \"" + missing + "\". " + testsupport::MissingFileText());
}

}  // namespace
