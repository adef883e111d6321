// Measures the Windows window as the Qt window's benchmark does: the start
// (program started to its window painted), the load (click on the load
// button to the loaded state, and to the loaded window painted) on the
// largest synthetic game beside the core's own load of the same save in the
// same run, and one keystroke in the item filter box to the item list
// painted again. Beside them, in the same run, the floors that the system
// itself sets (under Wine, Wine does), each alternated run by run with its
// figure: the start of a bare window, and a bare owner-data list box whose
// row count changes. Runs under Wine with a display, or on Windows.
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
#include "session/save_session.h"
#include "win32/unit1.h"

namespace {

using form::Control;

struct Options {
    std::string work = bench::DefaultWorkFolder();
    int runs = 21;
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

// A window as a player has it before the click: shown, painted, idle (what
// it does when idle, done), its dialog answering with the save and its
// message boxes silent.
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
    while (form->DoIdleStep()) Pump();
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

// The floors of the load and of a keystroke: the window's three lists as
// bare list boxes of the same kind, size, font, row height and extent, in a
// window of the system's own with nothing else, their rows drawn as plain
// texts. The load's floor shows them filled and paints the window; a
// keystroke's sets the item list's row count, as the filter's letter and its
// Backspace do, to the list painted.
LRESULT CALLBACK BareListParent(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DRAWITEM) {
        const auto* row = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        const std::wstring text = L"itm_row_" + std::to_wstring(row->itemID);
        ExtTextOutW(row->hDC, row->rcItem.left + 1, row->rcItem.top, ETO_OPAQUE | ETO_CLIPPED,
                    &row->rcItem, text.c_str(), static_cast<UINT>(text.size()), nullptr);
        return TRUE;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

constexpr Control kLists[] = {Control::ListBox1, Control::ListBox2, Control::ListBox3};

struct BareWindow {
    HWND window = nullptr;
    HWND lists[std::size(kLists)] = {};
    std::int64_t rows[std::size(kLists)] = {};
    BareWindow() = default;
    BareWindow(const BareWindow&) = delete;
    BareWindow& operator=(const BareWindow&) = delete;
    ~BareWindow() {
        if (window) DestroyWindow(window);
    }
};

// Made at the loaded window's place, its lists hidden as the window's wait
// for a load, shown and painted.
std::unique_ptr<BareWindow> MakeBareWindow(const win32::TForm1& form) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = &BareListParent;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = L"BareListParent";
    RegisterClassExW(&wc);
    RECT frame{};
    GetWindowRect(form.Handle(), &frame);
    auto bare = std::make_unique<BareWindow>();
    bare->window = CreateWindowExW(0, wc.lpszClassName, L"bare", WS_OVERLAPPEDWINDOW, frame.left,
                                   frame.top, frame.right - frame.left, frame.bottom - frame.top,
                                   nullptr, nullptr, wc.hInstance, nullptr);
    if (!bare->window) throw std::runtime_error("cannot make the bare window");
    for (std::size_t i = 0; i < std::size(kLists); ++i) {
        HWND like = form.Window(kLists[i]);
        RECT box{};
        GetWindowRect(like, &box);
        MapWindowPoints(nullptr, form.Handle(), reinterpret_cast<POINT*>(&box), 2);
        HWND list = bare->lists[i] =
            CreateWindowExW(WS_EX_CLIENTEDGE, L"LISTBOX", nullptr,
                            WS_CHILD | WS_VSCROLL | WS_HSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT |
                                LBS_NODATA | LBS_OWNERDRAWFIXED,
                            box.left, box.top, box.right - box.left, box.bottom - box.top,
                            bare->window, nullptr, wc.hInstance, nullptr);
        if (!list) throw std::runtime_error("cannot make the bare list box");
        SendMessageW(list, WM_SETFONT, SendMessageW(like, WM_GETFONT, 0, 0), FALSE);
        SendMessageW(list, LB_SETITEMHEIGHT, 0, SendMessageW(like, LB_GETITEMHEIGHT, 0, 0));
        SendMessageW(list, LB_SETHORIZONTALEXTENT, SendMessageW(like, LB_GETHORIZONTALEXTENT, 0, 0),
                     0);
        bare->rows[i] = SendMessageW(like, LB_GETCOUNT, 0, 0);
    }
    ShowWindow(bare->window, SW_SHOWNORMAL);
    UpdateWindow(bare->window);
    Pump();
    return bare;
}

// The load's floor: the lists filled, shown and painted.
double ShowBareLists(const BareWindow& bare) {
    return bench::TimeOnce([&] {
        for (std::size_t i = 0; i < std::size(kLists); ++i) {
            SendMessageW(bare.lists[i], LB_SETCOUNT, static_cast<WPARAM>(bare.rows[i]), 0);
            ShowWindow(bare.lists[i], SW_SHOW);
        }
        PaintNow(bare.window);
    });
}

// A keystroke's floor: the item list's row count set, to the list painted.
double SetBareCount(const BareWindow& bare, std::int64_t rows) {
    return bench::TimeOnce([&] {
        SendMessageW(bare.lists[0], LB_SETCOUNT, static_cast<WPARAM>(rows), 0);
        InvalidateRect(bare.lists[0], nullptr, TRUE);
        PaintNow(bare.lists[0]);
    });
}

struct LoadSamples {
    bench::Samples core;  // the session's load alone, without a window
    bench::Samples loaded;
    bench::Samples painted;
    bench::Samples bareShown;  // the lists of a bare window shown, in alternation
};

LoadSamples MeasureLoad(const bench::GamePaths& game, std::int64_t items, int runs) {
    LoadSamples samples;
    int errors = 0;
    for (int run = 0; run <= runs; ++run) {  // run 0 warms up
        // In alternation with the window's load, so that both see the same
        // state of the machine and of its file cache.
        const double core = bench::TimeOnce([&] {
            const session::SaveSession loaded = session::SaveSession::Open(
                game.gameFolder, game.savePath, session::MissingSave::NoBlock);
            bench::Keep(static_cast<long long>(loaded.Catalog().items.size()));
        });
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
        const double bareShown = ShowBareLists(*MakeBareWindow(*form));
        if (run > 0) {
            samples.core.Add(core);
            samples.loaded.Add(clickToLoaded);
            samples.painted.Add(clickToPainted);
            samples.bareShown.Add(bareShown);
        }
    }
    return samples;
}

struct KeystrokeSamples {
    bench::Samples narrowed;  // from the full list, a letter typed
    bench::Samples widened;   // the letter taken back: the full list again
    // The same row counts set on a bare list box, in alternation.
    bench::Samples bareNarrowed;
    bench::Samples bareWidened;
};

// The edit field takes a typed letter and a Backspace as it takes a user's.
void Type(HWND edit, wchar_t key) { SendMessageW(edit, WM_CHAR, key, 1); }

// With `sort` above 0, the item list is first sorted by that entry of the
// sort choice, as the player chooses it.
KeystrokeSamples MeasureFilterKeystroke(const bench::GamePaths& game, std::int64_t items, int runs,
                                        int sort = 0) {
    KeystrokeSamples samples;
    int errors = 0;
    std::unique_ptr<win32::TForm1> form = ReadyWindow(game, errors);
    SendMessageW(form->Window(Control::Button1), BM_CLICK, 0, 0);
    if (!IsLoaded(*form, items) || errors) {
        throw std::runtime_error("the window did not reach its loaded state on " + game.savePath);
    }
    if (sort > 0) {
        HWND choice = form->Window(Control::SortChoice);
        SendMessageW(choice, CB_SETCURSEL, static_cast<WPARAM>(sort), 0);
        SendMessageW(form->Handle(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(choice), CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(choice));
        if (Count(*form, Control::ListBox1) != items || errors)
            throw std::runtime_error("the sort choice lost items");
    }
    PaintNow(form->Handle());
    HWND filter = form->Window(Control::ItemFilter);
    HWND list = form->Window(Control::ListBox1);
    const std::unique_ptr<BareWindow> bare = MakeBareWindow(*form);
    ShowBareLists(*bare);
    for (int run = 0; run <= runs; ++run) {
        const double narrowed = bench::TimeOnce([&] {
            Type(filter, L'w');
            PaintNow(list);
        });
        const std::int64_t narrowedRows = Count(*form, Control::ListBox1);
        if (narrowedRows >= items) throw std::runtime_error("the filter did not narrow");
        const double widened = bench::TimeOnce([&] {
            Type(filter, L'\b');
            PaintNow(list);
        });
        if (Count(*form, Control::ListBox1) != items)
            throw std::runtime_error("the filter did not clear");
        const double bareNarrowed = SetBareCount(*bare, narrowedRows);
        const double bareWidened = SetBareCount(*bare, items);
        if (run > 0) {
            samples.narrowed.Add(narrowed);
            samples.widened.Add(widened);
            samples.bareNarrowed.Add(bareNarrowed);
            samples.bareWidened.Add(bareWidened);
        }
    }
    return samples;
}

// The time from the moment the system made a new process of this program,
// started with `startOnce`, to its window painted.
double StartOnceIn(const std::string& gameFolder, const wchar_t* startOnce) {
    const std::string self = platform::ExecutablePath();
    const std::wstring command = L"\"\"" + platform::Wide(self) + L"\" " + startOnce + L" \"" +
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
    return std::stod(text);
}

struct StartSamples {
    bench::Samples window;
    bench::Samples bare;  // a bare window of the same program, in alternation
};

// The start as a player has it, each run a new process, alternated run by
// run with the bare window's, so that both see the same state of the machine.
StartSamples MeasureStart(const std::string& gameFolder, int runs) {
    StartSamples samples;
    for (int run = 0; run <= runs; ++run) {  // run 0 warms up
        // Which goes first changes each run, so that neither always follows the other.
        const bool windowFirst = run % 2 == 0;
        const double first =
            StartOnceIn(gameFolder, windowFirst ? L"--start-once" : L"--bare-start-once");
        const double second =
            StartOnceIn(gameFolder, windowFirst ? L"--bare-start-once" : L"--start-once");
        if (run == 0) continue;
        samples.window.Add(windowFirst ? first : second);
        samples.bare.Add(windowFirst ? second : first);
    }
    return samples;
}

// Prints the time since the system made this process.
int PrintSinceStarted() {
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

int StartOnce(const char* gameFolder) {
    win32::TForm1 form(gameFolder);
    form.Show();
    Pump();
    PaintNow(form.Handle());
    return PrintSinceStarted();
}

// The floor of the start: a window of the system's own class with nothing
// in it, as large as the editor's, shown and painted.
int BareStartOnce() {
    const form::Rect at = form::ScaledToDpi(form::kFirstWindow, form::kStandardDpi);
    HWND window =
        CreateWindowExW(0, L"STATIC", L"bare", WS_OVERLAPPEDWINDOW, at.left, at.top, at.width,
                        at.height, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!window) return 1;
    ShowWindow(window, SW_SHOWNORMAL);
    UpdateWindow(window);
    Pump();
    PaintNow(window);
    return PrintSinceStarted();
}

void PrintRow(const std::string& figure, const bench::Samples& s, const std::string& target) {
    std::cout << "| " << figure << " | " << bench::FormatMs(s.Median()) << " | "
              << bench::FormatSpread(s) << " | " << target << " |\n";
}

std::string Verdict(bool met) { return met ? "met" : "MISSED"; }

std::string Within(const bench::Samples& s, double ms) {
    return "≤ " + bench::FormatMs(ms) + ": " + Verdict(s.Median() <= ms);
}

// The figure against its floor of the same runs: the median of the ratios
// of each run.
std::string AtMostTimes(const bench::Samples& s, const bench::Samples& floor, double times) {
    const double ratio = bench::MedianRatio(s, floor);
    return "≤ " + bench::FormatRatio(times) + " × the floor: " + bench::FormatRatio(ratio) +
           " ×, " + Verdict(ratio <= times);
}

// At most the core's load and the bare lists' of the same run, and `more`
// milliseconds, run by run.
std::string WithinCoreAndLists(const LoadSamples& l, const bench::Samples& s, double more) {
    bench::Samples over;
    for (std::size_t i = 0; i < s.Values().size(); ++i) {
        over.Add(s.Values()[i] - l.core.Values()[i] - l.bareShown.Values()[i]);
    }
    return "≤ core + bare lists + " + bench::FormatMs(more) + ": " +
           bench::FormatMs(over.Median()) + " over them, " + Verdict(over.Median() <= more);
}

int Run(const Options& options) {
    bench::GameShape shape;  // the default: the largest modules
    std::filesystem::create_directories(options.work);
    std::cerr << "bench win32 window: writing the synthetic game under " << options.work << "\n";
    const bench::GamePaths game = bench::WriteSyntheticGame(options.work + "/game-window", shape);

    const StartSamples start = MeasureStart(game.gameFolder, options.runs);
    const LoadSamples large = MeasureLoad(game, shape.items, options.runs);
    const KeystrokeSamples keystroke = MeasureFilterKeystroke(game, shape.items, options.runs);
    constexpr int kByPrice = 1;
    const KeystrokeSamples sorted =
        MeasureFilterKeystroke(game, shape.items, options.runs, kByPrice);

    std::cout << "Windows window (Win32), median of " << large.loaded.Runs()
              << " runs, each load on a new window, each figure alternated run by run with its "
                 "floor\n\n";
    std::cout << "| figure | median | spread | target |\n|---|---:|---:|---|\n";
    PrintRow("start: program started to its window painted", start.window,
             AtMostTimes(start.window, start.bare, 1.25));
    PrintRow("floor: a bare window of the same program started and painted", start.bare, "");
    PrintRow("N = 10,000, S = 64 MiB: the core's load of the save (no window)", large.core, "");
    PrintRow("N = 10,000, S = 64 MiB: click on the load button to the loaded state", large.loaded,
             "");
    PrintRow("N = 10,000, S = 64 MiB: click to the loaded window painted", large.painted,
             WithinCoreAndLists(large, large.painted, 15));
    PrintRow("floor: the three lists of a bare window filled, shown and painted", large.bareShown,
             "");
    PrintRow("N = 10,000: a letter typed in the item filter to the list painted",
             keystroke.narrowed, AtMostTimes(keystroke.narrowed, keystroke.bareNarrowed, 1.2));
    PrintRow("N = 10,000: the letter taken back (Backspace) to the full list painted",
             keystroke.widened, AtMostTimes(keystroke.widened, keystroke.bareWidened, 1.2));
    PrintRow("floor: the bare item list given the letter's row count, painted",
             keystroke.bareNarrowed, "");
    PrintRow("floor: the bare item list given the full row count, painted", keystroke.bareWidened,
             "");
    PrintRow("N = 10,000, sorted by price: a letter typed in the item filter to the list painted",
             sorted.narrowed, Within(sorted.narrowed, 16));
    PrintRow("N = 10,000, sorted by price: the letter taken back to the full list painted",
             sorted.widened, Within(sorted.widened, 16));
    PrintRow("floor: the bare item list given the letter's row count, painted (sorted run)",
             sorted.bareNarrowed, "");
    PrintRow("floor: the bare item list given the full row count, painted (sorted run)",
             sorted.bareWidened, "");
    std::cout << "\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        if (argc == 3 && std::string_view(argv[1]) == "--start-once") {
            return StartOnce(argv[2]);
        }
        if (argc == 3 && std::string_view(argv[1]) == "--bare-start-once") {
            return BareStartOnce();
        }
        return Run(ParseOptions(argc, argv));
    } catch (const std::exception& error) {
        std::cerr << "inveditor_bench_win32_window: " << error.what() << "\n";
        return 1;
    }
}
