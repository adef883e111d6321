#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/file_replace.h"
#include "platform/native_file.h"
#include "support/error_message.h"
#include "support/held_file.h"
#include "support/system_texts.h"
#include "support/temp_dir.h"

namespace {

using testsupport::HeldFile;
using testsupport::ReadBytes;
using testsupport::TempDir;

const std::vector<std::uint8_t> kOld = {'o', 'l', 'd', ' ', 's', 'a', 'v', 'e'};
const std::vector<std::uint8_t> kNew = {'n', 'e', 'w', 0, 0xFF};

using testsupport::NamesIn;

#ifdef _WIN32
std::string FailureOf(const std::string& path) {
    return testsupport::MessageOf([&] { platform::ReplaceFileContents(path, kNew); });
}
#endif

// The game, or a second editor, may hold the save open while it is saved.
TEST(ReplaceFileContents, ASaveHeldOpenByAnotherProgram) {
    TempDir dir;
    const std::string folder = dir / "存档 目录";
    const std::string path = dir.Write("存档 目录/slot1.sav", kOld);
#ifdef _WIN32
    // Windows keeps a file that is open from being replaced: the save fails
    // with its message and the file stays as it was.
    for (const auto sharing : {HeldFile::Sharing::Read, HeldFile::Sharing::Nothing}) {
        HeldFile held(path, sharing);
        EXPECT_EQ(FailureOf(path),
                  "Cannot create file \"" + path + "\". " + testsupport::HeldFileText());
    }
    {
        // A holder that lets others write still keeps the file from being
        // renamed, so the failure comes from the replace step itself.
        HeldFile held(path, HeldFile::Sharing::ReadAndWrite);
        EXPECT_EQ(FailureOf(path).rfind("Cannot create file \"" + path + "\". ", 0), 0u);
        EXPECT_EQ(held.ReadAll(), kOld);
    }
    EXPECT_EQ(ReadBytes(path), kOld);
#else
    // Linux has no such locks. The save puts a new file under the name, so
    // the holder goes on reading the whole old save, never a mix of the two.
    HeldFile held(path, HeldFile::Sharing::Nothing);
    platform::ReplaceFileContents(path, kNew);
    EXPECT_EQ(ReadBytes(path), kNew);
    EXPECT_EQ(held.ReadAll(), kOld);
#endif
    EXPECT_EQ(NamesIn(folder), std::vector<std::string>{"slot1.sav"});
}

}  // namespace
