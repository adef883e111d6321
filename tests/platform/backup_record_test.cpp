#include "platform/backup_record.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>

#include "platform/backups.h"
#include "platform/file_replace.h"
#include "platform/file_stamp.h"
#include "platform/native_file.h"
#include "platform/own_file.h"
#include "support/error_message.h"
#include "support/temp_dir.h"

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

namespace fs = std::filesystem;
using testsupport::TempDir;

std::chrono::system_clock::time_point At(int seconds = 0) {
    return std::chrono::system_clock::from_time_t(1772600767 + seconds);
}

std::string NameOf(const std::string& path) {
    return platform::Utf8Of(platform::FsPath(path).filename());
}

std::string TextOf(const std::string& path) {
    const std::vector<std::uint8_t> bytes = testsupport::ReadBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

// As a save replaces the file: a new one put in its place.
void ReplaceSave(const std::string& save, std::string_view bytes) {
    platform::ReplaceFileContents(
        save, std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

// The record is read as its writer wrote it, and nothing else is: every name
// comes back byte for byte, names of other files and damaged lines are
// passed over, and a name never spreads over a line of its own.
TEST(BackupRecord, NamesComeBackAsWrittenAndNoNameAddsALine) {
    const std::string save = "a\nb\t%0A\x7f.sav";
    std::vector<platform::detail::RecordEntry> entries(2);
    entries[0].name = save + ".20260304-050607.bak";
    entries[0].madeAt = 1;
    entries[0].identity = {1, 2, 3, 4};
    entries[0].landed = true;
    entries[1].name = save + ".20260304-050607-2.bak";
    entries[1].identity = {5, 6, 7, 8};
    const std::string text = platform::detail::BackupRecordText(entries);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3);
    const auto read = platform::detail::ParseBackupRecord(text, save);
    ASSERT_EQ(read.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(read[i].name, entries[i].name);
        EXPECT_EQ(read[i].identity, entries[i].identity);
        EXPECT_EQ(read[i].landed, entries[i].landed);
    }

    const std::string head = "inveditor backups 2\n";
    const struct {
        const char* what;
        std::string line;
    } damaged[] = {
        {"another save's backup", "1\t1\t1\t1\t1\tlanded\tt.sav.20260304-050607.bak"},
        {"a folder above", "1\t1\t1\t1\t1\tlanded\t../s.sav.20260304-050607.bak"},
        {"a raw control byte", "1\t1\t1\t1\t1\tlanded\ts.sav\x01.20260304-050607.bak"},
        {"an escape of a plain byte", "1\t1\t1\t1\t1\tlanded\ts.s%61v.20260304-050607.bak"},
        {"a cut escape", "1\t1\t1\t1\t1\tlanded\ts.sav.20260304-050607.bak%0"},
        {"a field missing", "1\t1\t1\t1\tlanded\ts.sav.20260304-050607.bak"},
        {"a number too large",
         "1\t1\t99999999999999999999999\t1\t1\tlanded\ts.sav.20260304-050607.bak"},
        {"an unknown state", "1\t1\t1\t1\t1\tgone\ts.sav.20260304-050607.bak"},
    };
    for (const auto& d : damaged) {
        EXPECT_TRUE(platform::detail::ParseBackupRecord(head + d.line + "\n", "s.sav").empty())
            << d.what;
    }
    EXPECT_TRUE(
        platform::detail::ParseBackupRecord(
            "inveditor backups 3\n1\t1\t1\t1\t1\tlanded\ts.sav.20260304-050607.bak\n", "s.sav")
            .empty());
}

// A save named with line breaks and tabs keeps one line per backup in the
// record, and its backups are listed and pruned as any others.
TEST(BackupRecord, ASaveNamedWithLineBreaksKeepsItsRecordWhole) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows names hold no control characters";
#else
    TempDir dir;
    const std::string save = dir.Write("x\n1\t2\tevil\n.sav", "x");
    std::vector<std::string> made;
    for (int i = 0; i < 3; ++i) made.insert(made.begin(), platform::KeepBackup(save, At(i)));
    const std::string text = TextOf(platform::BackupRecordOf(save));
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 4) << text;
    EXPECT_EQ(platform::BackupsOf(save), made);
#endif
}

