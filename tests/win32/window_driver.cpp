#include "window_driver.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "platform/native_file.h"

namespace win32test {

using form::Control;

WindowDriver::WindowDriver(std::optional<std::string> gameFolder, form::WindowLanguage language)
    : form_(std::move(gameFolder), language) {
    form_.FolderDialog = [this](HWND, const std::string& caption) {
        folderCaptions.push_back(caption);
        return folderAnswers.Next();
    };
    form_.ErrorBox = [this](HWND, const std::string& caption, const std::string& text) {
        errors.push_back({caption, text});
    };
    form_.MessageDialog = [this](HWND, const std::string& caption, const std::string& text) {
        messages.push_back({caption, text});
    };
    form_.CloseQuestion = [this](HWND, const std::string& caption, const std::string& text,
                                 const std::string& save, const std::string& dontSave,
                                 const std::string& cancel) {
        questions.push_back({caption, text, save, dontSave, cancel});
        return closeAnswer;
    };
    form_.OpenDialog1.Choose = [this](HWND, const std::wstring& filter, const std::wstring&) {
        dialogFilters.push_back(filter);
        return answers_.Next();
    };
}

void WindowDriver::PressLoad(std::optional<std::string> answer) {
    answers_.Queue(std::move(answer));
    Click(Control::Button1);
}

void WindowDriver::Click(Control button) {
    SendMessageW(Window(button), BM_CLICK, 0, 0);
    PumpMessages();
}

void WindowDriver::ChooseRow(Control list, int row) {
    HWND box = Window(list);
    SendMessageW(box, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
    SendMessageW(form_.Handle(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(box), LBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(box));
    PumpMessages();
}

void WindowDriver::PressKey(Control control, WPARAM key) {
    SendMessageW(Window(control), WM_KEYDOWN, key, 1);
    PumpMessages();
}

void WindowDriver::PressWithCtrl(Control control, WPARAM key, bool shift) {
    BYTE before[256] = {};
    GetKeyboardState(before);
    BYTE held[256];
    std::copy(std::begin(before), std::end(before), std::begin(held));
    held[VK_CONTROL] = held[VK_LCONTROL] = 0x80;
    held[VK_SHIFT] = held[VK_LSHIFT] = shift ? 0x80 : 0;
    SetKeyboardState(held);
    const LPARAM scanCode = static_cast<LPARAM>(MapVirtualKeyW(static_cast<UINT>(key), 0)) << 16;
    PostMessageW(Window(control), WM_KEYDOWN, key, scanCode | 1);
    // Taken once the posted key is handled.
    PostQuitMessage(0);
    win32::RunMessageLoop(form_.Handle());
    SetKeyboardState(before);
}

std::string WindowDriver::Text(Control control) const { return TextOf(Window(control)); }

std::vector<std::string> WindowDriver::Entries(Control list) const {
    HWND box = Window(list);
    std::vector<std::string> entries;
    const auto count = static_cast<int>(SendMessageW(box, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        std::wstring entry(static_cast<std::size_t>(SendMessageW(box, LB_GETTEXTLEN, i, 0)) + 1,
                           L'\0');
        const auto n = SendMessageW(box, LB_GETTEXT, i, reinterpret_cast<LPARAM>(entry.data()));
        entry.resize(static_cast<std::size_t>(n));
        entries.push_back(platform::Utf8(entry));
    }
    return entries;
}

std::string WindowDriver::EnabledButtons() const {
    std::string enabled;
    if (IsWindowEnabled(Window(Control::Button1))) enabled += '1';
    if (IsWindowEnabled(Window(Control::Button2))) enabled += '2';
    if (IsWindowEnabled(Window(Control::Button3))) enabled += '3';
    return enabled;
}

std::string TextOf(HWND window) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return platform::Utf8(text);
}

void PumpMessages() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        // A closed window ends no run here.
        if (message.message == WM_QUIT) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

}  // namespace win32test
