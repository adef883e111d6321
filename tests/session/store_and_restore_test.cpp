#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <thread>

#include "platform/backups.h"
#include "platform/messages.h"
#include "platform/native_file.h"
#include "session/save_session.h"
#include "support/error_message.h"
#include "support/fixture_game.h"
#include "support/system_texts.h"

#ifndef _WIN32
#include <sys/resource.h>
#endif

namespace {

using session::MissingSave;
using session::SaveSession;
using testsupport::MessageOf;

SaveSession Open(const testsupport::FixturePaths& paths,
                 MissingSave missing = MissingSave::NameTheReason) {
    return SaveSession::Open(paths.gameFolder, paths.savePath, missing);
}

}  // namespace

namespace {

TEST(SaveSession, EachStoreKeepsTheSaveAsItWasUnlessAskedNotTo) {
    testsupport::TempDir dir;
    const auto paths = testsupport::WriteFixtureGame(dir);
    SaveSession s = Open(paths);
    s.Assign(1, 3, std::nullopt);
    s.Store(session::Backup::None);
    EXPECT_TRUE(platform::BackupsOf(paths.savePath).empty());
    const std::vector<std::uint8_t> first = testsupport::ReadBytes(paths.savePath);

    s.Assign(1, 4, std::nullopt);
    s.Store();
    const std::vector<std::string> backups = platform::BackupsOf(paths.savePath);
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_EQ(testsupport::ReadBytes(backups[0]), first);

    // Restoring puts the newest backup back and keeps what it replaced.
    EXPECT_EQ(session::RestoreBackup(paths.savePath, std::nullopt), backups[0]);
    EXPECT_EQ(testsupport::ReadBytes(paths.savePath), first);
    EXPECT_EQ(platform::BackupsOf(paths.savePath).size(), 2u);
    EXPECT_EQ(Open(paths).Slot(1).item, 3);
}

TEST(SaveSession, RestoreTakesOnlyABackupOfThatSave) {
    testsupport::TempDir dir;
    const auto paths = testsupport::WriteFixtureGame(dir);
    // The full paths held by name: GCC 12 at -O3 takes a text put in front of
    // a temporary string for an overlapping copy (-Wrestrict).
    const std::string save = platform::FullPath(paths.savePath);
    EXPECT_EQ(MessageOf([&] { session::RestoreBackup(paths.savePath, std::nullopt); }),
              "The save \"" + save + "\" has no backups beside it");
    const std::string other = dir.Write("user/Saves/Demo/other.sav", "x");
    const std::string otherFull = platform::FullPath(other);
    EXPECT_EQ(MessageOf([&] { session::RestoreBackup(paths.savePath, other); }),
              "\"" + otherFull + "\" is not a backup of the save \"" + save + "\"");
    EXPECT_TRUE(platform::BackupsOf(paths.savePath).empty());
}

// The game's write that the old stamp (size and modification time) missed:
// the same size, within the same second, the time even set back.
TEST(SaveSession, StoreRefusesASameSizeWriteThatKeepsTheTime) {
    struct Case {
        const char* what;
        bool inPlace;
    };
    for (const Case c : {Case{"written into", true}, Case{"a new file renamed over it", false}}) {
        SCOPED_TRACE(c.what);
        testsupport::TempDir dir;
        const auto paths = testsupport::WriteFixtureGame(dir);
        SaveSession s = Open(paths);
        s.Assign(1, 3, std::nullopt);

        const auto loadedAt = std::filesystem::last_write_time(paths.savePath);
        std::vector<std::uint8_t> newer = testsupport::ReadBytes(paths.savePath);
        newer[2000 - 856] = 4;
        if (c.inPlace) {
            std::fstream out(platform::FsPath(paths.savePath),
                             std::ios::binary | std::ios::in | std::ios::out);
            out.write(reinterpret_cast<const char*>(newer.data()),
                      static_cast<std::streamsize>(newer.size()));
        } else {
            std::filesystem::rename(platform::FsPath(dir.Write("game.tmp", newer)),
                                    platform::FsPath(paths.savePath));
        }
        std::filesystem::last_write_time(platform::FsPath(paths.savePath), loadedAt);

        EXPECT_EQ(MessageOf([&] { s.Store(); }),
                  platform::FormatMessage(platform::msg::kChangedSinceLoad, s.SavePath()));
        EXPECT_EQ(testsupport::ReadBytes(paths.savePath), newer);
        EXPECT_TRUE(platform::BackupsOf(paths.savePath).empty());
    }
}

// Two of our own saves of one load at once (the window and the command line,
// say): one lands, the other is refused, and no edit is reported saved that
// is not on disk.
TEST(SaveSession, OfTwoStoresOfOneVersionAtOnceOneLandsAndTheOtherIsRefused) {
    testsupport::TempDir dir;
    const auto paths = testsupport::WriteFixtureGame(dir);
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        SaveSession sessions[2] = {Open(paths), Open(paths)};
        sessions[0].Assign(1, 3, std::nullopt);
        sessions[1].Assign(2, 4, std::nullopt);
        std::string messages[2];
        std::thread stores[2];
        for (int i = 0; i < 2; ++i) {
            stores[i] =
                std::thread([&, i] { messages[i] = MessageOf([&] { sessions[i].Store(); }); });
        }
        for (std::thread& t : stores) t.join();

        const int landed = messages[0] == "no error" ? 0 : 1;
        ASSERT_EQ(messages[landed], "no error");
        ASSERT_EQ(messages[1 - landed], platform::FormatMessage(platform::msg::kChangedSinceLoad,
                                                                sessions[0].SavePath()));
        const SaveSession now = Open(paths);
        ASSERT_EQ(now.Slot(landed + 1).item, landed == 0 ? 3 : 4);
        // Put back as loaded, for the next round.
        SaveSession reset = Open(paths);
        reset.Assign(1, 1, std::nullopt);
        reset.Assign(2, 2, std::nullopt);
        reset.Store(session::Backup::None);
    }
}

