// Measures the Windows window as the Qt window's benchmark does: the start
// (program started to its window painted), the load (click on the load
// button to the loaded state, and to the loaded window painted) on the
// largest synthetic game, and one keystroke in the item filter box to the
// item list painted again. Runs under Wine with a display, or on Windows.
//   inveditor_bench_win32_window [--work FOLDER] [--runs R]

#include <cstdio>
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
#include "platform/executable_path.h"
#include "platform/native_file.h"
#include "win32/unit1.h"

namespace {

using form::Control;

struct Options {
    std::string work = bench::DefaultWorkFolder();
    int runs = 11;
};

Options ParseOptions(int argc, char** argv) {
    Options options;
    bench::OptionParser("usage: inveditor_bench_win32_window [--work FOLDER] [--runs R]")
        .Text("--work", options.work)
        .Runs("--runs", options.runs)
        .Parse(argc, argv);
    return options;
}

void Pump() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

// Paints whatever of the window waits to be painted, before returning.
void PaintNow(HWND window) {
    RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

// A window as a player has it before the click: shown, painted, idle, its
// dialog answering with the save and its message boxes silent.
std::unique_ptr<win32::TForm1> ReadyWindow(const bench::GamePaths& game, int& errors) {
    auto form = std::make_unique<win32::TForm1>(game.gameFolder);
    form->OpenDialog1.Choose = [path = game.savePath](HWND, const std::wstring&,
                                                      const std::wstring&) {
        return std::optional<std::string>(path);
    };
    form->ErrorBox = [&errors](HWND, const std::string&, const std::string&) { ++errors; };
    form->MessageDialog = [](HWND, const std::string&, const std::string&) {};
    form->Show();
    Pump();
    PaintNow(form->Handle());
    return form;
}

std::int64_t Count(const win32::TForm1& form, Control list) {
    return static_cast<std::int64_t>(SendMessageW(form.Window(list), LB_GETCOUNT, 0, 0));
}

bool IsLoaded(const win32::TForm1& form, std::int64_t items) {
    return IsWindowVisible(form.Window(Control::ListBox1)) &&
           Count(form, Control::ListBox1) == items &&
           IsWindowEnabled(form.Window(Control::Button3)) &&
           !IsWindowEnabled(form.Window(Control::Button1));
}

struct LoadSamples {
    bench::Samples loaded;
    bench::Samples painted;
};

LoadSamples MeasureLoad(const bench::GamePaths& game, std::int64_t items, int runs) {
    LoadSamples samples;
    int errors = 0;
    for (int run = 0; run <= runs; ++run) {  // run 0 warms up
        std::unique_ptr<win32::TForm1> form = ReadyWindow(game, errors);
        double clickToLoaded = 0;
        const double clickToPainted = bench::TimeOnce([&] {
            clickToLoaded = bench::TimeOnce(
                [&] { SendMessageW(form->Window(Control::Button1), BM_CLICK, 0, 0); });
            PaintNow(form->Handle());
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

// The edit field takes a typed letter and a Backspace as it takes a user's.
void Type(HWND edit, wchar_t key) { SendMessageW(edit, WM_CHAR, key, 1); }

KeystrokeSamples MeasureFilterKeystroke(const bench::GamePaths& game, std::int64_t items,
                                        int runs) {
    KeystrokeSamples samples;
    int errors = 0;
    std::unique_ptr<win32::TForm1> form = ReadyWindow(game, errors);
    SendMessageW(form->Window(Control::Button1), BM_CLICK, 0, 0);
    if (!IsLoaded(*form, items) || errors) {
        throw std::runtime_error("the window did not reach its loaded state on " + game.savePath);
    }
    PaintNow(form->Handle());
    HWND filter = form->Window(Control::Edit4);
    HWND list = form->Window(Control::ListBox1);
    for (int run = 0; run <= runs; ++run) {
        const double narrowed = bench::TimeOnce([&] {
            Type(filter, L'w');
            PaintNow(list);
        });
        if (Count(*form, Control::ListBox1) >= items)
            throw std::runtime_error("the filter did not narrow");
        const double widened = bench::TimeOnce([&] {
            Type(filter, L'\b');
            PaintNow(list);
        });
        if (Count(*form, Control::ListBox1) != items)
            throw std::runtime_error("the filter did not clear");
        if (run > 0) {
            samples.narrowed.Add(narrowed);
            samples.widened.Add(widened);
        }
    }
    return samples;
}

// The start as a player has it: each run a new process (this program, with
// --start-once), which tells the time from the moment the system made it.
bench::Samples MeasureStart(const std::string& gameFolder, int runs) {
    bench::Samples started;
    const std::string self = platform::ExecutablePath();
    for (int run = 0; run <= runs; ++run) {
        const std::wstring command = L"\"\"" + platform::Wide(self) + L"\" --start-once \"" +
                                     platform::Wide(gameFolder) + L"\"\"";
        FILE* child = _wpopen(command.c_str(), L"r");
        if (!child) throw std::runtime_error("cannot start " + self);
        std::string text;
        char buffer[64];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, child)) > 0;) {
            text.append(buffer, n);
        }
        if (_pclose(child) != 0 || text.empty()) {
            throw std::runtime_error("the start of the window failed");
        }
        if (run > 0) started.Add(std::stod(text));
    }
    return started;
}

int StartOnce(const char* gameFolder) {
    win32::TForm1 form(gameFolder);
    form.Show();
    Pump();
    PaintNow(form.Handle());
    GdiFlush();
    FILETIME made{}, ended{}, kernel{}, user{}, now{};
    GetProcessTimes(GetCurrentProcess(), &made, &ended, &kernel, &user);
    GetSystemTimePreciseAsFileTime(&now);
    auto ticks = [](const FILETIME& t) {  // 100 ns each
        return (static_cast<std::uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
    };
    std::cout << static_cast<double>(ticks(now) - ticks(made)) / 1e4 << "\n";
    return 0;
}

void PrintRow(const std::string& figure, const bench::Samples& s, const std::string& target) {
    std::cout << "| " << figure << " | " << bench::FormatMs(s.Median()) << " | "
              << bench::FormatSpread(s) << " | " << target << " |\n";
}

std::string Within(const bench::Samples& s, double ms) {
    return "≤ " + bench::FormatMs(ms) + ": " + (s.Median() <= ms ? "met" : "MISSED");
}

int Run(const Options& options) {
    bench::GameShape shape;  // the default: the largest modules
    std::filesystem::create_directories(options.work);
    std::cerr << "bench win32 window: writing the synthetic game under " << options.work << "\n";
    const bench::GamePaths game = bench::WriteSyntheticGame(options.work + "/game-window", shape);

    const bench::Samples started = MeasureStart(game.gameFolder, options.runs);
    const LoadSamples large = MeasureLoad(game, shape.items, options.runs);
    const KeystrokeSamples keystroke = MeasureFilterKeystroke(game, shape.items, options.runs);

    std::cout << "Windows window (Win32), median of " << large.loaded.Runs()
              << " runs, each load on a new window\n\n";
    std::cout << "| figure | median | spread | target |\n|---|---:|---:|---|\n";
    PrintRow("start: program started to its window painted", started, "");
    PrintRow("N = 10,000, S = 64 MiB: click on the load button to the loaded state", large.loaded,
             Within(large.loaded, 250));
    PrintRow("N = 10,000, S = 64 MiB: click to the loaded window painted", large.painted,
             Within(large.painted, 250));
    PrintRow("N = 10,000: a letter typed in the item filter to the list painted",
             keystroke.narrowed, Within(keystroke.narrowed, 16));
    PrintRow("N = 10,000: the letter taken back to the full list painted", keystroke.widened,
             Within(keystroke.widened, 16));
    std::cout << "\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        if (argc == 3 && std::string_view(argv[1]) == "--start-once") {
            return StartOnce(argv[2]);
        }
        return Run(ParseOptions(argc, argv));
    } catch (const std::exception& error) {
        std::cerr << "inveditor_bench_win32_window: " << error.what() << "\n";
        return 1;
    }
}
