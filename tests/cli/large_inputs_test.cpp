// Inputs of a gibibyte, made sparse so that they take no room on disk: each
// is read once or not at all, and running out of memory is a message.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "catalog/name_tables.h"
#include "cli_program.h"
#include "damaged_game.h"
#include "platform/messages.h"
#include "session/save_session.h"
#include "support/run_program.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <fstream>

namespace {

using damaged::CoreLoad;
using damaged::Game;
using damaged::kNamedItems;
using damaged::kNamedModifiers;
using damaged::LoadWithTheCore;
using testsupport::RunProgram;

std::uint64_t BytesReadSoFar() {
    std::ifstream io("/proc/self/io");
    std::string key;
    std::uint64_t value = 0;
    while (io >> key >> value) {
        if (key == "rchar:") return value;
    }
    return 0;
}

// A save of 1 GiB that takes no room on disk: its block and anchor at the end,
// nothing but zeros before. The load reads it in one pass and holds it once.
TEST(BadInputs, A1GiBSaveIsReadInOnePassAndHeldOnce) {
    constexpr std::int64_t kSize = std::int64_t{1} << 30;
    Game game;
    {
        const int fd = ::open(game.paths.savePath.c_str(), O_WRONLY | O_TRUNC);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::ftruncate(fd, kSize), 0);
        const std::uint8_t record[8] = {3, 0, 0, 0, 0, 0, 0, 2};
        const std::uint8_t anchor[3] = {0xAB, 0xCD, 0xEF};
        ASSERT_EQ(::pwrite(fd, record, 8, kSize - 24 - 856), 8);
        ASSERT_EQ(::pwrite(fd, anchor, 3, kSize - 24), 3);
        ::close(fd);
    }

    const std::uint64_t readBefore = BytesReadSoFar();
    const CoreLoad core = LoadWithTheCore(game.paths);
    const std::uint64_t read = BytesReadSoFar() - readBefore;
    ASSERT_EQ(core.failure, "");
    EXPECT_EQ(core.slot1, (savefile::SlotNumbers{3, 2}));
    EXPECT_GE(read, static_cast<std::uint64_t>(kSize));
    EXPECT_LT(read, static_cast<std::uint64_t>(kSize) + (1u << 20)) << "more than one pass";

    const auto shown =
        RunProgram(testsupport::CliProgramPath(),
                   {"--game", game.paths.gameFolder, "show", game.paths.savePath, "--json"});
    ASSERT_EQ(shown.code, 0) << shown.err;
    EXPECT_NE(shown.out.find("\"anchor_offset\": " + std::to_string(kSize - 24)),
              std::string::npos);
    EXPECT_NE(shown.out.find("{\"slot\": 1, \"item\": 3, \"item_entry\": \"itm_sword 剑\""),
              std::string::npos);
    // The largest child so far is this one: a second copy of the save would
    // take it past 2 GiB.
    rusage usage{};
    ASSERT_EQ(::getrusage(RUSAGE_CHILDREN, &usage), 0);
    const std::int64_t peakBytes = std::int64_t{usage.ru_maxrss} * 1024;
    EXPECT_LT(peakBytes, kSize + kSize / 2) << "the program held more than one copy";
}
// A sparse file of `size` zero bytes, taking no room on disk.
void PutSparse(const std::string& path, std::int64_t size) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0) << path;
    ASSERT_EQ(::ftruncate(fd, size), 0);
    ::close(fd);
}

// Listing the items or the modifiers takes the game's files and the save's
// name, never the save's bytes: the core reads none of a 1 GiB save, and the
// command lists as it does for a small save where the save could not be held.
TEST(BadInputs, ListingTheEntriesOfA1GiBSaveReadsNoneOfIt) {
    Game small;
    Game huge;
    PutSparse(huge.paths.savePath, std::int64_t{1} << 30);

    const std::uint64_t readBefore = BytesReadSoFar();
    const catalog::Catalog lists = session::OpenCatalog(huge.paths.gameFolder, huge.paths.savePath);
    EXPECT_LT(BytesReadSoFar() - readBefore, std::uint64_t{1} << 20);
    EXPECT_EQ(lists.items, kNamedItems);
    EXPECT_EQ(lists.modifiers, kNamedModifiers);

    for (const char* verb : {"items", "modifiers"}) {
        auto run = [&](const Game& game, const char* limit) {
            return RunProgram("/bin/sh",
                              {"-c", std::string(limit) + "exec \"$0\" \"$@\"",
                               testsupport::CliProgramPath(), "--game", game.paths.gameFolder, verb,
                               game.paths.savePath, "--find", "i", "--json"});
        };
        const auto expected = run(small, "");
#ifdef __SANITIZE_ADDRESS__
        // AddressSanitizer reserves more address space than the limit allows.
        const auto listed = run(huge, "");
#else
        const auto listed = run(huge, "ulimit -v 262144 && ");
#endif
        ASSERT_EQ(listed.code, 0) << verb << ": " << listed.err;
        EXPECT_EQ(listed.out, expected.out) << verb;
        EXPECT_NE(listed.out, "[]\n") << verb;
    }
}

// A first line of 1 GiB in the language setting is no language code: it is
// read only as far as a code can go and the names come from "cns".
TEST(BadInputs, AHugeLanguageLineIsReadOnlyAsFarAsACodeCanGo) {
    Game game;
    PutSparse(game.LanguageFile(), std::int64_t{1} << 30);

    const std::uint64_t readBefore = BytesReadSoFar();
    const CoreLoad core = LoadWithTheCore(game.paths);
    const std::uint64_t read = BytesReadSoFar() - readBefore;
    ASSERT_EQ(core.failure, "");
    EXPECT_EQ(core.catalog.languageCode.size(), catalog::kLongestLanguageCode + 1);
    EXPECT_EQ(core.catalog.itemTablePath, game.CnsItemTable());
    EXPECT_EQ(core.catalog.items, kNamedItems);
    EXPECT_LT(read, std::uint64_t{1} << 20);
}

// Out of memory is reported like any other failure, not as a crash.
TEST(BadInputs, OutOfMemoryIsAMessageAndExitCode1) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit allows";
#endif
    Game game;
    const std::int64_t size = std::int64_t{1} << 30;
    PutSparse(game.paths.savePath, size);
    const auto r = RunProgram(
        "/bin/sh", {"-c", "ulimit -v 262144 && exec \"$0\" \"$@\"", testsupport::CliProgramPath(),
                    "--game", game.paths.gameFolder, "show", game.paths.savePath});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err, "inveditor-cli: error: " + std::string(platform::msg::kOutOfMemory) + "\n");
    EXPECT_EQ(r.out, "");
}

}  // namespace
#endif