// Whatever stands under the record's name, a save records its backup in a
// plain file of its own there, and what the name pointed to stays as it was.
TEST(BackupRecord, WhatStandsUnderTheRecordsNameIsReplacedNeverWrittenThrough) {
    struct Case {
        const char* what;
        // False where this system or user cannot make it.
        std::function<bool(const std::string& record, const TempDir& dir)> put;
    };
    const auto fsPath = [](const std::string& p) { return platform::FsPath(p); };
    const Case cases[] = {
        {"a link to the user's file",
         [&](const std::string& r, const TempDir& d) {
             std::error_code ec;  // Windows gives links to the privileged only
             fs::create_symlink(fsPath(d / "precious.txt"), fsPath(r), ec);
             return !ec;
         }},
#ifndef _WIN32
        {"a link to an endless device",
         [](const std::string& r, const TempDir&) {
             fs::create_symlink("/dev/zero", r);
             return true;
         }},
        {"a pipe",
         [](const std::string& r, const TempDir&) { return ::mkfifo(r.c_str(), 0600) == 0; }},
#endif
        {"an empty folder",
         [&](const std::string& r, const TempDir&) { return fs::create_directory(fsPath(r)); }},
        {"a hard link to the user's file",
         [&](const std::string& r, const TempDir& d) {
             std::error_code ec;
             fs::create_hard_link(fsPath(d / "precious.txt"), fsPath(r), ec);
             return !ec;
         }},
        {"a file larger than any record",
         [](const std::string&, const TempDir& d) {
             std::string big = "inveditor backups 2\n";
             big.resize(platform::detail::kLongestRecord + 1, '\n');
             d.Write(".s.sav.ive-backups", big);
             return true;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string save = dir.Write("s.sav", "x");
        const std::string precious = dir.Write("precious.txt", "precious\n");
        const std::string record = platform::BackupRecordOf(save);
        if (!c.put(record, dir)) continue;

        const std::string made = platform::KeepBackup(save, At());
        EXPECT_EQ(TextOf(precious), "precious\n");
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(fsPath(record))));
        EXPECT_EQ(platform::NamesOfFile(record), 1u);
        EXPECT_EQ(platform::BackupsOf(save), std::vector<std::string>{made});
    }

    // A folder with files in it is the user's: it stays, and the backup
    // fails, naming the cause, with nothing written.
    TempDir dir;
    const std::string save = dir.Write("s.sav", "x");
    dir.Write(".s.sav.ive-backups/keep.txt", "mine");
    const std::string message = testsupport::MessageOf([&] { platform::KeepBackup(save, At()); });
    EXPECT_EQ(message.rfind("Cannot make a backup of \"" + platform::FullPath(save) +
                                "\", so nothing was written. Cannot create file \"" +
                                platform::BackupRecordOf(save) + "\". ",
                            0),
              0u)
        << message;
    EXPECT_EQ(testsupport::NamesIn(dir.Path()),
              (std::vector<std::string>{".s.sav.ive-backups", "s.sav"}));
}

