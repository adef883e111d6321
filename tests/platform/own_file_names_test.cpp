// The names that our own files carry beside a save, pinned to the letter: a
// temporary file or a backup left by one version must be known to the next,
// which removes the one and finds the other.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/backups.h"
#include "platform/file_replace.h"
#include "platform/native_file.h"
#include "support/temp_dir.h"

namespace {

using testsupport::TempDir;

std::string Repeat(std::string_view piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

// In capitals, which Windows compares them in, so that both systems give the
// same names. The lengths reach past one and two of the hash's 32-byte blocks.
TEST(OwnFileNames, TemporaryNamesStayAsTheyWere) {
    struct Case {
        std::string save;
        std::uint32_t unique;
        std::string name;
    };
    const Case cases[] = {
        {"S.SAV", 0, ".ive-ae783fa357e8ed91-00000000.tmp"},
        {"SLOT1.SAV", 0x1234abcd, ".ive-1991b770a9d37508-1234abcd.tmp"},
        {Repeat("A", 28) + ".SAV", 0xffffffff, ".ive-bdb16d5a066015d5-ffffffff.tmp"},
        {Repeat("B", 29) + ".SAV", 7, ".ive-98c1080346abc1aa-00000007.tmp"},
        {Repeat("存档", 11) + "SLOT1.SAV", 42, ".ive-56a51b913fcbb4e4-0000002a.tmp"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::TemporaryNameFor(c.save, c.unique), c.name) << c.save;
    }
}

// A name too long to take a backup's ending is cut at a whole character, and
// a hash of the whole name follows the cut.
TEST(OwnFileNames, BackupsOfLongNamesStayAsTheyWere) {
    struct Case {
        std::string save;
        std::string stem;
    };
    const Case cases[] = {
        {Repeat("a", 240) + ".sav", Repeat("a", 220) + "~69540779"},
        // 220 bytes would end inside the 74th character.
        {Repeat("存", 82) + ".sav", Repeat("存", 73) + "~ea17b529"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const std::string save = dir.Write(c.save, "x");
        const std::string before = dir.Write(c.stem + ".20200101-000000.bak", "old");
        const std::string made = platform::KeepBackup(save, std::chrono::system_clock::now());
        const std::string name = platform::Utf8Of(platform::FsPath(made).filename());
        EXPECT_EQ(name.substr(0, c.stem.size() + 1), c.stem + ".") << c.save;
        EXPECT_EQ(platform::BackupsOf(save), (std::vector<std::string>{made, before})) << c.save;
    }
}

}  // namespace
