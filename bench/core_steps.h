// The steps that the core's benchmark measures: the synthetic games and the
// load and save of one, the peak memory of a process, and the item names and
// their join measured both ways.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "bench/harness.h"
#include "bench/synthetic_game.h"
#include "session/save_session.h"

namespace core_bench {

using bench::Samples;

using bench::kMiB;

struct Game {
    bench::GameShape shape;
    bench::GamePaths paths;
};

std::string SizeText(const bench::GameShape& shape);
Game Generate(const std::string& work, std::int64_t items, std::int64_t saveBytes);
std::vector<std::string> FilesOfLoad(const Game& game);
std::vector<std::uint8_t> FileBytes(const std::string& path);
void ReadSaveImage(const Game& game);
session::SaveSession OpenSession(const std::string& gameFolder, const std::string& savePath);
void LoadOnce(const Game& game);
long PeakResidentKiB();
long PeakOfChild(const std::vector<std::string>& args);

struct NamesStep {
    Samples ours;
    Samples literal;
    bool sameResult = false;
};
NamesStep MeasureItemNames(const Game& game, int oursRuns, int literalRuns);

struct JoinStep {
    Samples ours;
    Samples standard;
    bool sameResult = false;
};
JoinStep MeasureJoin(const Game& game, int runs);

}  // namespace core_bench