// A backup is the editor's only while its file is the one made: a file put
// under its name later is left alone and never removed, even with the
// deleted backup's inode (which file systems give out again at once).
TEST(BackupRecord, AFileThatReusesABackupsNameAndInodeIsNeverTakenForIt) {
    struct Case {
        const char* what;
        std::string bytes;
        bool otherTime;
    };
    const Case cases[] = {{"another size", "notes of the player", false},
                          {"the same size, a later time", "y", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string save = dir.Write("s.sav", "x");
        const std::string backup = platform::KeepBackup(save, At());
        const std::string record = platform::BackupRecordOf(save);
        const std::string text = TextOf(record);
        const platform::FileStamp was = platform::StampOf(backup);

        fs::remove(platform::FsPath(backup));
        dir.Write(NameOf(backup), c.bytes);
        if (c.otherTime) {
            const auto path = platform::FsPath(backup);
            fs::last_write_time(path, fs::last_write_time(path) + std::chrono::seconds(5));
        }
        // As if the system gave the new file the old one's inode.
        const platform::FileStamp now = platform::StampOf(backup);
        std::string forged = text;
        const std::string oldId = "\t" + std::to_string(was.fileId) + "\t";
        forged.replace(forged.find(oldId), oldId.size(), "\t" + std::to_string(now.fileId) + "\t");
        dir.Write(NameOf(record), forged);

        EXPECT_TRUE(platform::BackupsOf(save).empty());
        for (int i = 1; i <= 12; ++i) {
            ReplaceSave(save, "x");
            platform::KeepBackup(save, At(i));
        }
        EXPECT_EQ(TextOf(backup), c.bytes);
        EXPECT_EQ(platform::BackupsOf(save).size(), 11u);
        const auto all = platform::BackupEntriesOf(save);
        EXPECT_FALSE(all.back().recorded);
        EXPECT_EQ(all.back().path, backup);
    }
}

// A save that dies after its backup was noted, before or after its landing,
// leaves a record that names every backup that holds an earlier version, the
// newest first.
TEST(BackupRecord, ASaveThatDiesAtAnyStepLeavesTheNewestBackupListed) {
    TempDir dir;
    const std::string save = dir.Write("s.sav", "one");
    const std::string first = platform::KeepBackup(save, At());
    ReplaceSave(save, "two");

    // Died after the landing: the backup holds "two", the save "three".
    const std::string second = platform::MakeNotedBackup(save, At(1), platform::SaveLockHeld::No);
    ReplaceSave(save, "three");
    EXPECT_EQ(platform::BackupsOf(save), (std::vector<std::string>{second, first}));

    // Died before the landing: a link to the save itself is no earlier
    // version, so it is not listed, and the next save takes its name away.
    const std::string dead = platform::MakeNotedBackup(save, At(2), platform::SaveLockHeld::No);
    const bool linked = platform::StampOf(dead).fileId == platform::StampOf(save).fileId;
    if (linked) {
        EXPECT_EQ(platform::BackupsOf(save), (std::vector<std::string>{second, first}));
    }
    const std::string third = platform::KeepBackup(save, At(3));
    EXPECT_EQ(fs::exists(platform::FsPath(dead)), !linked);
    EXPECT_EQ(platform::BackupsOf(save).front(), third);
    EXPECT_EQ(platform::BackupsOf(save)[linked ? 1 : 2], second);
    EXPECT_EQ(TextOf(second), "two");
    EXPECT_EQ(TextOf(platform::BackupsOf(save).back()), "one");
}

// Backups that an earlier version left unrecorded (its saves noted them only
// after the landing) are listed as not recorded: never chosen by a restore,
// never removed.
TEST(BackupRecord, BackupsTheRecordDoesNotNameAreListedAsNotRecorded) {
    TempDir dir;
    const std::string save = dir.Write("s.sav", "now");
    const std::string old = dir.Write("s.sav.20250101-000000.bak", "old");
    const std::string recorded = platform::KeepBackup(save, At());
    const auto entries = platform::BackupEntriesOf(save);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].path, recorded);
    EXPECT_TRUE(entries[0].recorded);
    EXPECT_EQ(entries[1].path, old);
    EXPECT_FALSE(entries[1].recorded);
    EXPECT_EQ(entries[1].size, 3);
    EXPECT_EQ(platform::BackupsOf(save), std::vector<std::string>{recorded});
}

// A save with another name (a hard link) gets a backup of its own bytes: a
// program that writes into the other name changes the save's other name,
// never the backup.
TEST(BackupRecord, ASaveWithOtherNamesGetsACopiedBackup) {
    TempDir dir;
    const std::string save = dir.Write("s.sav", "old");
    const std::string other = dir / "other.sav";
    std::error_code ec;
    fs::create_hard_link(platform::FsPath(save), platform::FsPath(other), ec);
    if (ec) GTEST_SKIP() << "no hard links here: " << ec.message();
    EXPECT_TRUE(platform::HasOtherNames(save));
    const std::string backup = platform::KeepBackup(save, At());
    EXPECT_NE(platform::StampOf(backup).fileId, platform::StampOf(save).fileId);
    dir.Write("other.sav", "changed in place");  // opened and cut, same file
    EXPECT_EQ(TextOf(backup), "old");
    fs::remove(platform::FsPath(other));
    EXPECT_FALSE(platform::HasOtherNames(save));
}

}  // namespace
