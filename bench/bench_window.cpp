// Measures the window's load on the largest synthetic game: the time from the
// click on the load button to the loaded state, and to the loaded window
// painted, with the file dialog answered in place of a user.
//   inveditor_bench_window [--work FOLDER] [--runs R]
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.

#include <malloc.h>

#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>

#include "bench/harness.h"
#include "bench/synthetic_game.h"
#include "editor/editor_application.h"
#include "editor/unit1.h"

namespace {

struct Options {
    std::string work;
    int runs = 11;
};

Options ParseOptions(int argc, char** argv) {
    Options options;
    options.work = (std::filesystem::temp_directory_path() / "inveditor-bench").string();
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "--work" && i + 1 < argc) {
            options.work = argv[++i];
        } else if (a == "--runs" && i + 1 < argc) {
            options.runs = std::max(1, std::atoi(argv[++i]));
        } else {
            throw std::invalid_argument("usage: inveditor_bench_window [--work FOLDER] [--runs R]");
        }
    }
    return options;
}

// A window as a player has it before the click: shown, painted, idle, its
// dialog answering with the save and its message boxes silent.
std::unique_ptr<editor::TForm1> ReadyWindow(const bench::GamePaths& game, int& errors) {
    auto form = std::make_unique<editor::TForm1>(game.gameFolder);
    form->OpenDialog1.Choose = [path = game.savePath](QWidget*, const QString&) {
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

int Run(const Options& options) {
    bench::GameShape shape;  // the default: the largest modules
    std::filesystem::create_directories(options.work);
    std::cerr << "bench window: writing the synthetic game under " << options.work << "\n";
    const bench::GamePaths game = bench::WriteSyntheticGame(options.work + "/game-window", shape);

    bench::Samples loaded;
    bench::Samples painted;
    int errors = 0;
    for (int run = 0; run <= options.runs; ++run) {  // run 0 warms up
        std::unique_ptr<editor::TForm1> form = ReadyWindow(game, errors);
        double clickToLoaded = 0;
        const double clickToPainted = bench::TimeOnce([&] {
            clickToLoaded =
                bench::TimeOnce([&] { QTest::mouseClick(form->Button1, Qt::LeftButton); });
            form->repaint();
        });
        if (!IsLoaded(*form, shape.items) || errors) {
            throw std::runtime_error("the window did not reach its loaded state");
        }
        if (run > 0) {
            loaded.Add(clickToLoaded);
            painted.Add(clickToPainted);
        }
    }

    const double target = 250;
    std::cout << "Window (N = 10,000, S = 64 MiB, platform "
              << QApplication::platformName().toStdString() << "), median of " << loaded.Runs()
              << " runs, each on a new window\n\n";
    std::cout << "| figure | median | spread | target |\n|---|---:|---:|---|\n";
    std::cout << "| click on the load button to the loaded state | "
              << bench::FormatMs(loaded.Median()) << " | " << bench::FormatSpread(loaded)
              << " | ≤ 250 ms: " << (loaded.Median() <= target ? "met" : "MISSED") << " |\n";
    std::cout << "| click to the loaded window painted | " << bench::FormatMs(painted.Median())
              << " | " << bench::FormatSpread(painted)
              << " | ≤ 250 ms: " << (painted.Median() <= target ? "met" : "MISSED") << " |\n\n";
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
