// Measures the window's start and its load: the time to make, show and paint
// a new window, and the time from the click on the load button to the loaded
// state (and to the loaded window painted) on the largest synthetic game and
// on the demo game, with the file dialog answered in place of a user; and one
// keystroke in the item filter box to the item list painted again.
//   inveditor_bench_window [--work FOLDER] [--runs R] [--demo DEMO-GAME-FOLDER]
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.

#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <chrono>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>

#include "bench/harness.h"
#include "bench/options.h"
#include "bench/synthetic_game.h"
#include "catalog/catalog.h"
#include "editor/editor_application.h"
#include "editor/unit1.h"

namespace {

struct Options {
    std::string work = bench::DefaultWorkFolder();
    int runs = 11;
    std::string demo;  // empty: the demo game is not measured
};

Options ParseOptions(int argc, char** argv) {
    Options options;
    bench::OptionParser("usage: inveditor_bench_window [--work FOLDER] [--runs R] [--demo FOLDER]")
        .Text("--work", options.work)
        .Text("--demo", options.demo)
        .Runs("--runs", options.runs)
        .Parse(argc, argv);
    return options;
}

// A window as a player has it before the click: shown, painted, idle, its
// dialog answering with the save and its message boxes silent.
std::unique_ptr<editor::TForm1> ReadyWindow(const bench::GamePaths& game, int& errors) {
    auto form = std::make_unique<editor::TForm1>(game.gameFolder);
    form->OpenDialog1.Choose = [path = game.savePath](QWidget*, const QString&, const QString&) {
        return std::optional<std::string>(path);
    };
    form->ErrorBox = [&errors](QWidget*, const QString&, const QString&) { ++errors; };
    form->MessageDialog = [](QWidget*, const QString&, const QString&) {};
    form->show();
    QApplication::processEvents();
    form->repaint();
    return form;
}

bool IsLoaded(const editor::TForm1& form, std::int64_t items) {
    return form.ListBox1->isVisible() && form.ListBox3->isVisible() &&
           form.ListBox1->count() == items && form.Button3->isEnabled() &&
           !form.Button1->isEnabled();
}

struct LoadSamples {
    bench::Samples loaded;   // click to the loaded state
    bench::Samples painted;  // click to the loaded window painted
};

LoadSamples MeasureLoad(const bench::GamePaths& game, std::int64_t items, int runs) {
    LoadSamples samples;
    int errors = 0;
    for (int run = 0; run <= runs; ++run) {  // run 0 warms up
        std::unique_ptr<editor::TForm1> form = ReadyWindow(game, errors);
        double clickToLoaded = 0;
        const double clickToPainted = bench::TimeOnce([&] {
            clickToLoaded =
                bench::TimeOnce([&] { QTest::mouseClick(form->Button1, Qt::LeftButton); });
            form->repaint();
        });
        if (!IsLoaded(*form, items) || errors) {
            throw std::runtime_error("the window did not reach its loaded state on " +
                                     game.savePath);
        }
        if (run > 0) {
            samples.loaded.Add(clickToLoaded);
            samples.painted.Add(clickToPainted);
        }
    }
    return samples;
}

struct KeystrokeSamples {
    bench::Samples narrowed;  // from the full list, a letter typed
    bench::Samples widened;   // the letter taken back: the full list again
};

// One keystroke in the item filter box to the list painted again, both ways:
// a first letter narrows 10,000 entries, Backspace brings them all back.
KeystrokeSamples MeasureFilterKeystroke(const bench::GamePaths& game, std::int64_t items,
                                        int runs) {
    KeystrokeSamples samples;
    int errors = 0;
    std::unique_ptr<editor::TForm1> form = ReadyWindow(game, errors);
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    if (!IsLoaded(*form, items) || errors) {
        throw std::runtime_error("the window did not reach its loaded state on " + game.savePath);
    }
    form->repaint();
    for (int run = 0; run <= runs; ++run) {
        const double narrowed = bench::TimeOnce([&] {
            QTest::keyClick(form->Edit4, Qt::Key_W);
            form->ListBox1->repaint();
        });
        if (form->ListBox1->count() >= items) throw std::runtime_error("the filter did not narrow");
        const double widened = bench::TimeOnce([&] {
            QTest::keyClick(form->Edit4, Qt::Key_Backspace);
            form->ListBox1->repaint();
        });
        if (form->ListBox1->count() != items) throw std::runtime_error("the filter did not clear");
        if (run > 0) {
            samples.narrowed.Add(narrowed);
            samples.widened.Add(widened);
        }
    }
    return samples;
}

// The start as a player has it: from the program's start, its libraries
// loaded and its application made, to its window shown and painted. Each run
// is a new process (this program, with --start-once), given the moment it was
// started on the machine's monotonic clock.
bench::Samples MeasureStart(const std::string& gameFolder, int runs) {
    bench::Samples started;
    for (int run = 0; run <= runs; ++run) {
        int out[2];
        if (::pipe(out) != 0) throw std::runtime_error("pipe");
        const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
        const std::string t0 =
            std::to_string(std::chrono::steady_clock::now().time_since_epoch().count());
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::dup2(out[1], STDOUT_FILENO);
            ::execl(self.c_str(), self.c_str(), "--start-once", t0.c_str(), gameFolder.c_str(),
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(out[1]);
        std::string text;
        char buffer[64];
        for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, n);
        ::close(out[0]);
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || text.empty()) {
            throw std::runtime_error("the start of the window failed");
        }
        if (run > 0) started.Add(std::stod(text));
    }
    return started;
}

