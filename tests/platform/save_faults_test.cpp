// What the save leaves on disk when the machine, the disk or the user's file
// system fails it: a process killed mid-save, a disk that fills up, and a
// save file that is made read-only, moved or replaced between load and save.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "pattern_bytes.h"
#include "platform/error.h"
#include "platform/file_replace.h"
#include "platform/file_stamp.h"
#include "savefile/block_locator.h"
#include "savefile/slot_records.h"
#include "support/error_message.h"
#include "support/fixture_game.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testsupport::NamesIn;
using testsupport::PatternBytes;
using testsupport::ReadBytes;
using testsupport::TempDir;

std::size_t HashOf(const std::vector<std::uint8_t>& bytes) {
    return std::hash<std::string_view>{}(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// The save writer (save_writer_main.cpp) as a child process.
class SaveWriter {
  public:
    // `fileSizeLimit`, when not 0, is the most any file of the child may hold;
    // a write beyond it fails as on a full disk.
    SaveWriter(const std::string& path, std::size_t size, std::uint64_t seed,
               rlim_t fileSizeLimit = 0) {
        int ready[2];
        int errors[2];
        if (::pipe2(ready, O_CLOEXEC) != 0 || ::pipe2(errors, O_CLOEXEC) != 0) {
            throw std::runtime_error("pipe");
        }
        const std::vector<std::string> args = {INVEDITOR_SAVE_WRITER_PATH, path,
                                               std::to_string(size), std::to_string(seed)};
        std::vector<char*> argv;
        argv.reserve(args.size() + 1);
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        pid_ = ::fork();
        if (pid_ < 0) throw std::runtime_error("fork");
        if (pid_ == 0) {
            ::dup2(ready[1], STDOUT_FILENO);
            ::dup2(errors[1], STDERR_FILENO);
            if (fileSizeLimit) {
                const rlimit limit{fileSizeLimit, fileSizeLimit};
                ::setrlimit(RLIMIT_FSIZE, &limit);
                ::signal(SIGXFSZ, SIG_IGN);  // the write fails with EFBIG instead
            }
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(ready[1]);
        ::close(errors[1]);
        readyFd_ = ready[0];
        errorsFd_ = errors[0];
    }

    ~SaveWriter() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            Wait();
        }
        ::close(readyFd_);
        ::close(errorsFd_);
    }

    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;

    // True once the child says that the save begins.
    bool WaitReady() {
        char text[6];
        std::size_t got = 0;
        while (got < sizeof text) {
            const ssize_t n = ::read(readyFd_, text + got, sizeof text - got);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            got += static_cast<std::size_t>(n);
        }
        return std::string_view(text, sizeof text) == "ready\n";
    }

    void Kill() { ::kill(pid_, SIGKILL); }

    // The wait status of the ended child.
    int Wait() {
        if (pid_ > 0) {
            while (::waitpid(pid_, &status_, 0) < 0 && errno == EINTR) {
            }
            pid_ = -1;
        }
        return status_;
    }

    // What the child wrote to its standard error, once it has ended.
    std::string Errors() {
        std::string text;
        char buffer[512];
        ssize_t n;
        while ((n = ::read(errorsFd_, buffer, sizeof buffer)) > 0) text.append(buffer, n);
        return text;
    }

  private:
    pid_t pid_ = -1;
    int status_ = 0;
    int readyFd_ = -1;
    int errorsFd_ = -1;
};

bool ExitedWith(int status, int code) { return WIFEXITED(status) && WEXITSTATUS(status) == code; }

// How the new files of saves of slot1.sav begin, whatever their number.
const std::string kTemporaryStart = [] {
    const std::string name = platform::TemporaryNameFor("slot1.sav", 0);
    return name.substr(0, name.size() - std::string("00000000.tmp").size());
}();

TEST(SaveFaults, KilledAtAnyMomentTheSaveIsTheOldBytesOrTheNew) {
    constexpr std::size_t kSize = 4u << 20;
    constexpr int kKills = 60;
    TempDir dir;
    const std::string path = dir / "slot1.sav";
    const std::vector<std::uint8_t> oldBytes = PatternBytes(kSize, 1);
    const std::size_t oldHash = HashOf(oldBytes);
    const std::size_t newHash = HashOf(PatternBytes(kSize, 2));

    // Saves that run to their end, in the same conditions as the ones that
    // are killed. How long the longest takes only spreads the kills over the
    // whole save: before the new file is made, while it is written and
    // flushed, around the rename, and after.
    std::chrono::steady_clock::duration whole{};
    for (int run = 0; run < 3; ++run) {
        dir.Write("slot1.sav", oldBytes);
        SaveWriter writer(path, kSize, 2);
        ASSERT_TRUE(writer.WaitReady());
        const auto began = std::chrono::steady_clock::now();
        ASSERT_TRUE(ExitedWith(writer.Wait(), 0)) << writer.Errors();
        whole = std::max(whole, std::chrono::steady_clock::now() - began);
        ASSERT_EQ(HashOf(ReadBytes(path)), newHash);
        ASSERT_EQ(NamesIn(dir.Path()), std::vector<std::string>{"slot1.sav"});
    }

    int killedMidSave = 0;
    int keptOld = 0;
    int gotNew = 0;
    int strayTemporaries = 0;
    for (int i = 0; i < kKills; ++i) {
        dir.Write("slot1.sav", oldBytes);
        const std::vector<std::string> before = NamesIn(dir.Path());
        SaveWriter writer(path, kSize, 2);
        ASSERT_TRUE(writer.WaitReady());
        std::this_thread::sleep_for(whole * 5 / 4 * i / (kKills - 1));
        writer.Kill();
        const int status = writer.Wait();
        if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) ++killedMidSave;

        ASSERT_TRUE(fs::is_regular_file(path)) << "kill " << i << " left no save file";
        const std::size_t hash = HashOf(ReadBytes(path));
        ASSERT_TRUE(hash == oldHash || hash == newHash)
            << "kill " << i << " left bytes that are neither the old nor the new";
        ++(hash == oldHash ? keptOld : gotNew);
        // Only the unfinished new file may stay behind, under its own name.
        // (A save takes away what the killed ones before it left.)
        const std::vector<std::string> names = NamesIn(dir.Path());
        for (const std::string& name : names) {
            if (name == "slot1.sav") continue;
            EXPECT_EQ(name.rfind(kTemporaryStart, 0), 0u) << name;
            if (std::find(before.begin(), before.end(), name) == before.end()) ++strayTemporaries;
        }
    }

    // The next save takes away what the killed ones left, and nothing else.
    const std::vector<std::string> others = {"slot1.sav.tmp", "slot1.sav.tmp1-2-3",
                                             "u.sav.tmp2024-12-01", "slot2.sav.tmp1-2-3",
                                             platform::TemporaryNameFor("slot2.sav", 5)};
    for (const std::string& name : others) dir.Write(name, "keep");
    dir.Write(platform::TemporaryNameFor("slot1.sav", 99), "left by a save killed before");
    {
        SaveWriter writer(path, kSize, 3);
        ASSERT_TRUE(writer.WaitReady());
        ASSERT_TRUE(ExitedWith(writer.Wait(), 0)) << writer.Errors();
    }
    std::vector<std::string> kept = others;
    kept.push_back("slot1.sav");
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(NamesIn(dir.Path()), kept);
    std::cout << "[ kills    ] " << kKills << " kills (" << killedMidSave
              << " before the save ended): " << keptOld << " left the old bytes, " << gotNew
              << " the new; " << strayTemporaries << " temporary files were left\n";
    RecordProperty("kills", kKills);
    RecordProperty("killed_mid_save", killedMidSave);
    RecordProperty("kept_old", keptOld);
    RecordProperty("got_new", gotNew);
    RecordProperty("stray_temporaries", strayTemporaries);
}

