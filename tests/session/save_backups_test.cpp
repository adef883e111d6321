// A store's backup and its record on a fixture game: a record that cannot be
// written refuses the store, a store that died after its landing leaves its
// backup the one a restore takes.

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/backups.h"
#include "platform/file_replace.h"
#include "platform/native_file.h"
#include "session/save_session.h"
#include "support/error_message.h"
#include "support/fixture_game.h"
#include "support/open_session.h"

#ifndef _WIN32
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#endif

namespace {

namespace fs = std::filesystem;
using testsupport::OpenFixture;
using testsupport::ReadBytes;

// A full disk leaves room for a backup made as a link but not for the
// record's new line: the store is refused before the save is touched, naming
// the cause, and keeps its edits for a later try.
TEST(SaveBackups, ARecordThatCannotBeWrittenRefusesTheStoreBeforeTheSaveChanges) {
#ifdef _WIN32
    GTEST_SKIP() << "a small disk of its own needs a mount";
#else
    if (::geteuid() != 0) GTEST_SKIP() << "mounting a small tmpfs needs root";
    testsupport::TempDir dir;
    if (::mount("tmpfs", dir.Path().c_str(), "tmpfs", 0, "size=2m") != 0) {
        GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
    }
    const auto paths = testsupport::WriteFixtureGame(dir);
    session::SaveSession s = OpenFixture(paths);
    s.Assign(1, 3, std::nullopt);
    const std::vector<std::uint8_t> before = ReadBytes(paths.savePath);
    // Fill the disk to the last page.
    const std::string filler = dir / "filler";
    {
        FILE* f = std::fopen(filler.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        const std::vector<char> page(4096, 'f');
        while (std::fwrite(page.data(), 1, page.size(), f) == page.size() && std::fflush(f) == 0) {
        }
        std::fclose(f);
    }
    const std::string record = platform::BackupRecordOf(paths.savePath);
    EXPECT_EQ(testsupport::MessageOf([&] { s.Store(); }),
              "Cannot make a backup of \"" + paths.savePath +
                  "\", so nothing was written. Cannot write file \"" + record + "\". Disk full");
    EXPECT_EQ(ReadBytes(paths.savePath), before);
    EXPECT_TRUE(platform::BackupEntriesOf(paths.savePath).empty());
    EXPECT_TRUE(s.HasUnsavedEdits());

    fs::remove(filler);
    EXPECT_EQ(s.Store(), session::Stored::Written);
    ASSERT_EQ(platform::BackupsOf(paths.savePath).size(), 1u);
    EXPECT_EQ(ReadBytes(platform::BackupsOf(paths.savePath)[0]), before);
    EXPECT_EQ(OpenFixture(paths).Slot(1).item, 3);
    ::umount2(dir.Path().c_str(), MNT_DETACH);
#endif
}

// A store that lands and dies before it marks its backup (a kill, a full
// disk at that moment): the backup is still the newest, and a restore takes
// it, never the one before.
TEST(SaveBackups, AStoreThatDiedAfterItsLandingIsRestoredFromItsOwnBackup) {
    testsupport::TempDir dir;
    const auto paths = testsupport::WriteFixtureGame(dir);
    {
        session::SaveSession s = OpenFixture(paths);
        s.Assign(1, 3, std::nullopt);
        ASSERT_EQ(s.Store(), session::Stored::Written);
    }
    const std::vector<std::uint8_t> second = ReadBytes(paths.savePath);
    const auto when = std::chrono::system_clock::now() + std::chrono::seconds(1);
    const std::string backup =
        platform::MakeNotedBackup(paths.savePath, when, platform::SaveLockHeld::No);
    std::vector<std::uint8_t> third = second;
    third[0] ^= 1;
    platform::ReplaceFileContents(paths.savePath, third);

    EXPECT_EQ(platform::BackupsOf(paths.savePath).front(), backup);
    EXPECT_EQ(session::RestoreBackup(paths.savePath, std::nullopt), backup);
    EXPECT_EQ(ReadBytes(paths.savePath), second);
}

}  // namespace
