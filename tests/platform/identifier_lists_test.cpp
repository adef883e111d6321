#include "platform/identifier_lists.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/native_file.h"
#include "support/temp_dir.h"

namespace {

using platform::IdentifierLists;
using platform::SaveLockHeld;

const IdentifierLists kOld = {{"itm_no_item", "itm_axe", "", "itm_bow"}, {"imod_plain"}};
const IdentifierLists kNew = {{"itm_no_item", "itm_dagger", "itm_axe", "", "itm_bow"},
                              {"imod_plain"}};

std::vector<std::string> ListFiles(const std::string& folder) {
    std::vector<std::string> names;
    for (const std::string& n : testsupport::NamesIn(folder)) {
        if (n.starts_with(".ive-list-")) names.push_back(n);
    }
    return names;
}

// Each write is noted with its lists and its backup; a list is kept once
// however many writes and saves of the folder use it.
TEST(IdentifierLists, EachWriteIsNotedAndEachListKeptOnce) {
    testsupport::TempDir dir;
    const std::string save = dir.Write("a.sav", "x");
    const std::string other = dir.Write("b.sav", "x");
    EXPECT_FALSE(platform::RecordedLists(save));
    EXPECT_FALSE(platform::LastWrittenWith(save, kOld));

    platform::RecordListsWritten(save, kOld, dir / "a.sav.1.bak", SaveLockHeld::No);
    platform::RecordListsWritten(other, kOld, std::nullopt, SaveLockHeld::No);
    platform::RecordListsWritten(save, kNew, dir / "a.sav.2.bak", SaveLockHeld::No);
    EXPECT_EQ(ListFiles(dir.Path()).size(), 3u);  // two item lists, one modifier list
    EXPECT_EQ(platform::RecordedLists(save), kNew);
    EXPECT_EQ(platform::RecordedLists(save, dir / "a.sav.1.bak"), kOld);
    EXPECT_FALSE(platform::RecordedLists(save, dir / "a.sav.9.bak"));
    EXPECT_EQ(platform::RecordedLists(other), kOld);
    EXPECT_EQ(platform::LastWrittenWith(save, kNew), true);
    EXPECT_EQ(platform::LastWrittenWith(save, kOld), false);
}

// The files beside a save are outside input: a damaged line is passed over,
// a list whose bytes no longer match its name is none, and so is a link.
TEST(IdentifierLists, WhatIsDamagedIsNone) {
    testsupport::TempDir dir;
    const std::string save = dir.Write("a.sav", "x");
    platform::RecordListsWritten(save, kOld, std::nullopt, SaveLockHeld::No);
    const std::string record = platform::ListsRecordOf(save);
    const auto text = testsupport::ReadBytes(record);
    dir.Write(".a.sav.ive-lists",
              std::string(text.begin(), text.end()) + "a.sav.2.bak\tnot-a-hash\t0\n");
    EXPECT_EQ(platform::RecordedLists(save), kOld);

    const std::vector<std::string> lists = ListFiles(dir.Path());
    ASSERT_EQ(lists.size(), 2u);
    for (const std::string& name : lists) {
        const auto bytes = testsupport::ReadBytes(dir / name);
        if (std::string(bytes.begin(), bytes.end()).find("items") == std::string::npos) continue;
        dir.Write(name, "inveditor-identifiers items\nitm_other\n");
        EXPECT_FALSE(platform::RecordedLists(save));
#ifndef _WIN32
        dir.Write("elsewhere", std::string(bytes.begin(), bytes.end()));
        std::filesystem::remove(platform::FsPath(dir / name));
        std::filesystem::create_symlink(platform::FsPath(dir / "elsewhere"),
                                        platform::FsPath(dir / name));
        EXPECT_FALSE(platform::RecordedLists(save));
#endif
    }
    dir.Write(".a.sav.ive-lists", "something else\n");
    EXPECT_FALSE(platform::LastWrittenWith(save, kOld));
}

}  // namespace