TEST(SaveFaults, ASaveReachedThroughALinkIsWrittenWhereTheLinkPoints) {
    TempDir dir;
    const std::string real = dir.Write("sync/slot1.sav", PatternBytes(5000, 1));
    fs::create_directory(dir / "Saves");
    const std::string link = dir / "Saves/slot1.sav";
    fs::create_symlink(real, link);

    platform::ReplaceFileContents(link, PatternBytes(5000, 2));

    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadBytes(real), PatternBytes(5000, 2));
    EXPECT_EQ(NamesIn(dir / "sync"), std::vector<std::string>{"slot1.sav"});
    EXPECT_EQ(NamesIn(dir / "Saves"), std::vector<std::string>{"slot1.sav"});
}

TEST(SaveFaults, AWriteThatTheSystemCutsShortFailsAndKeepsTheOldFile) {
    // A limit on the size of files fails the write part-way, as a full disk
    // does, on any machine and without privileges.
    TempDir dir;
    const std::vector<std::uint8_t> oldBytes = PatternBytes(10000, 1);
    const std::string path = dir.Write("slot1.sav", oldBytes);

    SaveWriter writer(path, 1u << 20, 2, /*fileSizeLimit=*/64u << 10);
    ASSERT_TRUE(writer.WaitReady());
    EXPECT_TRUE(ExitedWith(writer.Wait(), 1));
    EXPECT_EQ(writer.Errors(),
              "Cannot write file \"" + platform::FullPath(path) + "\". File too large\n");
    EXPECT_EQ(ReadBytes(path), oldBytes);
    EXPECT_EQ(NamesIn(dir.Path()), std::vector<std::string>{"slot1.sav"});
}