TEST(SaveSession, ASaveWithTheLongestNameAllowedIsStoredWithItsBackups) {
    testsupport::TempDir dir;
    testsupport::FixtureContents contents;
    contents.saveName.clear();
    for (int i = 0; i < 82; ++i) contents.saveName += "存";
    contents.saveName += "slot1.sav";
    ASSERT_EQ(contents.saveName.size(), 255u);
    const auto paths = testsupport::WriteFixtureGame(dir, contents);
    // Another long name with the same beginning has backups of its own.
    std::string sibling = paths.savePath;
    sibling.replace(sibling.size() - 9, 9, "slot2.sav");
    dir.Write("user/Saves/Demo/" + contents.saveName.substr(0, 246) + "slot2.sav", "x");

    SaveSession s = Open(paths);
    s.Assign(1, 3, std::nullopt);
    s.Store();
    s.Assign(1, 4, std::nullopt);
    s.Store();

    EXPECT_EQ(Open(paths).Slot(1).item, 4);
    const std::vector<std::string> backups = platform::BackupsOf(paths.savePath);
    ASSERT_EQ(backups.size(), 2u);
    EXPECT_EQ(testsupport::ReadBytes(backups[0])[2000 - 856], 3);
    EXPECT_TRUE(platform::BackupsOf(sibling).empty());
}

}  // namespace

