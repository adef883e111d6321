#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "catalog/folder_locations.h"
#include "platform/executable_path.h"
#include "platform/native_file.h"
#include "support/demo_game.h"
#include "support/run_program.h"
#include "support/temp_dir.h"
#include "win32/unit1.h"
#include "win32/windows_controls.h"

namespace {

using form::Control;

// The programs are copied beside the tests by the build.
std::string BesideTests(const char* name) {
    return catalog::GameFolderOf(platform::ExecutablePath()) + name;
}

TEST(Win32Programs, CarryTheirIconAndVersion) {
    struct Case {
        const char* program;
        bool manifest;
    } cases[] = {{INVEDITOR_WINDOW_NAME, true}, {INVEDITOR_CLI_NAME, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        const std::wstring path = platform::Wide(BesideTests(c.program));
        HMODULE image = LoadLibraryExW(path.c_str(), nullptr,
                                       LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
        ASSERT_NE(image, nullptr);
        // RT_GROUP_ICON: a directory of 6 bytes, then 14 bytes for each image
        // whose first is its width (0 for 256).
        HRSRC group = FindResourceW(image, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(14));
        ASSERT_NE(group, nullptr);
        const auto* directory =
            static_cast<const unsigned char*>(LockResource(LoadResource(image, group)));
        ASSERT_NE(directory, nullptr);
        std::vector<int> widths;
        for (int i = 0; i < (directory[4] | directory[5] << 8); ++i) {
            const int width = directory[6 + 14 * i];
            widths.push_back(width == 0 ? 256 : width);
        }
        EXPECT_EQ(widths, (std::vector<int>{16, 24, 32, 48, 256}));
        EXPECT_EQ(FindResourceW(image, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24)) != nullptr,
                  c.manifest);  // RT_MANIFEST
        FreeLibrary(image);

        const DWORD size = GetFileVersionInfoSizeW(path.c_str(), nullptr);
        ASSERT_GT(size, 0u);
        std::vector<char> info(size);
        ASSERT_TRUE(GetFileVersionInfoW(path.c_str(), 0, size, info.data()));
        void* value = nullptr;
        UINT length = 0;
        // The Chinese block and the English one, each naming the copyright
        // and the licence.
        for (const wchar_t* block : {L"080404B0", L"040904B0"}) {
            SCOPED_TRACE(platform::Utf8(block));
            const auto text = [&](const wchar_t* name) {
                const std::wstring query =
                    std::wstring(L"\\StringFileInfo\\") + block + L"\\" + name;
                if (!VerQueryValueW(info.data(), query.c_str(), &value, &length))
                    return std::string();
                return platform::Utf8(static_cast<const wchar_t*>(value));
            };
            EXPECT_EQ(text(L"OriginalFilename"), c.program);
            EXPECT_NE(text(L"FileDescription"), "");
            EXPECT_EQ(text(L"LegalCopyright").rfind("Copyright (c) 2026 ", 0), 0u);
            EXPECT_NE(text(L"LegalCopyright").find("MIT"), std::string::npos);
        }
        ASSERT_TRUE(VerQueryValueW(info.data(), L"\\", &value, &length));
        const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
        EXPECT_EQ(fixed->dwFileVersionMS,
                  (DWORD{INVEDITOR_VERSION_MAJOR} << 16) | DWORD{INVEDITOR_VERSION_MINOR});
    }
}

// Waits, pumping nothing of its own, until `found` gives a window; null when
// none came within a minute (a test that fails then says what it waited for).
HWND WaitFor(const std::function<HWND()>& found) {
    for (int i = 0; i < 600; ++i) {
        if (HWND w = found()) return w;
        Sleep(100);
    }
    return nullptr;
}

// A visible top-level window of the process, of the window class.
HWND WindowOf(DWORD process, const wchar_t* windowClass) {
    struct Search {
        DWORD process;
        const wchar_t* windowClass;
        HWND found;
    } search{process, windowClass, nullptr};
    EnumWindows(
        [](HWND w, LPARAM param) -> BOOL {
            auto* s = reinterpret_cast<Search*>(param);
            DWORD owner = 0;
            GetWindowThreadProcessId(w, &owner);
            wchar_t name[64] = {};
            GetClassNameW(w, name, 64);
            if (owner == s->process && IsWindowVisible(w) && wcscmp(name, s->windowClass) == 0) {
                s->found = w;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Asked of the control itself: GetWindowText gives another program's edit
// fields as empty.
std::string TextOf(HWND w) {
    wchar_t text[512] = {};
    SendMessageW(w, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text));
    return platform::Utf8(text);
}

// inveditor.exe started from a copy of the demo game in a folder with a
// Chinese name, as a player runs it, and driven from outside through its
// windows and the system's own dialogs. Steps that fail end the test.
class RunningEditor : public ::testing::Test {
  protected:
    void SetUp() override { Launch(CopyGame(), L""); }

    // The copy of the demo game; its folder, ending with the separator.
    std::string CopyGame() {
        game_ = testsupport::CopyDemoGame(dir_, "游戏 Tessilune");
        save_ = testsupport::DemoSave(game_);
        return game_;
    }

    // Starts a copy of the program in `folder` (ending with the separator),
    // from there, with the arguments.
    void Launch(const std::string& folder, const std::wstring& arguments) {
        std::filesystem::create_directories(platform::FsPath(folder));
        const std::string program = folder + INVEDITOR_WINDOW_NAME;
        std::filesystem::copy_file(platform::FsPath(BesideTests(INVEDITOR_WINDOW_NAME)),
                                   platform::FsPath(program));
        std::wstring commandLine = L"\"" + platform::Wide(program) + L"\" " + arguments;
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        ASSERT_TRUE(CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                   platform::Wide(folder).c_str(), &startup, &process_));
        window_ = WaitFor([&] { return WindowOf(process_.dwProcessId, L"TForm1"); });
        ASSERT_NE(window_, nullptr) << "the window did not appear";
    }

    void TearDown() override {
        if (!process_.hProcess) return;
        if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) {
            TerminateProcess(process_.hProcess, 1);
            WaitForSingleObject(process_.hProcess, 60000);
        }
        CloseHandle(process_.hThread);
        CloseHandle(process_.hProcess);
    }

    HWND Control(form::Control c) const { return GetDlgItem(window_, win32::ControlId(c)); }

    // A dialog of the editor's (the file dialog, a message box, a question),
    // other than one that is closing.
    HWND WaitForDialog(HWND closing = nullptr) const {
        return WaitFor([&] {
            HWND dialog = WindowOf(process_.dwProcessId, L"#32770");
            return dialog != closing ? dialog : nullptr;
        });
    }

    void LoadThroughTheFileDialog() {
        PostMessageW(Control(Control::Button1), BM_CLICK, 0, 0);
        HWND dialog = WaitForDialog();
        ASSERT_NE(dialog, nullptr) << "the file dialog did not appear";
        // The file name box: a combo box in today's dialog, an edit field in the old one.
        HWND name = GetDlgItem(dialog, 0x47C);
        if (!name) name = GetDlgItem(dialog, 0x480);
        ASSERT_NE(name, nullptr);
        SetWindowTextW(name, platform::Wide(save_).c_str());
        PostMessageW(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
        ASSERT_NE(WaitForTheSlots(), nullptr) << "the save did not load";
    }

    // The slot list once it shows the loaded save's 96 slots; the window
    // makes it when a load first shows it, so it is looked for anew.
    HWND WaitForTheSlots() const {
        return WaitFor([&] {
            HWND slots = Control(Control::ListBox2);
            return slots && SendMessageW(slots, LB_GETCOUNT, 0, 0) == 96 && IsWindowVisible(slots)
                       ? slots
                       : nullptr;
        });
    }

    // Chooses the slot as a user does, highlights the rows and presses modify.
    void Modify(int slotRow, int itemRow, int modifierRow) {
        HWND slots = Control(Control::ListBox2);
        SendMessageW(slots, LB_SETCURSEL, static_cast<WPARAM>(slotRow), 0);
        SendMessageW(window_, WM_COMMAND,
                     MAKEWPARAM(win32::ControlId(Control::ListBox2), LBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(slots));
        SendMessageW(Control(Control::ListBox1), LB_SETCURSEL, static_cast<WPARAM>(itemRow), 0);
        SendMessageW(Control(Control::ListBox3), LB_SETCURSEL, static_cast<WPARAM>(modifierRow), 0);
        SendMessageW(Control(Control::Button2), BM_CLICK, 0, 0);
    }

    // The message box that the save shows: its caption and text; answered OK.
    std::pair<std::string, std::string> AnswerTheMessageBox(HWND closing = nullptr) {
        HWND box = WaitForDialog(closing);
        if (!box) return {};
        wchar_t said[256] = {};
        GetDlgItemTextW(box, 0xFFFF, said, 256);  // the message box's text
        std::pair<std::string, std::string> shown = {TextOf(box), platform::Utf8(said)};
        PostMessageW(box, WM_COMMAND, IDOK, 0);
        return shown;
    }

    // The program's exit code once it ended; -1 when it did not end.
    int ExitCode() {
        if (WaitForSingleObject(process_.hProcess, 60000) != WAIT_OBJECT_0) return -1;
        DWORD code = 1;
        GetExitCodeProcess(process_.hProcess, &code);
        return static_cast<int>(code);
    }

    // What the command line shows of the save.
    std::string ShownByTheCommandLine() {
        const testsupport::ProgramResult shown = testsupport::RunProgram(
            BesideTests(INVEDITOR_CLI_NAME), {"--game", game_, "show", save_});
        EXPECT_EQ(shown.code, 0) << shown.err;
        return shown.out;
    }

    testsupport::TempDir dir_;
    std::string game_;
    std::string save_;
    PROCESS_INFORMATION process_{};
    HWND window_ = nullptr;
};

const std::pair<std::string, std::string> kSavedMessage = {"inveditor",
                                                           "ok保存成功,请关闭修改器进行游戏"};

// The player's way: a save chosen in the system's own file dialog, a slot
// changed and saved, the message box answered, the window closed; the
// command line then reads the change back.
TEST_F(RunningEditor, APlayersRunThroughTheRealDialogs) {
    EXPECT_EQ(TextOf(window_), "Form1");
    ASSERT_NO_FATAL_FAILURE(LoadThroughTheFileDialog());
    Modify(6, 3, 5);
    EXPECT_EQ(TextOf(Control(Control::Edit1)), "7");
    EXPECT_EQ(TextOf(Control(Control::Edit2)), "itm_honey_cake 蜂蜜糕");
    PostMessageW(Control(Control::Button3), BM_CLICK, 0, 0);
    EXPECT_EQ(AnswerTheMessageBox(), kSavedMessage);
    ASSERT_NE(
        WaitFor([&] { return WindowOf(process_.dwProcessId, L"#32770") ? nullptr : window_; }),
        nullptr);
    PostMessageW(window_, WM_CLOSE, 0, 0);
    EXPECT_EQ(ExitCode(), 0);
    const std::string shown = ShownByTheCommandLine();
    EXPECT_NE(shown.find("   7      3  itm_honey_cake 蜂蜜糕"), std::string::npos) << shown;
}

// Closing with an edit not saved asks in the system's own dialog, with the
// window's three answers on its buttons; "保存" saves, then the window closes.
TEST_F(RunningEditor, ClosingWithAnEditAsksAndSaves) {
    ASSERT_NO_FATAL_FAILURE(LoadThroughTheFileDialog());
    Modify(1, 3, 5);
    PostMessageW(window_, WM_CLOSE, 0, 0);
    HWND question = WaitForDialog();
    ASSERT_NE(question, nullptr) << "no question before closing";
    HWND save = nullptr;
    for (const char* answer : {"保存", "不保存", "取消"}) {
        SCOPED_TRACE(answer);
        HWND button = FindWindowExW(question, nullptr, L"Button", platform::Wide(answer).c_str());
        EXPECT_NE(button, nullptr);
        if (!save) save = button;
    }
    ASSERT_NE(save, nullptr);
    PostMessageW(save, BM_CLICK, 0, 0);
    EXPECT_EQ(AnswerTheMessageBox(question), kSavedMessage);
    EXPECT_EQ(ExitCode(), 0);
    const std::string shown = ShownByTheCommandLine();
    EXPECT_NE(shown.find("   2      3  itm_honey_cake 蜂蜜糕"), std::string::npos) << shown;
}

// Installed outside the game, the program takes the game and a save on its
// command line and loads the save at the start; with neither it asks for the
// game's folder in the system's folder picker.
class EditorOutsideTheGame : public RunningEditor {
  protected:
    void SetUp() override { CopyGame(); }
    std::string Elsewhere() const { return dir_ / "别处\\"; }
};

TEST_F(EditorOutsideTheGame, LoadsTheSaveGivenWithTheGame) {
    // The game's folder without its closing separator, which would escape the
    // quote after it.
    const std::wstring game = platform::Wide(game_.substr(0, game_.size() - 1));
    ASSERT_NO_FATAL_FAILURE(
        Launch(Elsewhere(), L"--game \"" + game + L"\" \"" + platform::Wide(save_) + L"\""));
    EXPECT_NE(WaitForTheSlots(), nullptr) << "the save did not load";
    EXPECT_EQ(WindowOf(process_.dwProcessId, L"#32770"), nullptr);
}

TEST_F(EditorOutsideTheGame, AsksForTheGameFolderInTheFolderPicker) {
    ASSERT_NO_FATAL_FAILURE(Launch(Elsewhere(), L""));
    HWND picker = WaitForDialog();
    ASSERT_NE(picker, nullptr) << "no folder picker";
    EXPECT_EQ(TextOf(picker), "选择游戏文件夹(含有 Modules 和 Data 的文件夹)");
    PostMessageW(picker, WM_COMMAND, IDCANCEL, 0);
    ASSERT_NE(
        WaitFor([&] { return WindowOf(process_.dwProcessId, L"#32770") ? nullptr : window_; }),
        nullptr);
    EXPECT_TRUE(IsWindowEnabled(Control(Control::Button1)));
    PostMessageW(window_, WM_CLOSE, 0, 0);
    EXPECT_EQ(ExitCode(), 0);
}

}  // namespace