// A small file system of its own over a folder, while the object lives.
class SmallDisk {
  public:
    SmallDisk(const std::string& folder, const std::string& options) : folder_(folder) {
        fs::create_directories(folder);
        if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) == 0) {
            mounted_ = true;
        } else {
            error_ = std::strerror(errno);
        }
    }
    ~SmallDisk() {
        if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool Mounted() const { return mounted_; }
    const std::string& Error() const { return error_; }

  private:
    std::string folder_;
    bool mounted_ = false;
    std::string error_;
};

TEST(SaveFaults, AFullDiskFailsTheSaveAndKeepsTheOldFile) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "mounting a small tmpfs needs root; the write cut short by the system "
                        "is tested without it";
    }
    struct Case {
        const char* what;
        const char* options;
        std::size_t size;  // old and new alike: a save keeps its length
        std::string message;
    };
    const Case cases[] = {
        // The new bytes go beside the old ones, so a save that fills more
        // than half of the free room cannot be made at all.
        {"no room for a second copy", "size=64k", 40000, "Cannot write file \"%s\". Disk full"},
        {"no room for another file", "size=64k,nr_inodes=2", 1000,
         std::string("Cannot create file \"%s\". ") + std::strerror(ENOSPC)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        SmallDisk disk(dir / "disk", c.options);
        if (!disk.Mounted()) GTEST_SKIP() << "cannot mount a tmpfs here: " << disk.Error();
        const std::vector<std::uint8_t> oldBytes = PatternBytes(c.size, 1);
        const std::string path = dir.Write("disk/slot1.sav", oldBytes);
        std::string message = c.message;
        if (const auto at = message.find("%s"); at != std::string::npos) {
            message.replace(at, 2, path);
        }

        EXPECT_EQ(testsupport::MessageOf(
                      [&] { platform::ReplaceFileContents(path, PatternBytes(c.size, 2)); }),
                  message);
        EXPECT_EQ(ReadBytes(path), oldBytes);
        EXPECT_EQ(NamesIn(dir / "disk"), std::vector<std::string>{"slot1.sav"});
    }
}

TEST(SaveFaults, WhatDeadSavesLeftOnAFullDiskDoesNotBlockTheNextSave) {
    if (::geteuid() != 0) GTEST_SKIP() << "mounting a small tmpfs needs root";
    TempDir dir;
    SmallDisk disk(dir / "disk", "size=64k");
    if (!disk.Mounted()) GTEST_SKIP() << "cannot mount a tmpfs here: " << disk.Error();
    const std::string path = dir.Write("disk/slot1.sav", PatternBytes(20000, 1));
    // Room for the save and this leftover, but not for a new copy beside both.
    dir.Write("disk/" + platform::TemporaryNameFor("slot1.sav", 7), PatternBytes(30000, 3));

    platform::ReplaceFileContents(path, PatternBytes(20000, 2));

    EXPECT_EQ(ReadBytes(path), PatternBytes(20000, 2));
    EXPECT_EQ(NamesIn(dir / "disk"), std::vector<std::string>{"slot1.sav"});
}

