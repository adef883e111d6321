#include "platform/backups.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <filesystem>

#include "platform/native_file.h"
#include "support/error_message.h"
#include "support/temp_dir.h"

#ifdef _WIN32
#include "platform/windows_api.h"
#else
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#endif

namespace {

namespace fs = std::filesystem;
using platform::BackupMethod;
using testsupport::TempDir;

// 2026-03-04 05:06:07 local time, and `seconds` later.
std::chrono::system_clock::time_point At(int seconds = 0) {
    std::tm local{};
    local.tm_year = 2026 - 1900;
    local.tm_mon = 2;
    local.tm_mday = 4;
    local.tm_hour = 5;
    local.tm_min = 6;
    local.tm_sec = 7 + seconds;
    local.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

std::string NameOf(const std::string& path) { return fs::path(path).filename().string(); }

// As a save replaces the file: a new one put in its place.
void Replace(const TempDir& dir, const std::string& save, std::string_view bytes) {
    fs::rename(dir.Write("new", bytes), save);
}

TEST(KeepBackup, NamesBackupsByTheSecondAndNumbersThoseOfTheSameSecond) {
    for (const BackupMethod method : {BackupMethod::LinkWhereAllowed, BackupMethod::Copy}) {
        TempDir dir;
        const std::string save = dir.Write("s.sav", "first");
        EXPECT_EQ(NameOf(platform::KeepBackup(save, At(), method)), "s.sav.20260304-050607.bak");
        Replace(dir, save, "second");
        EXPECT_EQ(NameOf(platform::KeepBackup(save, At(), method)), "s.sav.20260304-050607-2.bak");
        Replace(dir, save, "third");
        EXPECT_EQ(NameOf(platform::KeepBackup(save, At(1), method)), "s.sav.20260304-050608.bak");

        const std::vector<std::string> backups = platform::BackupsOf(save);
        ASSERT_EQ(backups.size(), 3u);
        // Newest first, and each holds the bytes the save had when it was made.
        const std::string expected[] = {"third", "second", "first"};
        for (std::size_t i = 0; i < 3; ++i) {
            const auto bytes = testsupport::ReadBytes(backups[i]);
            EXPECT_EQ(std::string(bytes.begin(), bytes.end()), expected[i]) << backups[i];
        }
    }
}

// How many names the file has. The C library of Windows always says one, so
// there the file system is asked.
std::uintmax_t LinkCount(const std::string& path) {
#ifdef _WIN32
    HANDLE file = CreateFileW(platform::Wide(path).c_str(), 0,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return 0;
    BY_HANDLE_FILE_INFORMATION info{};
    const bool known = GetFileInformationByHandle(file, &info);
    CloseHandle(file);
    return known ? info.nNumberOfLinks : 0;
#else
    return fs::hard_link_count(path);
#endif
}

// The save is replaced by a new file, never written in place, so a link to
// the old one keeps the old bytes without a copy.
TEST(KeepBackup, LinksWhereTheSystemAllowsAndCopiesOtherwise) {
    TempDir dir;
    const std::string save = dir.Write("s.sav", "old");
    const std::string linked = platform::KeepBackup(save, At(), BackupMethod::LinkWhereAllowed);
    const std::string copied = platform::KeepBackup(save, At(), BackupMethod::Copy);
    EXPECT_EQ(LinkCount(save), 2u);
    EXPECT_TRUE(fs::equivalent(save, linked));
    EXPECT_FALSE(fs::equivalent(save, copied));
    EXPECT_EQ(testsupport::ReadBytes(copied), testsupport::ReadBytes(save));
}

// What the editor did not make is never removed nor listed: look-alike names
// of the user's own, an empty folder and a link of such a name (its target
// stays too), and files of other saves.
TEST(KeepBackup, KeepsTheOldestAndTheNewestTenOfItsOwnAndTouchesNoOtherFile) {
    TempDir dir;
    const std::string save = dir.Write("s.sav", "x");
    const std::vector<std::string> others = {"s.sav.bak",
                                             "s.sav.2020-01-01.bak",
                                             "s.sav.20200101-000000.bak.txt",
                                             "t.sav.20200101-000000.bak",
                                             "s.sav.20200101-000000-1.bak",
                                             "xs.sav.20200101-000000.bak",
                                             "s.sav.20200101-000000.bak"};
    for (const std::string& name : others) dir.Write(name, "user's own");
    fs::create_directory(platform::FsPath(dir / "s.sav.20200102-000000.bak"));
    const std::string target = dir.Write("target", "the link's target");
    std::error_code linkError;  // Windows gives links to the privileged only
    fs::create_symlink(platform::FsPath(target),
                       platform::FsPath(dir / "s.sav.20200103-000000.bak"), linkError);
    for (int i = 0; i < 12; ++i) platform::KeepBackup(save, At(i));

    // The oldest, then the newest ten; the second made is gone.
    const std::vector<std::string> backups = platform::BackupsOf(save);
    ASSERT_EQ(backups.size(), 11u);
    EXPECT_EQ(NameOf(backups.front()), "s.sav.20260304-050618.bak");
    EXPECT_EQ(NameOf(backups[9]), "s.sav.20260304-050609.bak");
    EXPECT_EQ(NameOf(backups.back()), "s.sav.20260304-050607.bak");
    EXPECT_FALSE(fs::exists(platform::FsPath(dir / "s.sav.20260304-050608.bak")));
    for (const std::string& name : others) {
        EXPECT_TRUE(fs::exists(platform::FsPath(dir / name))) << name;
    }
    EXPECT_TRUE(fs::is_directory(platform::FsPath(dir / "s.sav.20200102-000000.bak")));
    if (!linkError) {
        EXPECT_TRUE(fs::is_symlink(platform::FsPath(dir / "s.sav.20200103-000000.bak")));
    }
    EXPECT_TRUE(fs::exists(platform::FsPath(target)));
}

// The clock set back (summer time ending, a corrected clock) gives the new
// backup a name that sorts before the others: it is still the newest, and
// the next one to go is the oldest but one in the order they were made.
TEST(KeepBackup, OrdersBackupsByWhenTheyWereMadeNotByTheClockInTheirNames) {
    TempDir dir;
    const std::string save = dir.Write("s.sav", "x");
    for (int i = 0; i < 11; ++i) platform::KeepBackup(save, At(3600 + i));
    const std::string behind = platform::KeepBackup(save, At());
    std::vector<std::string> backups = platform::BackupsOf(save);
    ASSERT_EQ(backups.size(), 11u);
    EXPECT_EQ(backups.front(), behind);
    EXPECT_EQ(NameOf(backups.back()), "s.sav.20260304-060607.bak");
    EXPECT_FALSE(fs::exists(platform::FsPath(dir / "s.sav.20260304-060608.bak")));

    // The same second again: a new number, never the name of another file.
    const std::string again = platform::KeepBackup(save, At());
    EXPECT_EQ(NameOf(again), "s.sav.20260304-050607-2.bak");
    backups = platform::BackupsOf(save);
    EXPECT_EQ(backups.front(), again);
    EXPECT_EQ(backups[1], behind);
}

// The record is outside input too: what cannot be read in it is forgotten,
// never followed, and the next backup is made and recorded all the same.
TEST(KeepBackup, ADamagedRecordForgetsWhatItLostAndFailsNothing) {
    TempDir dir;
    const std::string save = dir.Write("s.sav", "x");
    const std::string kept = platform::KeepBackup(save, At());
    const std::string lost = platform::KeepBackup(save, At(1));
    const std::string user = dir.Write("s.sav.20200101-000000.bak", "user's own");
    const std::string record = platform::BackupRecordOf(save);
    EXPECT_EQ(NameOf(record), ".s.sav.ive-backups");
#ifdef _WIN32
    // Hidden there as its dot hides it elsewhere.
    EXPECT_NE(GetFileAttributesW(platform::Wide(record).c_str()) & FILE_ATTRIBUTE_HIDDEN, 0u);
#endif
    const std::vector<std::uint8_t> bytes = testsupport::ReadBytes(record);
    std::string text(bytes.begin(), bytes.end());
    text = text.substr(0, text.find(NameOf(lost)) - 1);  // cut within the second line
    text += "\n\x01\xff garbage\n1\t2\n1\t1\t../escape.sav.20200101-000000.bak\n";
    text += "1\t12345\ts.sav.20200101-000000.bak\n";  // not the file that has the name
    dir.Write(".s.sav.ive-backups", text);
    EXPECT_EQ(platform::BackupsOf(save), std::vector<std::string>{kept});

    for (int i = 2; i < 14; ++i) platform::KeepBackup(save, At(i));
    EXPECT_EQ(platform::BackupsOf(save).size(), 11u);
    EXPECT_EQ(platform::BackupsOf(save).back(), kept);
    EXPECT_TRUE(fs::exists(platform::FsPath(lost)));
    EXPECT_TRUE(fs::exists(platform::FsPath(user)));
}

TEST(KeepBackup, TheNewestOfManyInOneSecondIsKept) {
    TempDir dir;
    const std::string save = dir.Write("s.sav", "x");
    for (int i = 0; i < 12; ++i) {
        const std::string made = platform::KeepBackup(save, At());
        EXPECT_EQ(platform::BackupsOf(save).front(), made) << i;
    }
    // The oldest stays; the one after it went first.
    EXPECT_EQ(NameOf(platform::BackupsOf(save).back()), "s.sav.20260304-050607.bak");
    EXPECT_FALSE(fs::exists(dir / "s.sav.20260304-050607-2.bak"));
    EXPECT_TRUE(fs::exists(dir / "s.sav.20260304-050607-3.bak"));
}

TEST(KeepBackup, ASaveWithALongNameHasBackupsThatFitBesideIt) {
    TempDir dir;
    const std::string name = std::string(240, 'a') + ".sav";  // 244 bytes
    const std::string save = dir.Write(name, "x");
    const std::string other = dir.Write(std::string(240, 'a') + "b.sav", "y");
    const std::string made = platform::KeepBackup(save, At());
    EXPECT_LE(NameOf(made).size(), 255u);
    EXPECT_EQ(platform::BackupsOf(save), std::vector<std::string>{made});
    EXPECT_TRUE(platform::BackupsOf(other).empty());
}

TEST(KeepBackup, FailsNamingTheSaveWhenNoneCanBeMade) {
    TempDir dir;
    const std::string missing = dir / "none.sav";
    EXPECT_EQ(testsupport::MessageOf([&] { platform::KeepBackup(missing, At()); })
                  .rfind("Cannot make a backup of \"" + platform::FullPath(missing) +
                             "\", so nothing was written. ",
                         0),
              0u);
#ifndef _WIN32
    const std::string save = dir.Write("ro/s.sav", "x");
    const std::string folder = dir / "ro";
    // The super-user writes into any folder of a writable file system; for
    // it, the folder is a file system mounted read-only.
    bool mounted = false;
    if (::geteuid() == 0) {
        if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=64k") != 0) {
            GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
        }
        mounted = true;
        dir.Write("ro/s.sav", "x");
        ASSERT_EQ(::mount("tmpfs", folder.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=64k"), 0)
            << std::strerror(errno);
    } else {
        ::chmod(folder.c_str(), 0555);
    }
    for (const BackupMethod method : {BackupMethod::LinkWhereAllowed, BackupMethod::Copy}) {
        EXPECT_EQ(testsupport::MessageOf([&] {
                      platform::KeepBackup(save, At(), method);
                  }).rfind("Cannot make a backup of \"" + platform::FullPath(save) + "\"", 0),
                  0u);
    }
    EXPECT_EQ(testsupport::NamesIn(folder), std::vector<std::string>{"s.sav"});
    if (mounted) {
        ::umount2(folder.c_str(), MNT_DETACH);
    } else {
        ::chmod(folder.c_str(), 0755);
    }
#endif
}

}  // namespace
