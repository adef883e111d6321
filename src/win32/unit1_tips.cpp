#include <array>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "form/dpi.h"
#include "platform/native_file.h"
#include "win32/unit1.h"
#include "win32/window_support.h"
#include "win32/windows_controls.h"

// The tooltip over the lists: one tool per list, whose text is the tip of
// the row under the mouse, found by hit-testing as the mouse moves. Nothing
// is kept per row: a filter's change only forgets which row was hovered.
namespace win32 {
namespace {

using form::Control;
using namespace unit1;

constexpr std::array kListsWithTips = {Control::ListBox1, Control::ListBox2, Control::ListBox3};

TTTOOLINFOW ToolOf(HWND window, HWND list) {
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.hwnd = window;
    tool.uId = reinterpret_cast<UINT_PTR>(list);
    return tool;
}

// The row of an owner-drawn list under a point of its client area, -1 past
// its rows; its rows are all as high as its first.
int RowAt(HWND list, LPARAM point) {
    const int x = static_cast<short>(LOWORD(point));
    const int y = static_cast<short>(HIWORD(point));
    RECT client{};
    GetClientRect(list, &client);
    if (x < 0 || y < 0 || x >= client.right || y >= client.bottom) return -1;
    const auto height = static_cast<int>(SendMessageW(list, LB_GETITEMHEIGHT, 0, 0));
    if (height <= 0) return -1;
    const auto row = static_cast<int>(SendMessageW(list, LB_GETTOPINDEX, 0, 0)) + y / height;
    return row < static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0)) ? row : -1;
}

}  // namespace

bool TForm1::CreateRowTips() {
    // The tooltip's window class comes with the common controls.
    const INITCOMMONCONTROLSEX classes{sizeof classes, ICC_WIN95_CLASSES};
    InitCommonControlsEx(&classes);
    tips_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                            WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                            CW_USEDEFAULT, CW_USEDEFAULT, window_, nullptr, ThisModule(), nullptr);
    if (!tips_) return false;
    // The lists' watched procedure (ControlProc) hands the tooltip the mouse
    // (MouseInList): the tooltip's own subclass of each list would be one
    // more that every message to a list passes.
    for (const Control list : kListsWithTips) {
        TTTOOLINFOW tool = ToolOf(window_, Window(list));
        tool.uFlags = TTF_IDISHWND;
        tool.lpszText = const_cast<wchar_t*>(L"");
        SendMessageW(tips_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
    // A width makes the tip break its lines at "\n": item above modifier.
    SendMessageW(tips_, TTM_SETMAXTIPWIDTH, 0, form::ScaledToDpi(kTipWidth, dpi_));
    return true;
}

void TForm1::MouseInList(Control list, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!tips_ && !CreateRowTips()) return;
    HWND box = Window(list);
    if (message == WM_MOUSEMOVE) {
        const int row = RowAt(box, lParam);
        hoveredPoint_ = lParam;
        if (list != hoveredList_ || row != hoveredRow_) {
            hoveredList_ = list;
            ShowTipOfRow(row);
        }
    }
    MSG relayed = {box, message, wParam, lParam, static_cast<DWORD>(GetMessageTime()), {}};
    GetCursorPos(&relayed.pt);
    SendMessageW(tips_, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
}

std::wstring TForm1::TipOf(Control list, int row) const {
    const auto at = static_cast<std::size_t>(row);
    const std::vector<std::wstring>& given = givenTips_[IndexOf(list)];
    if (at < given.size()) return given[at];
    const form::ListRows* rows = rows_[IndexOf(list)];
    return rows && at < rows->Count() ? platform::Wide(rows->Tip(at)) : std::wstring();
}

void TForm1::ShowTipOfRow(int row) {
    hoveredRow_ = row;
    std::wstring text = row < 0 ? std::wstring() : TipOf(hoveredList_, row);
    // The tooltip measures and places itself anew at each text it is given:
    // a filter's keystroke under a resting mouse mostly leaves it the same.
    std::wstring& shown = shownTips_[IndexOf(hoveredList_)];
    if (text == shown) return;
    shown = std::move(text);
    TTTOOLINFOW tool = ToolOf(window_, Window(hoveredList_));
    tool.lpszText = const_cast<wchar_t*>(shown.c_str());
    SendMessageW(tips_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
}

void TForm1::ForgetHoveredRow(Control list) {
    // Without a tooltip the mouse has not been over a list: no tip to change.
    if (!tips_ || list != hoveredList_) return;
    // The mouse has not moved, but another row may stand under it now.
    ShowTipOfRow(RowAt(Window(list), hoveredPoint_));
}

void TForm1::SetToolTips(Control list, const std::vector<std::string>& tips) {
    std::vector<std::wstring>& given = givenTips_[IndexOf(list)];
    given.clear();
    for (const std::string& tip : tips) given.push_back(platform::Wide(tip));
    ForgetHoveredRow(list);
}

}  // namespace win32
