// Measures inveditor-cli's commands on a save of 1 GiB at 100,000 items, as a
// player runs them, each a new process: the commands that only look at the
// save against `cat` of the same files, alternated run by run on a warm page
// cache; their private (anonymous) memory beside their file-backed memory;
// and the bytes that the writing commands read, against the save's size.
//   inveditor_bench_commands --cli PATH [--work FOLDER] [--quick]

#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "bench/child_process.h"
#include "bench/harness.h"
#include "bench/options.h"
#include "bench/synthetic_game.h"

namespace {

namespace fs = std::filesystem;
using bench::FormatMiB;
using bench::FormatMs;
using bench::FormatRatio;
using bench::Samples;

using bench::kMiB;

struct Options {
    std::string cli;
    std::string work = bench::DefaultWorkFolder();
    bool quick = false;
};

Options ParseOptions(int argc, char** argv) {
    Options options;
    bench::OptionParser("usage: inveditor_bench_commands --cli PATH [--work FOLDER] [--quick]")
        .Text("--cli", options.cli)
        .Text("--work", options.work)
        .Flag("--quick", options.quick)
        .Parse(argc, argv);
    // An empty path is how a missing --cli shows, since the field starts empty and has no default.
    if (options.cli.empty()) throw bench::UsageError("--cli PATH is needed");
    return options;
}

// file_size throws for a file that is not there, so a missing file ends the run rather than making
// the sum smaller.
std::int64_t SizeOf(const std::vector<std::string>& files) {
    std::int64_t bytes = 0;
    for (const std::string& f : files) bytes += static_cast<std::int64_t>(fs::file_size(f));
    return bytes;
}

std::string Met(bool ok) { return ok ? "met" : "MISSED"; }

// Ties the program under test to one game and one save, so that callers name only the verb and its
// arguments. It holds copies of the paths, and its methods change nothing in it, so one runner
// serves all measurements on the same save.
class Runner {
  public:
    Runner(const Options& options, const bench::GamePaths& game)
        : cli_(options.cli), game_(game), errors_(options.work + "/command-errors.txt") {}

    // The command line for `verb` on the save, then its further arguments.
    std::vector<std::string> Command(const std::string& verb,
                                     const std::vector<std::string>& more) const {
        // The order is relied on elsewhere: the verb is at index 3, where Run looks for "import"
        // before it measures a writing command.
        std::vector<std::string> argv = {cli_, "--game", game_.gameFolder, verb, game_.savePath};
        argv.insert(argv.end(), more.begin(), more.end());
        return argv;
    }

    bench::ChildFigures Run(const std::vector<std::string>& argv, bool sampleMemory = false,
                            const std::vector<int>& codes = {0}) const {
        // Standard output is discarded, so that neither a terminal nor a disk slows the figure,
        // while standard error goes to a file in the work folder. The codes are those that the
        // caller accepts as an exit of the command.
        return bench::RunChild(argv, sampleMemory, "/dev/null", errors_, codes);
    }

