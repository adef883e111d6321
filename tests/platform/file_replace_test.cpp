/*
 * Saves over files in a temporary folder and checks that a save either lands whole or fails with
 * its message and leaves the bytes that were there. ReplaceFileContents is given just a path and
 * the bytes. ReplaceFileIfUnchanged also takes the FileStamp of the load, and the hooks in
 * ReplaceSteps let a test write to the file, or start a second save, at a chosen point within the
 * first. A save returns the stamp that the next one needs. Several tests end by listing the
 * folder, where a leftover temporary file would show.
 */
#include "platform/file_replace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/file_stamp.h"
#include "platform/messages.h"
#include "platform/native_file.h"
#include "support/error_message.h"
#include "support/system_texts.h"
#include "support/temp_dir.h"

#ifdef _WIN32
#include "platform/windows_api.h"
#else
#include <sys/xattr.h>

#include <cerrno>
#endif

namespace {

namespace fs = std::filesystem;
using testsupport::ReadBytes;
using testsupport::TempDir;

// The zero and the 0xFF show a save that treats its bytes as text, and at 5 bytes against the 11
// of "old content" a tail left from the old file would show as well.
const std::vector<std::uint8_t> kNew = {'n', 'e', 'w', 0, 0xFF};

using testsupport::NamesIn;

// Gives the message of the error that the save throws; MessageOf gives "no error" when nothing is
// thrown, so a save that wrongly succeeds fails the comparison too.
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
    // Mode 0640 is not the 0644 that a new file gets under the common umask of 022, so the bits
    // must have been carried over from the old file.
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
    // On POSIX systems a rename over a file asks for write permission on the folder and not on the
    // file, so the refusal has to come from a look at the file itself.
    fs::permissions(platform::FsPath(readOnly), fs::perms::owner_read | fs::perms::group_read);
    EXPECT_EQ(FailureOf(readOnly),
              "Cannot create file \"" + readOnly + "\". " + testsupport::AccessDeniedText());
    EXPECT_EQ(ReadBytes(readOnly), (std::vector<std::uint8_t>{'o', 'l', 'd'}));
    EXPECT_EQ(NamesIn(dir.Path()), std::vector<std::string>{"ro.sav"});

#ifndef _WIN32
    // On Windows a folder's read-only attribute does not keep files from being
    // made in it; only its access rules do.
    const std::string inLockedFolder = dir.Write("locked/s.sav", "old");
    // Read and execute still let the save be found and read, but no new file can be made beside
    // it.
    fs::permissions(dir / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_EQ(FailureOf(inLockedFolder),
              "Cannot create file \"" + inLockedFolder + "\". Permission denied");
    // Write permission is given back because nothing in the folder could be deleted without it.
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

std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

std::string ChangedMessage(const std::string& path) {
    return platform::FormatMessage(platform::msg::kChangedSinceLoad, platform::FullPath(path));
}

// How another program (the game) may write the save.
enum class Foreign { RenameOver, InPlace, InPlaceTimeSetBack };

// The game's own save: the same size as the old one, so that only the stamp
// can tell.
void ForeignWrite(const TempDir& dir, const std::string& path, Foreign how) {
    // Both "GAME-SAVED!" and "old content" are 11 bytes long.
    const std::vector<std::uint8_t> bytes = Bytes("GAME-SAVED!");
    if (how == Foreign::RenameOver) {
        // The name now leads to another file with its own identity, and game.tmp is gone with the
        // rename, so the folder again holds just the save.
        fs::rename(platform::FsPath(dir.Write("game.tmp", bytes)), platform::FsPath(path));
        return;
    }
    // Taken before the write, since the write itself moves the time.
    const auto before = fs::last_write_time(platform::FsPath(path));
    {
        // Opening with both in and out keeps the file and its length, where out alone would empty
        // it first. The inner block closes the stream before the time is set back; bytes flushed
        // later would move the time again.
        std::fstream out(platform::FsPath(path), std::ios::binary | std::ios::in | std::ios::out);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }
    if (how == Foreign::InPlaceTimeSetBack) fs::last_write_time(platform::FsPath(path), before);
}

TEST(ReplaceFileIfUnchanged, AnotherProgramsWriteAtAnyStepIsKeptAndTheSaveRefused) {
    struct Case {
        const char* what;
        Foreign how;
        bool atSwap;  // after the last check, right before the replacement
    };
    const Case cases[] = {
        {"renamed over, during the backup", Foreign::RenameOver, false},
        {"written into, during the backup", Foreign::InPlace, false},
        {"written into with its time set back, during the backup", Foreign::InPlaceTimeSetBack,
         false},
        {"renamed over, at the replacement", Foreign::RenameOver, true},
        {"written into, at the replacement", Foreign::InPlace, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string path = dir.Write("s.sav", "old content");
        // The stamp comes before the bytes, in the order of a load, so that a write between the
        // two shows as a change and is not taken for what was read.
        platform::FileStamp read = platform::StampOf(path);
        platform::AddBytesAsRead(read, Bytes("old content"));
        platform::ReplaceSteps steps;
        (c.atSwap ? steps.atSwap : steps.beforeReplace) = [&] { ForeignWrite(dir, path, c.how); };

        EXPECT_EQ(testsupport::MessageOf(
                      [&] { platform::ReplaceFileIfUnchanged(path, kNew, read, steps); }),
                  ChangedMessage(path));
        // This holds for the atSwap cases too, where the write comes after the last check: the
        // other program's bytes must still end up under the name.
        EXPECT_EQ(ReadBytes(path), Bytes("GAME-SAVED!"));
        EXPECT_EQ(NamesIn(dir.Path()), std::vector<std::string>{"s.sav"});
    }
}

// A file whose times tell: its backup's hard link moves only the change
// time, which is no write; a write beside the link moves the modification
// time as well and is refused.
TEST(ReplaceFileIfUnchanged, AnOldFilesLinkAloneIsNoChangeButAWriteBesideItIs) {
    struct Case {
        const char* what;
        bool alsoWritten;
    };
    for (const Case& c : {Case{"linked", false}, Case{"linked and written into", true}}) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string path = dir.Write("s.sav", "old content");
        // The wait makes the file old enough for its stamp not to be recent, so that the times
        // alone decide and no bytes have to be added to the stamp.
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        const platform::FileStamp read = platform::StampOf(path);
        ASSERT_FALSE(read.recent);
        platform::ReplaceSteps steps;
        steps.beforeReplace = [&] {
            fs::create_hard_link(platform::FsPath(path), platform::FsPath(dir / "link.sav"));
            if (c.alsoWritten) {
                // Lets the clock move on between the link and the write, so that the two do not
                // share one time.
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                ForeignWrite(dir, path, Foreign::InPlace);
            }
        };
        EXPECT_EQ(testsupport::MessageOf(
                      [&] { platform::ReplaceFileIfUnchanged(path, kNew, read, steps); }),
                  c.alsoWritten ? ChangedMessage(path) : "no error");
        EXPECT_EQ(ReadBytes(path), c.alsoWritten ? Bytes("GAME-SAVED!") : kNew);
    }
}

// A write within the tick of the file system's clock that the load fell in
// leaves the times as they were; it shows as bytes other than those read.
// The bytes are compared while ours are flushed when the clock has moved on
// by a tick since, else after the replacement.
TEST(ReplaceFileIfUnchanged, RefusesARecentFileWhoseBytesAreNotThoseRead) {
    // With 0 the save falls close to the load and the bytes are compared after the replacement;
    // with 250 the clock has moved on and they are compared before it.
    for (const int waitMs : {0, 250}) {
        SCOPED_TRACE(waitMs);
        TempDir dir;
        const std::string path = dir.Write("s.sav", "old content");
        platform::FileStamp read = platform::StampOf(path);
        ASSERT_TRUE(read.recent);
        platform::AddBytesAsRead(read, Bytes("OLD CONTENT"));  // what a write in that tick left
        std::this_thread::sleep_for(std::chrono::milliseconds(waitMs));

        EXPECT_EQ(
            testsupport::MessageOf([&] { platform::ReplaceFileIfUnchanged(path, kNew, read); }),
            ChangedMessage(path));
        // In the round without a wait our bytes were already in place when the difference was
        // found, so the old file must have been put back.
        EXPECT_EQ(ReadBytes(path), Bytes("old content"));
        EXPECT_EQ(NamesIn(dir.Path()), std::vector<std::string>{"s.sav"});
    }
}

TEST(ReplaceFileIfUnchanged, ASecondSaveWaitsForTheFirstAndNeverLandsOnTheSameLoad) {
    TempDir dir;
    const std::string path = dir.Write("s.sav", "old content");
    const platform::FileStamp read = platform::StampOf(path);
    std::string second;
    platform::ReplaceSteps first;
    first.beforeReplace = [&] {
        // The first save holds the lock here; the second gives up waiting.
        std::thread other([&] {
            platform::ReplaceSteps quick;
            // The first save cannot go on until the second has given up, so a longer wait here
            // would hold up both for its whole length.
            quick.lockWait = std::chrono::milliseconds(50);
            second = testsupport::MessageOf(
                [&] { platform::ReplaceFileIfUnchanged(path, Bytes("second"), read, quick); });
        });
        // Joined inside the hook, so that the second save runs from start to end while the first
        // is still before its replacement.
        other.join();
    };
    const platform::FileStamp ours = platform::ReplaceFileIfUnchanged(path, kNew, read, first);
    EXPECT_EQ(second,
              platform::FormatMessage(platform::msg::kSaveInProgress, platform::FullPath(path)));
    EXPECT_EQ(ReadBytes(path), kNew);

    // Tried again, it finds the file that the first one wrote.
    EXPECT_EQ(testsupport::MessageOf(
                  [&] { platform::ReplaceFileIfUnchanged(path, Bytes("second"), read); }),
              ChangedMessage(path));
    // The stamp that a save returns lets the same load save again.
    EXPECT_EQ(testsupport::MessageOf(
                  [&] { platform::ReplaceFileIfUnchanged(path, Bytes("third"), ours); }),
              "no error");
    EXPECT_EQ(ReadBytes(path), Bytes("third"));
    EXPECT_EQ(NamesIn(dir.Path()), std::vector<std::string>{"s.sav"});
}

TEST(ReplaceFileIfUnchanged, OfTwoSavesOfOneLoadAtOnceExactlyOneLands) {
    TempDir dir;
    const std::string path = dir / "s.sav";
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        // Each round starts from fresh content and a fresh stamp, since the save that landed in
        // the round before has made the old stamp stale.
        dir.Write("s.sav", "old content");
        const platform::FileStamp read = platform::StampOf(path);
        const std::vector<std::uint8_t> bytes[2] = {Bytes("first"), Bytes("second")};
        std::string messages[2];
        std::thread savers[2];
        for (int i = 0; i < 2; ++i) {
            // The index is captured by value because the loop moves it on while the thread runs;
            // each thread then writes just its own message.
            savers[i] = std::thread([&, i] {
                messages[i] = testsupport::MessageOf(
                    [&] { platform::ReplaceFileIfUnchanged(path, bytes[i], read); });
            });
        }
        // Both are joined before the assertions, which return from the test when they fail:
        // destroying a thread that is still joinable ends the program.
        for (std::thread& t : savers) t.join();
        // If both had landed, this would pick 0 and the check of the other message would fail; if
        // neither had, it would pick 1 and the check for "no error" would fail.
        const int landed = messages[0] == "no error" ? 0 : 1;
        ASSERT_EQ(messages[landed], "no error");
        // The loser is told that the file changed, not that a save is in progress: it waited for
        // the lock and then found the winner's file.
        ASSERT_EQ(messages[1 - landed], ChangedMessage(path));
        ASSERT_EQ(ReadBytes(path), bytes[landed]);
    }
    EXPECT_EQ(NamesIn(dir.Path()), std::vector<std::string>{"s.sav"});
}

TEST(ReplaceFileContents, RemovesWhatItsOwnDeadSavesLeftAndNothingElse) {
    TempDir dir;
    const std::string path = dir.Write("s.sav", "old content");
    std::string ours = platform::TemporaryNameFor("s.sav", 0x1234abcd);
    std::string upperHex = platform::TemporaryNameFor("s.sav", 0xabcdef01);
    for (char& c : upperHex) {
        if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
    }
    // The number 0 is included to show that a name made from it is recognised like the others.
    const std::vector<std::string> removed = {ours, platform::TemporaryNameFor("s.sav", 0)};
    // Near misses: a bare .tmp, a date in place of the number, names that belong to other saves,
    // and one of our own names with something added after or before it.
    std::vector<std::string> kept = {
        "s.sav.tmp",           "s.sav.tmp2024-12-01",
        "u.sav.tmp2024-12-01", platform::TemporaryNameFor("t.sav", 0x1234abcd),
        ours + ".bak",         "x" + ours};
#ifndef _WIN32
    kept.push_back(upperHex);  // one name with the other on Windows
#endif
    for (const std::string& name : removed) dir.Write(name, "left by a save that died");
    for (const std::string& name : kept) dir.Write(name, "the user's");

    platform::ReplaceFileContents(path, kNew);

    EXPECT_EQ(ReadBytes(path), kNew);
    kept.push_back("s.sav");
    // The lists are compared in order, so s.sav has to be sorted in among the rest.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(NamesIn(dir.Path()), kept);
    EXPECT_LE(ours.size(), 40u);
}

TEST(ReplaceFileContents, ASaveWithTheLongestNameAllowedIsSaved) {
    TempDir dir;
    // 255 bytes in UTF-8 (91 UTF-16 units on Windows): no room for a suffix.
    std::string name;
    // The character takes three bytes in UTF-8 and one UTF-16 unit: 82 * 3 + 9 = 255 bytes, and 82
    // + 9 = 91 units.
    for (int i = 0; i < 82; ++i) name += "存";
    name += "slot1.sav";
    ASSERT_EQ(name.size(), 255u);
    const std::string path = dir.Write(name, "old content");
    platform::ReplaceFileContents(path, kNew);
    EXPECT_EQ(ReadBytes(path), kNew);
    EXPECT_EQ(NamesIn(dir.Path()), std::vector<std::string>{name});
}

#ifndef _WIN32
TEST(ReplaceFileContents, KeepsTheExtendedAttributesOfTheFile) {
    TempDir dir;
    const std::string path = dir.Write("s.sav", "old content");
    const char value[] = "kept";
    // The length 4 leaves out the terminating zero. File systems without user attributes refuse
    // the call, and the test is then skipped, as there is nothing to keep.
    if (::setxattr(path.c_str(), "user.inveditor.test", value, 4, 0) != 0) {
        GTEST_SKIP() << "no user attributes on this file system: " << std::strerror(errno);
    }
    platform::ReplaceFileContents(path, kNew);
    // Filled with zeros and larger than the value, so that the four bytes read back end as a
    // string.
    char got[8] = {};
    EXPECT_EQ(::getxattr(path.c_str(), "user.inveditor.test", got, sizeof got), 4);
    EXPECT_EQ(std::string(got), "kept");
}
#endif

}  // namespace
