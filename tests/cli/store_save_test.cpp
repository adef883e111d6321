/*
 * Loads a fixture game, edits slot 1 in memory and stores it, to pin when a store may replace the
 * file on disk: not after a foreign write since the load, but again after its own.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "cli/loaded_save.h"
#include "platform/int_text.h"
#include "support/error_message.h"
#include "support/fixture_game.h"

namespace {

// Between the load and the save the game wrote the file again: the save
// refuses, names the file, and leaves the game's version alone.
TEST(StoreSave, RefusesASaveWrittenByAnotherProgramSinceTheLoad) {
    testsupport::TempDir dir;
    const auto paths = testsupport::WriteFixtureGame(dir);
    cli::LoadedSave save = cli::LoadSave(paths.gameFolder, paths.savePath);
    save.tables.ItemNumbers()[1] = platform::IntToStr(3);

    const auto loadedAt = std::filesystem::last_write_time(paths.savePath);
    // Item 4, unlike the edit's 3, so the final comparison would show an overwrite.
    const std::vector<std::uint8_t> newer = testsupport::MakeSave({{4, 0, 0, 0, 0, 0, 0, 0}});
    dir.Write("user/Saves/Demo/slot1.sav", newer);
    // Set two seconds past the loaded time, since a write this soon after the load could otherwise
    // carry the same timestamp.
    std::filesystem::last_write_time(paths.savePath, loadedAt + std::chrono::seconds(2));

    const std::string message = testsupport::MessageOf([&] { cli::StoreSave(save); });
    EXPECT_NE(message.find("\"" + save.savePath + "\" was changed by another program"),
              std::string::npos)
        << message;
    EXPECT_EQ(testsupport::ReadBytes(paths.savePath), newer);
}

TEST(StoreSave, ASecondSaveOfTheSameLoadReplacesItsOwnFirst) {
    testsupport::TempDir dir;
    const auto paths = testsupport::WriteFixtureGame(dir);
    cli::LoadedSave save = cli::LoadSave(paths.gameFolder, paths.savePath);
    save.tables.ItemNumbers()[1] = platform::IntToStr(3);
    cli::StoreSave(save);
    save.tables.ItemNumbers()[1] = platform::IntToStr(4);
    cli::StoreSave(save);
    // The slot's record starts at 2000 - 856 = 1144, its item number first; 4 is the second edit,
    // 3 would be the first.
    EXPECT_EQ(testsupport::ReadBytes(paths.savePath)[2000 - 856], 4);
}

}  // namespace