namespace {

using session::Stored;

// Things that move the file's times but leave its bytes as loaded: none is a
// change by another program, and a retry after a refused store lands.
TEST(SaveSession, AFileWhoseTimesMovedButNotItsBytesIsNoChange) {
    namespace fs = std::filesystem;
    struct Case {
        const char* what;
        std::function<void(const std::string&)> before;
        // When set, the first store is refused; this undoes `before`.
        std::function<void(const std::string&)> undo;
    };
    const auto writable = [](const std::string& path, bool on) {
        fs::permissions(platform::FsPath(path), fs::perms::owner_write | fs::perms::group_write,
                        on ? fs::perm_options::add : fs::perm_options::remove);
    };
    const Case cases[] = {
        {"made read-only, then writable again", [&](auto& p) { writable(p, false); },
         [&](auto& p) { writable(p, true); }},
        {"its time set",
         [](auto& p) {
             fs::last_write_time(platform::FsPath(p),
                                 fs::last_write_time(platform::FsPath(p)) + std::chrono::hours(1));
         },
         nullptr},
        {"its own bytes written into it",
         [](auto& p) {
             const std::vector<std::uint8_t> bytes = testsupport::ReadBytes(p);
             std::fstream out(platform::FsPath(p), std::ios::binary | std::ios::in | std::ios::out);
             out.write(reinterpret_cast<const char*>(bytes.data()),
                       static_cast<std::streamsize>(bytes.size()));
         },
         nullptr},
        {"a name added and taken away again",
         [](auto& p) {
             fs::create_hard_link(platform::FsPath(p), platform::FsPath(p + ".link"));
             fs::remove(platform::FsPath(p + ".link"));
         },
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::TempDir dir;
        const auto paths = testsupport::WriteFixtureGame(dir);
        const std::vector<std::uint8_t> loaded = testsupport::ReadBytes(paths.savePath);
        SaveSession s = Open(paths);
        s.Assign(1, 3, std::nullopt);
        c.before(paths.savePath);
        if (c.undo) {
            EXPECT_EQ(MessageOf([&] { s.Store(); }).rfind("Cannot create file", 0), 0u);
            c.undo(paths.savePath);
        }
        EXPECT_FALSE(s.ChangedOnDisk());
        EXPECT_EQ(s.CheckStore(), Stored::Written);
        EXPECT_EQ(s.Store(), Stored::Written);
        EXPECT_EQ(Open(paths).Slot(1).item, 3);
        const std::vector<std::string> backups = platform::BackupsOf(paths.savePath);
        ASSERT_EQ(backups.size(), 1u);
        EXPECT_EQ(testsupport::ReadBytes(backups[0]), loaded);
    }
}

TEST(SaveSession, AStoreWithNothingToWriteWritesNothing) {
    testsupport::TempDir dir;
    const auto paths = testsupport::WriteFixtureGame(dir);
    const auto unchanged = [&](const platform::FileStamp& before) {
        EXPECT_TRUE(platform::StampOf(paths.savePath) == before);
    };
    SaveSession s = Open(paths);
    const platform::FileStamp loaded = platform::StampOf(paths.savePath);
    EXPECT_EQ(s.CheckStore(), Stored::NothingToWrite);
    EXPECT_EQ(s.Store(), Stored::NothingToWrite);
    s.Assign(1, 1, 1);  // what the slot holds already
    EXPECT_EQ(s.Store(), Stored::NothingToWrite);
    s.Assign(1, 3, std::nullopt);
    s.Assign(1, 1, std::nullopt);  // and back
    EXPECT_EQ(s.Store(), Stored::NothingToWrite);
    unchanged(loaded);
    EXPECT_TRUE(platform::BackupsOf(paths.savePath).empty());
    EXPECT_EQ(testsupport::NamesIn(dir / "user/Saves/Demo"), std::vector<std::string>{"slot1.sav"});

    // After a store of its own, the same holds against what it wrote.
    s.Assign(1, 3, std::nullopt);
    EXPECT_EQ(s.Store(), Stored::Written);
    const platform::FileStamp stored = platform::StampOf(paths.savePath);
    EXPECT_EQ(s.Store(), Stored::NothingToWrite);
    unchanged(stored);
    EXPECT_EQ(platform::BackupsOf(paths.savePath).size(), 1u);
}

// Only the editor's own backups are restored without a name, and a named
// file must be able to be a save: a notes file under a backup's name would
// otherwise become the save.
TEST(SaveSession, RestoreTakesTheEditorsBackupsOrANamedFileThatCanBeASave) {
    testsupport::TempDir dir;
    const auto paths = testsupport::WriteFixtureGame(dir);
    const std::vector<std::uint8_t> save = testsupport::ReadBytes(paths.savePath);
    const std::string folder = "user/Saves/Demo/";
    const std::string notes = dir.Write(folder + "slot1.sav.29990101-000000.bak", "my notes\n");
    EXPECT_EQ(
        MessageOf([&] { session::RestoreBackup(paths.savePath, std::nullopt); }),
        platform::FormatMessage(platform::msg::kNoBackups, platform::FullPath(paths.savePath)));

    // The anchor's own place is 24 bytes before the end: in 100 bytes the
    // block would begin before the file.
    const std::vector<std::uint8_t> shortSave(100, 7);
    const std::string outside = dir.Write(folder + "slot1.sav.29990101-000001.bak", shortSave);
    for (const std::string& named : {notes, outside}) {
        SCOPED_TRACE(named);
        EXPECT_EQ(MessageOf([&] { session::RestoreBackup(paths.savePath, named); }),
                  platform::FormatMessage(platform::msg::kNotASave, platform::FullPath(named)));
    }
    EXPECT_EQ(testsupport::ReadBytes(paths.savePath), save);
    EXPECT_TRUE(platform::BackupsOf(paths.savePath).empty());

    // A bare name is one in the save's folder.
    std::vector<std::uint8_t> older = save;
    older[2000 - 856] = 4;
    const std::string bare = "slot1.sav.20200101-000000.bak";
    const std::string full = platform::FullPath(dir.Write(folder + bare, older));
    EXPECT_EQ(session::RestoreBackup(paths.savePath, bare), full);
    EXPECT_EQ(testsupport::ReadBytes(paths.savePath), older);
    ASSERT_EQ(platform::BackupsOf(paths.savePath).size(), 1u);
    EXPECT_EQ(testsupport::ReadBytes(platform::BackupsOf(paths.savePath)[0]), save);
}

}  // namespace

#ifndef _WIN32

namespace {

// A limit on the size of the files this process writes, while the object
// lives: a save then fails while it writes, after its backup was made.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &before_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = before_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &before_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit before_{};
    void (*oldHandler_)(int) = nullptr;
};

std::string SaveOfBackup(const std::string& backup) {
    const std::vector<std::uint8_t> bytes = testsupport::ReadBytes(backup);
    return std::string(bytes.begin(), bytes.end());
}

// Each failed save takes its backup with it and prunes nothing, so the ten
// backups of ten good saves survive ten failures, and the next save lands.
TEST(SaveSession, TenFailedSavesChangeNoBackupAndTheNextOneLands) {
    testsupport::TempDir dir;
    const auto paths = testsupport::WriteFixtureGame(dir);
    for (int i = 0; i < 10; ++i) {
        SaveSession s = Open(paths);
        s.Assign(1 + i, 3, std::nullopt);
        ASSERT_EQ(s.Store(), Stored::Written);
    }
    const std::vector<std::string> backups = platform::BackupsOf(paths.savePath);
    ASSERT_EQ(backups.size(), 10u);
    std::vector<std::string> contents(backups.size());
    std::transform(backups.begin(), backups.end(), contents.begin(), SaveOfBackup);

    SaveSession s = Open(paths);
    s.Assign(20, 4, std::nullopt);
    const std::vector<std::uint8_t> before = testsupport::ReadBytes(paths.savePath);
    {
        const FileSizeLimit limit(before.size() / 2);
        for (int i = 0; i < 10; ++i) {
            EXPECT_EQ(MessageOf([&] { s.Store(); }),
                      platform::FormatMessage(platform::msg::kCannotWriteFile, s.SavePath(),
                                              platform::msg::kFileTooLarge));
        }
    }
    EXPECT_EQ(testsupport::ReadBytes(paths.savePath), before);
    EXPECT_EQ(platform::BackupsOf(paths.savePath), backups);
    for (std::size_t i = 0; i < backups.size(); ++i) {
        EXPECT_EQ(SaveOfBackup(backups[i]), contents[i]) << backups[i];
    }

    EXPECT_EQ(s.Store(), Stored::Written);
    EXPECT_EQ(Open(paths).Slot(20).item, 4);
    const std::string newest = platform::BackupsOf(paths.savePath).front();
    EXPECT_EQ(testsupport::ReadBytes(newest), before);
    EXPECT_EQ(session::RestoreBackup(paths.savePath, std::nullopt), newest);
    EXPECT_EQ(testsupport::ReadBytes(paths.savePath), before);
}

}  // namespace

#endif
