// The steps that the core's benchmark measures: the synthetic games and the
// load and save of one, the peak memory of a process, and the item names and
// their join measured both ways.
#include "bench/core_steps.h"

#include <malloc.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "bench/ascii_filter.h"
#include "bench/floor.h"
#include "bench/harness.h"
#include "bench/literal_reference.h"
#include "bench/options.h"
#include "bench/standard_map_join.h"
#include "bench/synthetic_game.h"
#include "catalog/catalog.h"
#include "catalog/definition_lists.h"
#include "catalog/entry_filter.h"
#include "catalog/folder_locations.h"
#include "catalog/name_tables.h"
#include "platform/backups.h"
#include "platform/file_stamp.h"
#include "platform/native_file.h"
#include "savefile/block_locator.h"
#include "savefile/slot_records.h"
#include "session/save_session.h"

extern char** environ;

namespace core_bench {

using bench::FormatMs;
using bench::FormatRatio;
using bench::FormatSpread;
using bench::Samples;
using bench::Thousands;

std::string SizeText(const bench::GameShape& shape) {
    return "N = " + Thousands(shape.items) + ", S = " + std::to_string(shape.saveBytes / kMiB) +
           " MiB";
}

Game Generate(const std::string& work, std::int64_t items, std::int64_t saveBytes) {
    Game game;
    game.shape.items = items;
    game.shape.saveBytes = saveBytes;
    const std::string folder =
        work + "/game-n" + std::to_string(items) + "-s" + std::to_string(saveBytes / kMiB) + "m";
    game.paths = bench::WriteSyntheticGame(folder, game.shape);
    return game;
}

// Every file that a load reads, in its order.
std::vector<std::string> FilesOfLoad(const Game& game) {
    return bench::FilesOfLoad(game.shape, game.paths);
}

std::vector<std::uint8_t> FileBytes(const std::string& path) {
    platform::ByteBuffer buffer;
    platform::OsError error;
    if (!platform::ReadWholeFile(path, buffer, error)) {
        throw std::runtime_error("cannot read " + path + ": " + error.text);
    }
    return {buffer.data.get(), buffer.data.get() + buffer.size};
}

// The part of the load that grows with the save: the file into the image,
// the anchor, the block.
void ReadSaveImage(const Game& game) {
    savefile::SaveImage image;
    const std::int64_t anchor = savefile::FindBlockAnchor(image, game.paths.savePath);
    savefile::SlotTables tables;
    tables.Read(image, anchor);
    bench::Keep(anchor);
}

session::SaveSession OpenSession(const std::string& gameFolder, const std::string& savePath) {
    return session::SaveSession::Open(gameFolder, savePath, session::MissingSave::NameTheReason);
}

void LoadOnce(const Game& game) {
    const session::SaveSession save = OpenSession(game.paths.gameFolder, game.paths.savePath);
    bench::Keep(save.AnchorOffset() + static_cast<long long>(save.Catalog().items.size()));
}

// --- peak memory, in a process of its own ---------------------------------

// The high-water mark of this process's resident memory, in KiB; it belongs to
// this program image alone, not to the process it was started from.
long PeakResidentKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    }
    return -1;
}

long PeakOfChild(const std::vector<std::string>& args) {
    int out[2];
    if (::pipe(out) != 0) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<char*> argv;
    std::string self = "/proc/self/exe";
    argv.push_back(self.data());
    std::vector<std::string> copy = args;
    for (std::string& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned =
        posix_spawn(&pid, "/proc/self/exe", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (spawned != 0) throw std::runtime_error("cannot start the measuring process");
    std::string text;
    char chunk[256];
    for (ssize_t got; (got = ::read(out[0], chunk, sizeof chunk)) > 0;) text.append(chunk, got);
    ::close(out[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error("the measuring process failed");
    }
    return std::stol(text);
}

// The item names of a game joined both ways, from the table to the joined
// entries: ours reads the file line by line (from the system's cache), the
// direct form decodes and splits the bytes in memory.
NamesStep MeasureItemNames(const Game& game, int oursRuns, int literalRuns) {
    const std::vector<std::string> files = FilesOfLoad(game);
    platform::TextList definitions;
    platform::LoadTextList(files[1], definitions);
    const catalog::EntryList bare = catalog::BuildItemList(definitions);
    const std::vector<std::uint8_t> table = FileBytes(files[3]);

    NamesStep step;
    catalog::EntryList ours;
    catalog::EntryList literal;
    step.ours = bench::Measure(
        oursRuns,
        [&] {
            catalog::TableFileLines lines(files[3]);
            catalog::JoinNames(ours, lines);
        },
        [&] { ours = bare; });
    step.literal = bench::Measure(
        literalRuns,
        [&] {
            bench::literal::JoinNames(
                literal, bench::literal::SplitItemTable(bench::literal::DecodeTable(table)));
        },
        [&] { literal = bare; });
    step.sameResult = ours == literal;
    return step;
}

// The join alone, from the table's lines in memory to the joined entries: the
// catalog's open-addressing table against the standard library's hash map,
// in alternation.
JoinStep MeasureJoin(const Game& game, int runs) {
    const std::vector<std::string> files = FilesOfLoad(game);
    platform::TextList definitions;
    platform::LoadTextList(files[1], definitions);
    const catalog::EntryList bare = catalog::BuildItemList(definitions);
    platform::TextList table;
    catalog::TableFileLines file(files[3]);
    for (std::string_view line; file.Next(line);) table.emplace_back(line);

    JoinStep step;
    catalog::EntryList ours;
    catalog::EntryList standard;
    auto joinOurs = [&] {
        platform::ListLines lines(table);
        catalog::JoinNames(ours, lines);
    };
    auto joinStandard = [&] {
        platform::ListLines lines(table);
        bench::standard_map::JoinNames(standard, lines);
    };
    for (int run = -1; run < runs; ++run) {  // the first, untimed, warms up
        const double a = bench::TimeOnce(joinOurs, [&] { ours = bare; });
        const double b = bench::TimeOnce(joinStandard, [&] { standard = bare; });
        if (run < 0) continue;
        step.ours.Add(a);
        step.standard.Add(b);
    }
    step.sameResult = ours == standard;
    return step;
}

}  // namespace core_bench
