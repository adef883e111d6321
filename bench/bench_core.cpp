// Measures the core's load and save on synthetic games at the scale of the
// largest modules, beside the floor of what the machine allows for the same
// bytes and beside the direct form of the load's rules, and prints the table.
//   inveditor_bench [--work FOLDER] [--quick]
// The games are written under FOLDER (default: a folder under /tmp).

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
#include "bench/core_steps.h"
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

namespace {

using bench::FormatMs;
using bench::FormatRatio;
using bench::FormatSpread;
using bench::Samples;
using bench::Thousands;

using namespace core_bench;

// --- the figures -------------------------------------------------------------

struct Row {
    // One line of a table. PrintTable does not check the number of cells, so each row has to bring
    // as many as the head has.
    std::vector<std::string> cells;
};

// Writes a Markdown table, with "---:" under a column that is aligned to the right. rightAligned
// is read by the index of the head, so it must have at least as many flags as there are columns.
// The text is put together first and goes out in one piece, with an empty line after it that ends
// the table.
void PrintTable(const std::vector<std::string>& head, const std::vector<Row>& rows,
                const std::vector<bool>& rightAligned) {
    std::ostringstream out;
    out << "|";
    for (const auto& h : head) out << " " << h << " |";
    out << "\n|";
    for (std::size_t i = 0; i < head.size(); ++i) out << (rightAligned[i] ? "---:|" : "---|");
    out << "\n";
    for (const Row& row : rows) {
        out << "|";
        for (const auto& c : row.cells) out << " " << c << " |";
        out << "\n";
    }
    std::cout << out.str() << "\n";
}

// Takes the first processor's entry and ignores the others. When the file cannot be opened, or has
// no such line, as on some architectures, the loop ends and the general answer is returned.
std::string CpuModel() {
    std::ifstream info("/proc/cpuinfo");
    std::string line;
    while (std::getline(info, line)) {
        // rfind with position 0 can only match at the start of the line, so this asks whether the
        // line begins with the key.
        if (line.rfind("model name", 0) == 0) {
            const std::size_t colon = line.find(':');
            // Skips the colon and the space after it, so that "model name : X" gives "X".
            if (colon != std::string::npos) return line.substr(colon + 2);
        }
    }
    return "unknown processor";
}

struct Options {
    std::string work = bench::DefaultWorkFolder();
    bool quick = false;
};

Options ParseOptions(int argc, char** argv) {
    Options options;
    bench::OptionParser("usage: inveditor_bench [--work FOLDER] [--quick]")
        .Text("--work", options.work)
        .Flag("--quick", options.quick)
        .Parse(argc, argv);
    return options;
}

// Takes all measurements first and prints the tables afterwards. Progress goes to standard error
// and the tables to standard output, so the tables can be sent to a file by themselves. The order
// of the steps matters where they share a game: the save step rewrites the large game's save, and
// the session it opens later supplies the item list for the find step.
int Run(const Options& options) {
    const int runs = options.quick ? 5 : 21;
    const int saveRuns = options.quick ? 3 : 7;
    std::filesystem::create_directories(options.work);

    std::cerr << "bench: writing the synthetic games under " << options.work << "\n";
    // large and fewItems differ only in the number of items, large and smallSave only in the size
    // of the save, so each growth figure varies one thing at a time. manyItems has ten times the
    // items of large with a save of only 4 MiB, so that the catalog outweighs the save in it.
    const Game large = Generate(options.work, 10000, 64 * kMiB);
    const Game fewItems = Generate(options.work, 1000, 64 * kMiB);
    const Game smallSave = Generate(options.work, 10000, 16 * kMiB);
    const Game manyItems = Generate(options.work, 100000, 4 * kMiB);

    // Core against the floor, on the largest game.
    std::cerr << "bench: load and floor\n";
    const std::vector<std::string> files = FilesOfLoad(large);
    std::int64_t loadBytes = 0;
    for (const auto& f : files)
        loadBytes += static_cast<std::int64_t>(std::filesystem::file_size(f));
    Samples load;
    Samples readFloor;
    // The floor reads the same files that the load reads, so the ratio tells what the load costs
    // beyond getting the bytes.
    bench::MeasurePair(
        runs, [&] { LoadOnce(large); }, load,
        [&] { bench::Keep(bench::floor::ReadEveryByte(files)); }, readFloor);

    std::cerr << "bench: anchor search\n";
    // The save is brought into memory once, before the timing, so that the searches and their
    // floor are measured without any reading of files.
    platform::MemoryStream image;
    image.LoadFromFile(large.paths.savePath);
    // Chosen once outside the timed pass, so that picking the byte is not charged to the floor.
    const std::uint8_t rarest = bench::floor::RarestByte(image.Bytes());
    Samples search;
    Samples memchrFloor;
    std::int64_t found = 0;
    bench::MeasurePair(
        runs, [&] { found = savefile::FindAnchorIn(image.Bytes()); }, search,
        [&] { bench::Keep(bench::floor::MemchrPass(image.Bytes(), rarest)); }, memchrFloor);
    // Kept outside the lambda, so that the last answer of the direct search can be checked below.
    std::int64_t literalFound = 0;
    const Samples literalSearch = bench::Measure(
        options.quick ? 1 : 3, [&] { literalFound = bench::literal::FindAnchor(image); });
    // The generator knows where it put the anchor, so both searches are held against that offset
    // and not only against each other. A wrong answer ends the run before any table is printed, as
    // its time would mean nothing.
    if (found != large.paths.anchorOffset || literalFound != found) {
        throw std::runtime_error("the anchor searches disagree with the generated save");
    }

    std::cerr << "bench: save\n";
    // This session lives until the end of Run: the saves below edit and store it, and the find
    // step reads its catalog by reference.
    session::SaveSession loaded = OpenSession(large.paths.gameFolder, large.paths.savePath);
    // Read before the first store, so the floor writes the bytes as they were generated, and from
    // memory, without paying for a read.
    const std::vector<std::uint8_t> saveBytes = FileBytes(large.paths.savePath);
    // The floor replaces a file of its own beside the save, in the same folder.
    const std::string floorCopy = large.paths.savePath + ".floor";
    // One replacement before the timing, so that every timed run of the floor finds an old file to
    // replace, as the save does.
    bench::floor::ReplaceAtomically(floorCopy, saveBytes);
    int flip = 0;
    // Every save carries an edit, so that its record is encoded.
    auto storeOnce = [&](session::Backup backup) {
        // Gives slot 1 the values 1, 2, 1, 2 and so on: flip 0 gives 1, flip 1 gives 2, flip 2
        // gives 1 again. Two stores in a row therefore never carry the same value. The counter is
        // shared by all the save steps, so the alternation goes on from one to the next.
        loaded.Assign(1, 1 + (flip++ % 2), std::nullopt);
        loaded.Store(backup);
    };
    Samples store;
    Samples writeFloor;
    // Without a backup the store and its floor both put one file of the save's size in place, so
    // the ratio shows the cost of the encoding and the checks.
    bench::MeasurePair(
        saveRuns, [&] { storeOnce(session::Backup::None); }, store,
        [&] { bench::floor::ReplaceAtomically(floorCopy, saveBytes); }, writeFloor);
    // The save keeping its backup, which the player's save does unless told
    // not to, as a player saves: the save has its full set of backups already,
    // so that each save also removes the oldest, and saves come seconds apart,
    // never back to back, each backup in a second of its own. In the seconds
    // between two saves the system writes out what the last one left behind
    // (a removed backup's blocks, say), so that no figure pays for the one
    // before it.
    for (std::size_t i = 0; i <= platform::kBackupsKept; ++i) storeOnce(session::Backup::Keep);
    Samples storeWithBackup;
    Samples backupFloor;
    const std::string saveFolder = std::filesystem::path(large.paths.savePath).parent_path();
    // 1,100 ms is longer than a second, so two saves cannot fall into the same one wherever the
    // first lands: after a save at 4.95 s the next comes at 6.05 s or later.
    const auto playersPause = [&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1100));
        bench::floor::WriteOutFileSystem(saveFolder);
    };
    // The save and its floor take turns here too, each with the same pause, so that both start
    // from a disk that has settled.
    for (int i = 0; i < saveRuns; ++i) {
        storeWithBackup.Add(
            bench::TimeOnce([&] { storeOnce(session::Backup::Keep); }, playersPause));
        backupFloor.Add(bench::TimeOnce(
            [&] { bench::floor::ReplaceAtomically(floorCopy, saveBytes); }, playersPause));
    }
    // The oldest backup stays besides the newest ones, so that the save as it
    // was before the editor first touched it is never pruned.
    const std::size_t backupsLeft = platform::BackupsOf(large.paths.savePath).size();
    // Shows that the pruning was at work in the timed saves: the newest kBackupsKept and the
    // oldest one must be left, no more and no fewer. Otherwise the figure would be for a save
    // without its removal, and the run ends here.
    if (backupsLeft != platform::kBackupsKept + 1) {
        throw std::runtime_error("the saves left " + std::to_string(backupsLeft) + " backups");
    }
    // The floor's file is as large as the save and is of no use to the steps that follow.
    std::filesystem::remove(floorCopy);

    std::cerr << "bench: item names, ours and direct\n";
    // The last argument is the number of direct runs. Comparing every entry with every line takes
    // about 100 times the work for 10 times the items, 100 million pairs instead of 1 million, so
    // the larger game gets a single one.
    const NamesStep names1k = MeasureItemNames(fewItems, runs, options.quick ? 1 : 5);
    const NamesStep names10k = MeasureItemNames(large, runs, 1);
    std::cerr << "bench: the name join, ours and the standard hash map\n";
    // The join is measured apart from reading and decoding, which would hide the difference
    // between the two tables.
    const JoinStep join10k = MeasureJoin(large, runs);
    const JoinStep join100k = MeasureJoin(manyItems, runs);

    std::cerr << "bench: whole load, direct\n";
    Samples loadFew = bench::Measure(runs, [&] { LoadOnce(fewItems); });
    // Fewer runs than ours has, since the direct load is slow; the table gives their number in a
    // column of its own.
    const Samples literalLoadFew = bench::Measure(options.quick ? 1 : 3, [&] {
        bench::Keep(bench::literal::LoadSave(fewItems.paths.gameFolder, fewItems.paths.savePath)
                        .anchorOffset);
    });
    // Loads once more with each form, outside the timing, and compares the anchor, the items and
    // the modifiers. Unlike the check of the anchor search, a difference here does not stop the
    // run: it is printed in the result column.
    const bool sameLoad = [&] {
        const bench::literal::Load direct =
            bench::literal::LoadSave(fewItems.paths.gameFolder, fewItems.paths.savePath);
        const session::SaveSession ours =
            OpenSession(fewItems.paths.gameFolder, fewItems.paths.savePath);
        return direct.anchorOffset == ours.AnchorOffset() && direct.items == ours.Catalog().items &&
               direct.modifiers == ours.Catalog().modifiers;
    }();
    // One run only, hence a plain number and no Samples. The table says "1" for its runs and
    // leaves the result empty, because the two loads are compared on the small game only.
    const double literalLoadMs = bench::TimeOnce([&] {
        bench::Keep(
            bench::literal::LoadSave(large.paths.gameFolder, large.paths.savePath).anchorOffset);
    });

    std::cerr << "bench: growth\n";
    const Samples loadSmallSave = bench::Measure(runs, [&] { LoadOnce(smallSave); });
    // Loads only the catalog, without the session around it, so that the cost per item is not
    // mixed with that of the save's bytes.
    auto catalogOf = [&](const Game& game) {
        return bench::Measure(runs, [&] {
            const catalog::Catalog c =
                catalog::LoadCatalog(game.paths.gameFolder, game.paths.savePath);
            bench::Keep(static_cast<long long>(c.items.size()));
        });
    };
    const Samples catalog1k = catalogOf(fewItems);
    const Samples catalog10k = catalogOf(large);
    const Samples catalog100k = catalogOf(manyItems);
    // The counterpart of the catalog step: only the save's part of the load, at two sizes and with
    // the same 10,000 items, for the growth by MiB.
    const Samples saveImage16 = bench::Measure(runs, [&] { ReadSaveImage(smallSave); });
    const Samples saveImage64 = bench::Measure(runs, [&] { ReadSaveImage(large); });

    std::cerr << "bench: find in the item list\n";
    // What the window's filter box and `items --find` do at each key stroke:
    // a Latin word that a twelfth of the items hold, a Chinese character of
    // one item's name, three words, and a word that no entry holds, for which
    // every byte of every entry is looked at.
    const catalog::EntryList& items = loaded.Catalog().items;
    // Takes the three bytes after the entry's first space. A common Chinese character is three
    // bytes long in UTF-8, so for an entry "a 剑b" this gives "剑" whole. It relies on the name in
    // that entry starting with such a character.
    const std::string han = items[5000].substr(items[5000].find(' ') + 1, 3);
    // Beside each, the matching of before, which folded ASCII letters only.
    struct FindFigure {
        std::string filter;
        Samples samples;
        Samples asciiOnly;
        std::size_t found = 0;
        std::size_t asciiFound = 0;
    };
    std::vector<FindFigure> finds;
    // The four texts are entered first and measured afterwards, so the vector no longer grows
    // while the lambdas below hold references to its elements.
    for (const std::string& filter :
         {std::string("SWORD"), han, std::string("sword 0 9"), std::string("zzz")}) {
        finds.push_back({filter, {}, {}, 0, 0});
    }
    // Taken by reference, because the samples and the counts have to land in the elements that the
    // table reads later.
    for (FindFigure& f : finds) {
        bench::MeasurePair(
            runs,
            [&] {
                f.found = catalog::MatchingPositions(items, f.filter).size();
                bench::Keep(static_cast<long long>(f.found));
            },
            f.samples,
            [&] {
                // The count is kept apart from ours, since the two ways of matching need not find
                // the same entries; the table prints both.
                f.asciiFound = bench::ascii_filter::MatchingPositions(items, f.filter).size();
                bench::Keep(static_cast<long long>(f.asciiFound));
            },
            f.asciiOnly);
    }

    std::cerr << "bench: peak memory\n";
    // Each peak comes from a fresh child process. A peak covers the whole life of a process, and
    // this one has already held several games at once. The arguments are those that main answers
    // before it parses any options.
    const long peakLoad =
        PeakOfChild({"--peak-load", large.paths.gameFolder, large.paths.savePath});
    const long peakManyItems =
        PeakOfChild({"--peak-load", manyItems.paths.gameFolder, manyItems.paths.savePath});
    // The base that the program takes up before it loads anything, to be read beside the two peaks
    // above it.
    const long peakIdle = PeakOfChild({"--peak-idle"});

    // --- the table ---------------------------------------------------------
    std::cout << "Machine: " << ::sysconf(_SC_NPROCESSORS_ONLN) << " cores (nproc), " << CpuModel()
              << ". Files on a warm page cache; each figure is the median of " << runs
              << " runs (save: " << saveRuns
              << "), spread is the fastest and slowest run, floors measured in alternation "
                 "with the figure.\n\n";

    std::cout << "Core against the floor (" << SizeText(large.shape) << ")\n\n";
    // The last column divides the two medians, so 1 means that the figure costs no more than its
    // floor.
    PrintTable(
        {"figure", "median", "spread", "floor", "floor median", "ours/floor"},
        {{{"whole core load", FormatMs(load.Median()), FormatSpread(load),
           "reading every byte of the load's " + std::to_string(files.size()) + " files (" +
               bench::FormatMiB(static_cast<double>(loadBytes)) + ")",
           FormatMs(readFloor.Median()), FormatRatio(load.Median() / readFloor.Median())}},
         {{"anchor search", FormatMs(search.Median()), FormatSpread(search),
           "one memchr pass over the save", FormatMs(memchrFloor.Median()),
           FormatRatio(search.Median() / memchrFloor.Median())}},
         {{"save: block into the image, checks, safe write to disk", FormatMs(store.Median()),
           FormatSpread(store),
           std::string("the save's bytes into a new file, its flush, the rename over the old "
                       "one, the folder's flush"),
           FormatMs(writeFloor.Median()), FormatRatio(store.Median() / writeFloor.Median())}},
         {{"the same save keeping its backup, past the " + std::to_string(platform::kBackupsKept) +
               "th backup, saves 1.1 s apart",
           FormatMs(storeWithBackup.Median()), FormatSpread(storeWithBackup),
           "the same, 1.1 s apart", FormatMs(backupFloor.Median()),
           FormatRatio(storeWithBackup.Median() / backupFloor.Median())}}},
        {false, true, true, false, true, true});

    // Every row that compares results uses the same words, with the bad case in capitals so that
    // it stands out among the figures.
    auto sameness = [](bool same) { return same ? "same entries" : "ENTRIES DIFFER"; };
    std::cout << "Direct form of the rules against ours\n\n";
    // The ratio is turned round against the table above: direct over ours, so a larger number is
    // better for ours. The anchor row can say "same offset" outright, since a difference would
    // have thrown before this point.
    PrintTable(
        {"step", "size", "ours", "direct", "direct runs", "direct/ours", "result"},
        {{{"anchor search", "S = 64 MiB", FormatMs(search.Median()),
           FormatMs(literalSearch.Median()), std::to_string(literalSearch.Runs()),
           FormatRatio(literalSearch.Median() / search.Median()), "same offset"}},
         {{"item names: read, decode, split, join", "N = 1,000", FormatMs(names1k.ours.Median()),
           FormatMs(names1k.literal.Median()), std::to_string(names1k.literal.Runs()),
           FormatRatio(names1k.literal.Median() / names1k.ours.Median()),
           sameness(names1k.sameResult)}},
         {{"item names: read, decode, split, join", "N = 10,000", FormatMs(names10k.ours.Median()),
           FormatMs(names10k.literal.Median()), std::to_string(names10k.literal.Runs()),
           FormatRatio(names10k.literal.Median() / names10k.ours.Median()),
           sameness(names10k.sameResult)}},
         {{"whole load", SizeText(fewItems.shape), FormatMs(loadFew.Median()),
           FormatMs(literalLoadFew.Median()), std::to_string(literalLoadFew.Runs()),
           FormatRatio(literalLoadFew.Median() / loadFew.Median()), sameness(sameLoad)}},
         {{"whole load", SizeText(large.shape), FormatMs(load.Median()), FormatMs(literalLoadMs),
           "1", FormatRatio(literalLoadMs / load.Median()), ""}}},
        {false, false, true, true, true, true, false});

    std::cout << "Name join: the catalog's open-addressing table against std::unordered_map\n\n";
    // Map over ours, so a value above 1 means that the open-addressing table is the faster one.
    auto joinRow = [&](const char* size, const JoinStep& j) {
        return Row{{"item names joined, lines in memory", size, FormatMs(j.ours.Median()),
                    FormatSpread(j.ours), FormatMs(j.standard.Median()), FormatSpread(j.standard),
                    FormatRatio(j.standard.Median() / j.ours.Median()), sameness(j.sameResult)}};
    };
    PrintTable({"step", "size", "ours (open addressing)", "spread", "std::unordered_map", "spread",
                "map/ours", "result"},
               {joinRow("N = 10,000", join10k), joinRow("N = 100,000", join100k)},
               {false, false, true, true, true, true, true, false});

    // Divides the median by the number of items: 20 ms for 10,000 items are 0.002 ms per item. The
    // number has to match the game that the samples come from, as nothing ties the two together.
    auto perItem = [](const Samples& s, std::int64_t n) {
        return FormatMs(s.Median() / static_cast<double>(n)) + " per item";
    };
    // Takes the size in bytes and divides by it in MiB: 32 ms for a save of 64 MiB are 0.5 ms per
    // MiB.
    auto perMiB = [](const Samples& s, std::int64_t bytes) {
        return FormatMs(s.Median() / (static_cast<double>(bytes) / kMiB)) + " per MiB";
    };
    std::cout << "Growth\n\n";
    PrintTable(
        {"figure", "size", "median", "spread", "per unit"},
        {{{"whole core load", SizeText(fewItems.shape), FormatMs(loadFew.Median()),
           FormatSpread(loadFew), perMiB(loadFew, fewItems.shape.saveBytes)}},
         {{"whole core load", SizeText(large.shape), FormatMs(load.Median()), FormatSpread(load),
           perMiB(load, large.shape.saveBytes)}},
         {{"whole core load", SizeText(smallSave.shape), FormatMs(loadSmallSave.Median()),
           FormatSpread(loadSmallSave), perMiB(loadSmallSave, smallSave.shape.saveBytes)}},
         {{"catalog step (definitions, language, both tables)", "N = 1,000",
           FormatMs(catalog1k.Median()), FormatSpread(catalog1k), perItem(catalog1k, 1000)}},
         {{"catalog step (definitions, language, both tables)", "N = 10,000",
           FormatMs(catalog10k.Median()), FormatSpread(catalog10k), perItem(catalog10k, 10000)}},
         {{"catalog step (definitions, language, both tables)", "N = 100,000",
           FormatMs(catalog100k.Median()), FormatSpread(catalog100k),
           perItem(catalog100k, 100000)}},
         {{"save part of the load (file to image, anchor, block)", "S = 16 MiB",
           FormatMs(saveImage16.Median()), FormatSpread(saveImage16),
           perMiB(saveImage16, 16 * kMiB)}},
         {{"save part of the load (file to image, anchor, block)", "S = 64 MiB",
           FormatMs(saveImage64.Median()), FormatSpread(saveImage64),
           perMiB(saveImage64, 64 * kMiB)}}},
        {false, false, true, true, true});

    std::cout << "Find in the item list (N = " << Thousands(static_cast<std::int64_t>(items.size()))
              << " entries)\n\n";
    std::vector<Row> findRows;
    // Collects the largest of our medians over the filter texts; the times of the ASCII-only
    // matching do not enter it. The target on finding is judged by this one, so a single slow text
    // is enough to miss it.
    double slowestFind = 0;
    for (const FindFigure& f : finds) {
        findRows.push_back(
            {{"\"" + f.filter + "\"", std::to_string(f.found), FormatMs(f.samples.Median()),
              FormatSpread(f.samples),
              FormatMs(f.samples.Median() / static_cast<double>(items.size())) + " per entry",
              FormatMs(f.asciiOnly.Median()) + " (" + std::to_string(f.asciiFound) + " found)"}});
        slowestFind = std::max(slowestFind, f.samples.Median());
    }
    PrintTable({"filter text", "entries found", "median", "spread", "per unit",
                "ASCII-only matching of before"},
               findRows, {false, true, true, true, true, true});

    // In bytes: 64 + 32 = 96 MiB for the large game, and 4 + 32 = 36 MiB for the one with many
    // items, where the catalog has to fit almost entirely into the fixed part.
    const double bound = static_cast<double>(large.shape.saveBytes + 32 * kMiB);
    const double boundManyItems = static_cast<double>(manyItems.shape.saveBytes + 32 * kMiB);
    std::cout << "Peak memory\n\n";
    // The peaks are in KiB and FormatMiB takes bytes, hence the factor 1024. Writing it as 1024.0
    // makes the product a double, like the bounds it is compared with.
    PrintTable({"figure", "peak resident", "bound (S + 32 MiB)"},
               {{{"full load, " + SizeText(large.shape), bench::FormatMiB(peakLoad * 1024.0),
                  bench::FormatMiB(bound)}},
                {{"full load, " + SizeText(manyItems.shape),
                  bench::FormatMiB(peakManyItems * 1024.0), bench::FormatMiB(boundManyItems)}},
                {{"the same program doing nothing", bench::FormatMiB(peakIdle * 1024.0), ""}}},
               {false, true, true});

    const double loadRatio = load.Median() / readFloor.Median();
    const double literalRatio = names10k.literal.Median() / names10k.ours.Median();
    // Linear growth keeps the cost per unit; a join of every entry with every
    // line would multiply the cost per item by the growth of N itself.
    const double growthN = (catalog10k.Median() / 10000) / (catalog1k.Median() / 1000);
    // 1 means linear growth. With 8 ms at 16 MiB and 32 ms at 64 MiB both sides are 0.5 ms per
    // MiB; a quadratic cost would give 4 and miss the limit of 2.
    const double growthS = (saveImage64.Median() / 64) / (saveImage16.Median() / 16);
    // For comparison only, without a target: a join that compares every entry with every line
    // comes out near 10 here, as N grows tenfold.
    const double literalGrowthN =
        (names10k.literal.Median() / 10000) / (names1k.literal.Median() / 1000);
    auto met = [](bool ok) { return ok ? "met" : "MISSED"; };
    std::cout << "Targets\n\n";
    // The verdicts are taken from the values themselves and not from their printed form. The first
    // two rows hold the same ratio against two limits, so the stricter one can be missed while the
    // other is met. The rows on the join ask for a least advantage over the standard map, so there
    // a larger ratio is the better one.
    PrintTable(
        {"target", "measured", ""},
        {{{"whole core load ≤ 2 × floor", FormatRatio(loadRatio) + " ×", met(loadRatio <= 2)}},
         {{"whole core load ≤ 1.2 × floor (the game's lists read on a thread of their own, "
           "beside the save)",
           FormatRatio(loadRatio) + " ×", met(loadRatio <= 1.2)}},
         {{"direct/ours ≥ 100 at N = 10,000 (item names)", FormatRatio(literalRatio),
           met(literalRatio >= 100)}},
         {{"linear in N: cost per item of the catalog step, N = 10,000 over N = 1,000 (≤ 2; "
           "the direct join: " +
               FormatRatio(literalGrowthN) + ")",
           FormatRatio(growthN) + " ×", met(growthN <= 2)}},
         {{"linear in S: cost per MiB of the save part, S = 64 MiB over S = 16 MiB (≤ 2)",
           FormatRatio(growthS) + " ×", met(growthS <= 2)}},
         {{"peak memory ≤ S + 32 MiB, N = 10,000", bench::FormatMiB(peakLoad * 1024.0),
           met(peakLoad * 1024.0 <= bound)}},
         {{"peak memory ≤ S + 32 MiB, N = 100,000", bench::FormatMiB(peakManyItems * 1024.0),
           met(peakManyItems * 1024.0 <= boundManyItems)}},
         {{"name join: std::unordered_map ≥ 1.5 × ours, N = 10,000 (else the map serves)",
           FormatRatio(join10k.standard.Median() / join10k.ours.Median()) + " ×",
           met(join10k.standard.Median() >= 1.5 * join10k.ours.Median())}},
         {{"name join: std::unordered_map ≥ 1.5 × ours, N = 100,000 (else the map serves)",
           FormatRatio(join100k.standard.Median() / join100k.ours.Median()) + " ×",
           met(join100k.standard.Median() >= 1.5 * join100k.ours.Median())}},
         {{"find in 10,000 entries ≤ 1 ms (the slowest filter text)", FormatMs(slowestFind),
           met(slowestFind <= 1)}},
         {{"save with its checks ≤ 1.5 × floor",
           FormatRatio(store.Median() / writeFloor.Median()) + " ×",
           met(store.Median() <= 1.5 * writeFloor.Median())}}},
        {false, true, false});
    // Missed targets do not change the exit code; only an exception leads to 1.
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        // The two peak modes have to come before ParseOptions, which knows nothing of them, and
        // before the allocator is set up for the timed runs.
        if (argc >= 2 && std::string_view(argv[1]) == "--peak-idle") {
            std::cout << PeakResidentKiB() << "\n";
            return 0;
        }
        // Takes exactly a game folder and a save after the mode; with any other number of
        // arguments the command line goes on to ParseOptions.
        if (argc == 4 && std::string_view(argv[1]) == "--peak-load") {
            const session::SaveSession save = OpenSession(argv[2], argv[3]);
            bench::Keep(save.AnchorOffset());
            // A bare number in KiB and nothing else on standard output, for the parent that
            // started this process to read.
            std::cout << PeakResidentKiB() << "\n";
            return 0;
        }
        // A player's load runs once in a fresh process, where every large
        // buffer comes new from the system; keep the allocator from recycling
        // them between runs, which no player sees. The peak is measured
        // above with the allocator as the product has it.
        mallopt(M_MMAP_THRESHOLD, 1 << 20);
        // Setting the threshold by hand also stops glibc from raising it when large blocks are
        // freed, so allocations of 1 MiB and more keep coming from fresh mappings. It must be done
        // before Run makes its first large buffer.
        return Run(ParseOptions(argc, argv));
    } catch (const std::exception& e) {
        std::cerr << "inveditor_bench: " << e.what() << "\n";
        return 1;
    }
}
