/*
 * Builds save files for the tests and rewrites the loaded one as another program would.
 */
#include "form_harness.h"

#include <chrono>
#include <filesystem>

namespace formtest {

void FormHarness::GameWritesTheSave(const std::vector<std::uint8_t>& bytes) const {
    // Read before the write, which sets a new time; two seconds on, the change shows however fast
    // the test runs.
    const auto loadedAt = std::filesystem::last_write_time(game.savePath);
    dir.Write("user/Saves/Demo/slot1.sav", bytes);
    std::filesystem::last_write_time(game.savePath, loadedAt + std::chrono::seconds(2));
}

std::vector<std::uint8_t> DefaultSaveWith(
    const std::vector<std::pair<int, savefile::SlotRecord>>& changes) {
    std::vector<savefile::SlotRecord> records = testsupport::FixtureContents{}.records;
    // Fills the slots after the fixture's own records.
    records.resize(savefile::kSlotCount, savefile::SlotRecord{255, 255, 255, 255, 0, 0, 0, 0});
    for (const auto& [slot, record] : changes) records[static_cast<std::size_t>(slot - 1)] = record;
    return testsupport::MakeSave(records);
}

}  // namespace formtest
