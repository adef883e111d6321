#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "catalog/folder_locations.h"
#include "platform/executable_path.h"
#include "platform/native_file.h"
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
        EXPECT_NE(FindResourceW(image, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(14)),
                  nullptr);  // RT_GROUP_ICON
        EXPECT_EQ(FindResourceW(image, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24)) != nullptr,
                  c.manifest);  // RT_MANIFEST
        FreeLibrary(image);

        const DWORD size = GetFileVersionInfoSizeW(path.c_str(), nullptr);
        ASSERT_GT(size, 0u);
        std::vector<char> info(size);
        ASSERT_TRUE(GetFileVersionInfoW(path.c_str(), 0, size, info.data()));
        void* value = nullptr;
        UINT length = 0;
        ASSERT_TRUE(VerQueryValueW(info.data(), L"\\StringFileInfo\\080404B0\\OriginalFilename",
                                   &value, &length));
        EXPECT_EQ(platform::Utf8(static_cast<const wchar_t*>(value)), c.program);
        ASSERT_TRUE(VerQueryValueW(info.data(), L"\\", &value, &length));
        const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
        EXPECT_EQ(fixed->dwFileVersionMS, 0x00010000u);  // 1.0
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

// The player's way: the editor copied into a game folder with a Chinese
// name, started, a save chosen in the system's own file dialog, a slot
// changed and saved, the message box answered, the window closed; the
// command line then reads the change back.
TEST(Win32Programs, APlayersRunThroughTheRealDialogs) {
    testsupport::TempDir dir;
    const std::string game = dir / "游戏 Tessilune";
    std::filesystem::copy(platform::FsPath(INVEDITOR_DEMO_GAME), platform::FsPath(game),
                          std::filesystem::copy_options::recursive);
    const std::string program = game + "\\" + INVEDITOR_WINDOW_NAME;
    std::filesystem::copy_file(platform::FsPath(BesideTests(INVEDITOR_WINDOW_NAME)),
                               platform::FsPath(program));
    const std::string save = game + "\\User\\Saves\\Demo\\demo.sav";

    std::wstring commandLine = L"\"" + platform::Wide(program) + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    ASSERT_TRUE(CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                               platform::Wide(game).c_str(), &startup, &process));
    const DWORD pid = process.dwProcessId;
    HWND window = WaitFor([&] { return WindowOf(pid, L"TForm1"); });
    ASSERT_NE(window, nullptr) << "the window did not appear";
    EXPECT_EQ(TextOf(window), "Form1");
    auto control = [&](Control c) { return GetDlgItem(window, win32::ControlId(c)); };

    PostMessageW(control(Control::Button1), BM_CLICK, 0, 0);
    HWND dialog = WaitFor([&] { return WindowOf(pid, L"#32770"); });
    ASSERT_NE(dialog, nullptr) << "the file dialog did not appear";
    // The file name box: a combo box in the dialog of today, an edit field in the old one.
    HWND name = GetDlgItem(dialog, 0x47C);
    if (!name) name = GetDlgItem(dialog, 0x480);
    ASSERT_NE(name, nullptr);
    SetWindowTextW(name, platform::Wide(save).c_str());
    PostMessageW(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);

    HWND slots = control(Control::ListBox2);
    ASSERT_NE(WaitFor([&] {
                  return SendMessageW(slots, LB_GETCOUNT, 0, 0) == 96 && IsWindowVisible(slots)
                             ? slots
                             : nullptr;
              }),
              nullptr)
        << "the save did not load";
    SendMessageW(slots, LB_SETCURSEL, 6, 0);
    SendMessageW(window, WM_COMMAND, MAKEWPARAM(win32::ControlId(Control::ListBox2), LBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(slots));
    EXPECT_EQ(TextOf(control(Control::Edit1)), "7");
    SendMessageW(control(Control::ListBox1), LB_SETCURSEL, 3, 0);
    SendMessageW(control(Control::ListBox3), LB_SETCURSEL, 5, 0);
    SendMessageW(control(Control::Button2), BM_CLICK, 0, 0);
    EXPECT_EQ(TextOf(control(Control::Edit2)), "itm_honey_cake 蜂蜜糕");

    PostMessageW(control(Control::Button3), BM_CLICK, 0, 0);
    HWND box = WaitFor([&] { return WindowOf(pid, L"#32770"); });
    ASSERT_NE(box, nullptr) << "no message after the save";
    EXPECT_EQ(TextOf(box), "inveditor");
    wchar_t said[256] = {};
    GetDlgItemTextW(box, 0xFFFF, said, 256);  // the message box's text
    EXPECT_EQ(platform::Utf8(said), "ok保存成功,请关闭修改器进行游戏");
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    ASSERT_NE(WaitFor([&] { return WindowOf(pid, L"#32770") ? nullptr : window; }), nullptr);

    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(WaitForSingleObject(process.hProcess, 60000), WAIT_OBJECT_0);
    DWORD code = 1;
    GetExitCodeProcess(process.hProcess, &code);
    EXPECT_EQ(code, 0u);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);

    const testsupport::ProgramResult shown =
        testsupport::RunProgram(BesideTests(INVEDITOR_CLI_NAME), {"--game", game, "show", save});
    ASSERT_EQ(shown.code, 0) << shown.err;
    EXPECT_NE(shown.out.find("   7      3  itm_honey_cake 蜂蜜糕"), std::string::npos) << shown.out;
}

}  // namespace