// The save as both faces do it: load, change a slot, refuse a file that
// another program wrote meanwhile, write the block, replace the file.
struct Session {
    savefile::SaveImage image;
    std::int64_t anchor = 0;
    savefile::SlotTables tables;
    platform::FileStamp stamp;

    explicit Session(const std::string& path) {
        stamp = platform::StampOf(path);
        anchor = savefile::FindBlockAnchor(image, path);
        tables.Read(image, anchor);
    }

    // The message of the failure; "no error" when the save succeeded.
    std::string SaveWithSlot5Set(const std::string& path) {
        tables.ItemNumbers()[5] = "3";
        return testsupport::MessageOf([&] {
            tables.Write(image, anchor);
            stamp = platform::ReplaceFileIfUnchanged(path, image.Bytes(), stamp);
        });
    }
};

TEST(SaveFaults, TheSaveFileMadeUnwritableBetweenLoadAndSaveIsLeftAsItWas) {
    struct Case {
        const char* what;
        std::function<void(const std::string& folder, const std::string& path)> fault;
        int reason;  // the system's error in the message
        bool fileStays;
    };
    const Case cases[] = {
        {"the file made read-only", [](auto&, auto& p) { ::chmod(p.c_str(), 0444); }, EACCES, true},
        {"the folder made read-only", [](auto& f, auto&) { ::chmod(f.c_str(), 0555); }, EACCES,
         true},
        {"the file replaced by a folder",
         [](auto&, auto& p) {
             fs::remove(p);
             fs::create_directory(p);
         },
         EISDIR, false},
        {"the folder removed", [](auto& f, auto&) { fs::remove_all(f); }, ENOENT, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string path =
            dir.Write("Saves/Demo/slot1.sav", testsupport::MakeSave({{1, 0, 0, 0, 0, 0, 0, 1}}));
        const std::string folder = dir / "Saves/Demo";
        const std::vector<std::uint8_t> oldBytes = ReadBytes(path);
        Session session(path);

        c.fault(folder, path);
        EXPECT_EQ(session.SaveWithSlot5Set(path),
                  "Cannot create file \"" + path + "\". " + std::strerror(c.reason));

        if (fs::exists(folder)) ::chmod(folder.c_str(), 0755);
        if (c.fileStays) {
            EXPECT_EQ(ReadBytes(path), oldBytes);
            EXPECT_EQ(NamesIn(folder), std::vector<std::string>{"slot1.sav"});
        } else if (fs::exists(folder)) {
            EXPECT_TRUE(fs::is_directory(path));
            EXPECT_TRUE(fs::is_empty(path));
            EXPECT_EQ(NamesIn(folder), std::vector<std::string>{"slot1.sav"});
        }
    }
}

TEST(SaveFaults, ASaveFileDeletedBetweenLoadAndSaveIsWrittenAnew) {
    // The loaded copy is then the only one left: writing it keeps the game.
    TempDir dir;
    const std::string path =
        dir.Write("Saves/Demo/slot1.sav", testsupport::MakeSave({{1, 0, 0, 0, 0, 0, 0, 1}}));
    std::vector<std::uint8_t> expected = ReadBytes(path);
    const std::size_t record5 = 2000 - 856 + 4 * 8;
    const std::vector<std::uint8_t> item3 = {3, 0, 0, 0, 0, 0, 0, 0};
    std::copy(item3.begin(), item3.end(), expected.begin() + record5);
    Session session(path);

    fs::remove(path);
    EXPECT_EQ(session.SaveWithSlot5Set(path), "no error");

    EXPECT_EQ(ReadBytes(path), expected);
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(static_cast<mode_t>(fs::status(path).permissions()), 0666 & ~mask);
    EXPECT_EQ(NamesIn(dir / "Saves/Demo"), std::vector<std::string>{"slot1.sav"});
}

}  // namespace
