// Measures the window's start and its load: the time to make, show and paint
// a new window, and the time from the click on the load button to the loaded
// state (and to the loaded window painted) on synthetic games of 10,000 and
// 100,000 items and on the demo game, with the file dialog answered in place
// of a user, beside the core's own load of the same save in the same run; the
// longest time the window went without handling an event during a load; and
// one keystroke in the item filter box to the item list painted again.
//   inveditor_bench_window [--work FOLDER] [--runs R] [--demo DEMO-GAME-FOLDER]
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.

#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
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
#include "session/save_session.h"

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

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The longest time that the window's thread went without handling an event
// while `body` ran: a timer due every millisecond notes each moment it gets
// to run, and the start and the end of `body` count as such moments.
double LongestStretchWithoutEvents(const std::function<void()>& body) {
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setInterval(1);
    Clock::time_point last{};
    double longest = 0;
    auto note = [&] {
        const Clock::time_point now = Clock::now();
        longest = std::max(longest, Ms(now - last));
        last = now;
    };
    QObject::connect(&timer, &QTimer::timeout, note);
    timer.start();
    last = Clock::now();
    body();
    note();
    timer.stop();
    return longest;
}

struct LoadSamples {
    bench::Samples core;     // the core's load of the same save, in alternation
    bench::Samples loaded;   // click to the loaded state
    bench::Samples painted;  // click to the loaded window painted
    bench::Samples stretch;  // the longest time without an event handled, click to painted
};

LoadSamples MeasureLoad(const bench::GamePaths& game, std::int64_t items, int runs) {
    LoadSamples samples;
    int errors = 0;
    for (int run = 0; run <= runs; ++run) {  // run 0 warms up
        const double core = bench::TimeOnce([&] {
            const session::SaveSession s = session::SaveSession::Open(
                game.gameFolder, game.savePath, session::MissingSave::NoBlock);
            bench::Keep(static_cast<long long>(s.Catalog().items.size()));
        });
        std::unique_ptr<editor::TForm1> form = ReadyWindow(game, errors);
        double clickToLoaded = 0;
        double clickToPainted = 0;
        const double stretch = LongestStretchWithoutEvents([&] {
            clickToPainted = bench::TimeOnce([&] {
                clickToLoaded =
                    bench::TimeOnce([&] { QTest::mouseClick(form->Button1, Qt::LeftButton); });
                form->repaint();
            });
        });
        if (!IsLoaded(*form, items) || errors) {
            throw std::runtime_error("the window did not reach its loaded state on " +
                                     game.savePath);
        }
        if (run > 0) {
            samples.core.Add(core);
            samples.loaded.Add(clickToLoaded);
            samples.painted.Add(clickToPainted);
            samples.stretch.Add(stretch);
        }
    }
    return samples;
}

struct KeystrokeSamples {
    bench::Samples narrowed;  // from the full list, a letter typed
    bench::Samples widened;   // the letter taken back: the full list again
};

// One keystroke in the item filter box to the list painted again, both ways:
// a first letter narrows the full list, Backspace brings it all back.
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
            QTest::keyClick(form->ItemFilter, Qt::Key_W);
            form->ListBox1->repaint();
        });
        if (form->ListBox1->count() >= items) throw std::runtime_error("the filter did not narrow");
        const double widened = bench::TimeOnce([&] {
            QTest::keyClick(form->ItemFilter, Qt::Key_Backspace);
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

std::string Verdict(bool met) { return met ? "met" : "MISSED"; }

// The figures of one synthetic game: its load beside the core's, the longest
// time without an event handled during it, and a keystroke each way.
void MeasureGame(const std::string& work, std::int64_t items, int runs) {
    bench::GameShape shape;  // the largest modules' save and modifiers
    shape.items = items;
    const std::string size = "N = " + bench::Thousands(items) +
                             ", S = " + std::to_string(shape.saveBytes >> 20) + " MiB";
    std::cerr << "bench window: " << size << "\n";
    const bench::GamePaths game =
        bench::WriteSyntheticGame(work + "/game-window-n" + std::to_string(items), shape);
    const LoadSamples load = MeasureLoad(game, items, runs);
    const KeystrokeSamples keystroke = MeasureFilterKeystroke(game, items, runs);

    const double allowed = load.core.Median() + 30;
    PrintRow(size + ": the core's load of the same save (session, no window)", load.core, "");
    PrintRow(size + ": click on the load button to the loaded state", load.loaded, "");
    PrintRow(size + ": click to the loaded window painted", load.painted,
             "≤ core + 30 ms = " + bench::FormatMs(allowed) + ": " +
                 Verdict(load.painted.Median() <= allowed));
    PrintRow(size + ": longest time without an event handled, click to painted", load.stretch,
             "≤ 50 ms in every run: " + Verdict(load.stretch.Max() <= 50));
    auto withinFrame = [](const bench::Samples& s) {
        return "≤ 16 ms: " + Verdict(s.Median() <= 16);
    };
    PrintRow(size + ": a letter typed in the filter box to the list painted", keystroke.narrowed,
             withinFrame(keystroke.narrowed));
    PrintRow(size + ": Backspace to the full list painted", keystroke.widened,
             withinFrame(keystroke.widened));
}

int Run(const Options& options) {
    std::filesystem::create_directories(options.work);
    std::cerr << "bench window: writing the synthetic games under " << options.work << "\n";
    const bench::GamePaths startGame =
        bench::WriteSyntheticGame(options.work + "/game-window-n10000", bench::GameShape{});
    const bench::Samples started = MeasureStart(startGame.gameFolder, options.runs);

    std::cout << "Window (platform " << QApplication::platformName().toStdString()
              << "), median of " << started.Runs() << " runs, each load on a new window\n\n";
    std::cout << "| figure | median | spread | target |\n|---|---:|---:|---|\n";
    PrintRow("start: program started to its window painted", started, "");
    for (const std::int64_t items : {10000, 100000}) MeasureGame(options.work, items, options.runs);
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