  private:
    std::string cli_;
    bench::GamePaths game_;
    std::string errors_;
};

// One row of the comparison with cat: what to run, the files whose plain reading is its floor, and
// the exit codes that are in order for it.
struct LookingCommand {
    std::string name;
    std::vector<std::string> argv;
    std::vector<std::string> files;  // what `cat` reads for its floor
    std::vector<int> codes;
};

// The two sample sets are filled in step, ours[i] right before cat[i], so that they can be
// compared run by run. The memory comes from a further run, whose time is not among the samples.
struct LookingFigures {
    Samples ours;
    Samples cat;
    bench::ChildFigures memory;
};

// Runs the command and cat once each untimed, then alternates them, so that a slow stretch of the
// machine weighs on both. With 11 runs the command is started 13 times: once to warm, 11 times for
// its time and once for its memory.
LookingFigures MeasureLooking(const Runner& runner, const LookingCommand& c, int runs) {
    std::vector<std::string> cat = {"cat"};
    cat.insert(cat.end(), c.files.begin(), c.files.end());
    LookingFigures f;
    runner.Run(c.argv, false, c.codes);  // warms the cache for both
    runner.Run(cat);
    for (int i = 0; i < runs; ++i) {
        f.ours.Add(runner.Run(c.argv, false, c.codes).ms);
        f.cat.Add(runner.Run(cat).ms);
    }
    // Sampling the memory disturbs the process that is watched, so it has a run to itself, after
    // the timed ones.
    f.memory = runner.Run(c.argv, true, c.codes);
    return f;
}

int Run(const Options& options) {
    const int runs = options.quick ? 5 : 11;
    fs::create_directories(options.work);
    bench::GameShape shape;
    shape.items = 100000;
    // 1,024 MiB is the 1 GiB of the tables' heading.
    shape.saveBytes = 1024 * kMiB;
    std::cerr << "bench commands: writing the synthetic game under " << options.work << "\n";
    const bench::GamePaths game = bench::WriteSyntheticGame(options.work + "/game-commands", shape);
    const std::vector<std::string> loadFiles = bench::FilesOfLoad(shape, game);
    // Relies on FilesOfLoad naming the save first: the rest are then the game's own files, whose
    // size is the measure for the catalog read by diff.
    const std::vector<std::string> gameFiles(loadFiles.begin() + 1, loadFiles.end());
    const Runner runner(options, game);

    // The partner of the comparison: the same save with one slot changed,
    // beside it.
    const std::string partner = fs::path(game.savePath).replace_filename("partner.sav").string();
    // A partner left over from an earlier run is replaced; without the option copy_file would
    // throw.
    fs::copy_file(game.savePath, partner, fs::copy_options::overwrite_existing);
    bench::GamePaths partnerGame = game;
    partnerGame.savePath = partner;
    // Command always puts its own runner's save into the arguments, so editing the partner takes a
    // second runner. The work folder is the same, and so both write to the same error file.
    const Runner partnerRunner(options, partnerGame);
    partnerRunner.Run(partnerRunner.Command("set", {"--no-backup", "1=2"}));

    // The floor of diff reads both saves besides the game's files, a little over 2 GiB, since diff
    // has to look at both.
    std::vector<std::string> bothSaves = loadFiles;
    bothSaves.push_back(partner);
    // Figures are kept in the order of this list, and the table on the catalog takes diff by its
    // index 3, so a command added before it or a new order must change that index too. For check,
    // exit code 3 is accepted beside 0.
    const std::vector<LookingCommand> looking = {
        {"show", runner.Command("show", {}), loadFiles, {0}},
        {"check", runner.Command("check", {}), loadFiles, {0, 3}},
        {"export", runner.Command("export", {"--skip-unknown"}), loadFiles, {0}},
        {"diff", runner.Command("diff", {partner}), bothSaves, {0}},
    };
    std::vector<LookingFigures> figures;
    for (const LookingCommand& c : looking) {
        std::cerr << "bench commands: " << c.name << " and cat\n";
        figures.push_back(MeasureLooking(runner, c, runs));
    }
    // The catalog's own memory: a command that reads the game's lists and
    // finds no entry, without the save's bytes.
    const bench::ChildFigures catalogOnly =
        runner.Run(runner.Command("items", {"--find", "zzzzzz"}), true);

    std::cerr << "bench commands: the writing commands' reads\n";
    const std::string loadout = options.work + "/commands-loadout.json";
    // Exported before any writing command runs on this save, so that the loadout holds the slots
    // as they were generated. The imports below bring those back.
    runner.Run(runner.Command("export", {"--skip-unknown", "-o", loadout}));
    // One row of the table of bytes read. A limit of 1.1 lets a command read the save once and a
    // tenth more, 1,126.4 MiB for 1,024 MiB; the 2.1 of restore leaves room for two readings.
    struct Writing {
        std::string name;
        std::vector<std::string> argv;
        double allowed;  // × the save's size
        bench::ChildFigures figures;
    };
    // Each one changes the save: an import follows a set that took slot 1
    // away from the loadout's.
    std::vector<Writing> writing = {
        {"set, no backup", runner.Command("set", {"--no-backup", "1=3"}), 1.1, {}},
        {"set, keeping a backup", runner.Command("set", {"1=4"}), 1.1, {}},
        {"import, no backup", runner.Command("import", {"--no-backup", loadout}), 1.1, {}},
        {"import, keeping a backup", runner.Command("import", {loadout}), 1.1, {}},
        {"restore of the newest backup", runner.Command("restore", {}), 2.1, {}},
    };
    // These run in the order of the list and each works on the save that the one before left.
    // Restore stands last because it needs a backup, which the commands above that keep one have
    // made.
    for (Writing& w : writing) {
        // Only a preparation: its figures are dropped, so its reading does not count towards the
        // import.
        if (w.argv[3] == "import") runner.Run(runner.Command("set", {"--no-backup", "1=7"}));
        w.figures = runner.Run(w.argv);
    }

    // --- the tables ---------------------------------------------------------
    const auto saveBytes = static_cast<double>(fs::file_size(game.savePath));
    std::cout << "Commands of inveditor-cli (N = 100,000, S = 1,024 MiB), each a new process, "
                 "median of "
              << runs << " runs, each alternated with cat of the same files (warm cache)\n\n";
    std::cout << "| command | median | cat of its files | ratio (run by run) | target |\n"
                 "|---|---:|---:|---:|---|\n";
    for (std::size_t i = 0; i < looking.size(); ++i) {
        // Taken from the paired runs rather than from the two medians in the columns beside it, so
        // it need not equal their quotient.
        const double ratio = bench::MedianRatio(figures[i].ours, figures[i].cat);
        std::cout << "| " << looking[i].name << " | " << FormatMs(figures[i].ours.Median()) << " | "
                  << FormatMs(figures[i].cat.Median()) << " ("
                  << FormatMiB(static_cast<double>(SizeOf(looking[i].files))) << ") | "
                  << FormatRatio(ratio) << " | ≤ 2: " << Met(ratio <= 2) << " |\n";
    }
    const double catalogKiB = static_cast<double>(catalogOnly.peakPrivateKiB);
    // In KiB, as the peaks are: a catalog of 20,480 KiB gives 65,536 + 20,480 = 86,016 KiB, that
    // is 84 MiB. The factor 1024 in the output turns KiB into the bytes that FormatMiB takes.
    const double privateBound = 64 * 1024 + catalogKiB;
    std::cout << "\nMemory at its highest, sampled every 0.2 ms (the catalog alone: `items "
                 "--find` of no entry, "
              << FormatMiB(catalogKiB * 1024) << " private)\n\n";
    std::cout << "| command | private (anonymous) | file-backed | whole resident | target |\n"
                 "|---|---:|---:|---:|---|\n";
    for (std::size_t i = 0; i < looking.size(); ++i) {
        const bench::ChildFigures& m = figures[i].memory;
        std::cout << "| " << looking[i].name << " | "
                  << FormatMiB(static_cast<double>(m.peakPrivateKiB) * 1024) << " | "
                  << FormatMiB(static_cast<double>(m.peakFileKiB) * 1024) << " | "
                  << FormatMiB(static_cast<double>(m.peakResidentKiB) * 1024)
                  << " | private ≤ 64 MiB + the catalog (" << FormatMiB(privateBound * 1024)
                  << "): " << Met(static_cast<double>(m.peakPrivateKiB) <= privateBound) << " |\n";
    }
    // Index 3 is diff. Its two sides share one game, so reading the lists once per save would come
    // to 2 × gameBytes and miss the target, which is why the limit is strict.
    const double diffGameBytes = static_cast<double>(figures[3].memory.bytesRead);
    const double gameBytes = static_cast<double>(SizeOf(gameFiles));
    std::cout << "\n| diff: bytes read through read calls | the game's files once | target |\n"
                 "|---:|---:|---|\n| "
              << FormatMiB(diffGameBytes) << " | " << FormatMiB(gameBytes)
              << " | the catalog read once (< 2 × its files): "
              << Met(diffGameBytes < 2 * gameBytes) << " |\n";

    std::cout << "\nBytes that the writing commands read (read calls), against the save's "
                 "size\n\n| command | bytes read | × the save | target |\n|---|---:|---:|---|\n";
    for (const Writing& w : writing) {
        const double ratio = static_cast<double>(w.figures.bytesRead) / saveBytes;
        std::cout << "| " << w.name << " | " << FormatMiB(static_cast<double>(w.figures.bytesRead))
                  << " | " << FormatRatio(ratio) << " | ≤ " << FormatRatio(w.allowed) << ": "
                  << Met(ratio <= w.allowed) << " |\n";
    }
    std::cout << "\n";

    // The game's saves and their backups are large; they go again.
    fs::remove_all(fs::path(game.savePath).parent_path());
    // A missed target shows only in the tables; the exit code stays 0.
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return Run(ParseOptions(argc, argv));
    } catch (const std::exception& e) {
        std::cerr << "inveditor_bench_commands: " << e.what() << "\n";
        return 1;
    }
}