int StartOnce(const char* t0, const char* gameFolder) {
    int qtArgc = 1;
    char name[] = "inveditor";
    char* qtArgv[] = {name, nullptr};
    editor::EditorApplication application(qtArgc, qtArgv);
    editor::TForm1 form(gameFolder);
    form.show();
    QApplication::processEvents();
    form.repaint();
    const auto began =
        std::chrono::steady_clock::time_point(std::chrono::steady_clock::duration(std::stoll(t0)));
    std::cout << std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began)
                     .count()
              << "\n";
    return 0;
}

void PrintRow(const std::string& figure, const bench::Samples& s, const std::string& target) {
    std::cout << "| " << figure << " | " << bench::FormatMs(s.Median()) << " | "
              << bench::FormatSpread(s) << " | " << target << " |\n";
}

std::string Within250(const bench::Samples& s) {
    return std::string("≤ 250 ms: ") + (s.Median() <= 250 ? "met" : "MISSED");
}

int Run(const Options& options) {
    bench::GameShape shape;  // the default: the largest modules
    std::filesystem::create_directories(options.work);
    std::cerr << "bench window: writing the synthetic game under " << options.work << "\n";
    const bench::GamePaths game = bench::WriteSyntheticGame(options.work + "/game-window", shape);

    const bench::Samples started = MeasureStart(game.gameFolder, options.runs);
    const LoadSamples large = MeasureLoad(game, shape.items, options.runs);
    const KeystrokeSamples keystroke = MeasureFilterKeystroke(game, shape.items, options.runs);

    std::cout << "Window (platform " << QApplication::platformName().toStdString()
              << "), median of " << large.loaded.Runs() << " runs, each on a new window\n\n";
    std::cout << "| figure | median | spread | target |\n|---|---:|---:|---|\n";
    PrintRow("start: program started to its window painted", started, "");
    PrintRow("N = 10,000, S = 64 MiB: click on the load button to the loaded state", large.loaded,
             Within250(large.loaded));
    PrintRow("N = 10,000, S = 64 MiB: click to the loaded window painted", large.painted,
             Within250(large.painted));
    auto withinFrame = [](const bench::Samples& s) {
        return std::string("≤ 16 ms: ") + (s.Median() <= 16 ? "met" : "MISSED");
    };
    PrintRow("N = 10,000: a letter typed in the filter box to the list painted", keystroke.narrowed,
             withinFrame(keystroke.narrowed));
    PrintRow("N = 10,000: Backspace to the full list painted", keystroke.widened,
             withinFrame(keystroke.widened));
    if (!options.demo.empty()) {
        // Only read: the load leaves the demo's files as they are.
        bench::GamePaths demo;
        demo.gameFolder = options.demo + "/";
        demo.savePath = options.demo + "/User/Saves/Demo/demo.sav";
        const auto demoItems = static_cast<std::int64_t>(
            catalog::LoadCatalog(demo.gameFolder, demo.savePath).items.size());
        const LoadSamples small = MeasureLoad(demo, demoItems, options.runs);
        PrintRow("demo game: click on the load button to the loaded state", small.loaded, "");
        PrintRow("demo game: click to the loaded window painted", small.painted, "");
    }
    std::cout << "\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // A player's load runs once in a fresh process, where every large buffer
    // comes new from the system; keep the allocator from recycling them
    // between runs, which no player sees.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    try {
        if (argc == 4 && std::string_view(argv[1]) == "--start-once") {
            return StartOnce(argv[2], argv[3]);
        }
        const Options options = ParseOptions(argc, argv);
        int qtArgc = 1;
        char name[] = "inveditor_bench_window";
        char* qtArgv[] = {name, nullptr};
        editor::EditorApplication application(qtArgc, qtArgv);
        return Run(options);
    } catch (const std::exception& e) {
        std::cerr << "inveditor_bench_window: " << e.what() << "\n";
        return 1;
    }
}
