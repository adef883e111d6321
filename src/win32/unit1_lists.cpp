#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "form/layout.h"
#include "form/look.h"
#include "platform/native_file.h"
#include "win32/unit1.h"
#include "win32/window_support.h"
#include "win32/windows_controls.h"

// The owner-data lists: their rows, drawn on demand from the entries the
// form gave, their sideways extents and their selection.
namespace win32 {
namespace {

using form::Control;
using namespace unit1;

}  // namespace

void TForm1::SetEntries(Control list, const std::vector<std::string>& entries) {
    entries_[IndexOf(list)] = entries;
    SetRows(list, entryRows_[IndexOf(list)].emplace(entries_[IndexOf(list)]));
}

void TForm1::SetRows(Control list, const form::ListRows& rows) {
    HWND box = Window(list);
    // Drawn from where they are: a filter's change copies no text.
    rows_[IndexOf(list)] = &rows;
    drawnGrey_[IndexOf(list)].clear();
    // Under Wine every change of the count, the selection, the top row or
    // the extent draws the scroll bars at once; with redrawing off they are
    // drawn once, when it is turned on again. Turning it on shows a hidden
    // window, and a hidden one draws nothing anyway.
    const bool shown = IsWindowVisible(box) != FALSE;
    if (shown) SendMessageW(box, WM_SETREDRAW, FALSE, 0);
    SendMessageW(box, LB_SETCOUNT, rows.Count(), 0);
    // The selection and the scroll position go with the entries they were of.
    SendMessageW(box, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    SendMessageW(box, LB_SETTOPINDEX, 0, 0);
    SetExtent(list, rows);
    if (shown) SendMessageW(box, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(box, nullptr, TRUE);
    ForgetHoveredRow(list);
}

void TForm1::RepaintRows(Control list) {
    // The same rows, drawn anew where they are; the list keeps its count,
    // selection and scroll.
    if (list == Control::ListBox2) {
        // The slots' texts may be longer or shorter now.
        InvalidateRect(Window(list), nullptr, FALSE);
        MeasureExtent(list);
    } else {
        // The others are drawn anew for their grey only, which the
        // highlighted item changes on few rows, often on none of those shown.
        RepaintGreyChanged(list);
    }
    ForgetHoveredRow(list);
}

void TForm1::RepaintGreyChanged(Control list) {
    HWND box = Window(list);
    const form::ListRows* rows = rows_[IndexOf(list)];
    const std::vector<std::int8_t>& drawn = drawnGrey_[IndexOf(list)];
    const auto height = static_cast<int>(SendMessageW(box, LB_GETITEMHEIGHT, 0, 0));
    // Nothing drawn since its rows were set: all of it waits to be drawn.
    if (!rows || height <= 0 || drawn.empty()) {
        InvalidateRect(box, nullptr, FALSE);
        return;
    }
    RECT client{};
    GetClientRect(box, &client);
    const auto top = static_cast<std::size_t>(SendMessageW(box, LB_GETTOPINDEX, 0, 0));
    const std::size_t end = std::min(
        rows->Count(), top + static_cast<std::size_t>((client.bottom + height - 1) / height));
    // One area from the first row changed to the last: each area given to
    // the system is a round trip to Wine's server, each row drawn is not.
    std::size_t first = end;
    std::size_t last = end;
    for (std::size_t row = top; row < end; ++row) {
        if (row < drawn.size() && drawn[row] == static_cast<std::int8_t>(rows->Grey(row))) continue;
        if (first == end) first = row;
        last = row;
    }
    if (first == end) return;
    RECT area = client;
    area.top = static_cast<LONG>(first - top) * height;
    area.bottom = static_cast<LONG>(last - top + 1) * height;
    InvalidateRect(box, &area, FALSE);
}

void TForm1::SetExtent(Control list, const form::ListRows& rows) {
    // Whole entries, however long: no entry is cut off at the list's edge.
    HFONT font = fonts_[IndexOf(form::FontOf(list))];
    const int extent = form::ListExtent(
        rows, [&](std::size_t i) { return widths_.Width(font, rows.Text(i)); }, dpi_);
    // The same extent again would still update the scroll bars.
    HWND box = Window(list);
    if (SendMessageW(box, LB_GETHORIZONTALEXTENT, 0, 0) != extent) {
        // Wine's list box gives the scroll bar a new extent as its range
        // before its page, which is the list's width: an extent within that
        // width shows the bar and hides it again, two changes of the frame.
        // Given both first, the bar shows only where the rows need it.
        RECT client{};
        GetClientRect(box, &client);
        SCROLLINFO bar{};
        bar.cbSize = sizeof bar;
        bar.fMask = SIF_RANGE | SIF_PAGE;
        bar.nMax = std::max(extent - 1, 0);
        bar.nPage = static_cast<UINT>(std::max<LONG>(client.right, 0));
        SetScrollInfo(box, SB_HORZ, &bar, FALSE);
        SendMessageW(box, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(extent), 0);
    }
}

void TForm1::MeasureExtent(Control list) {
    // A list that shows nothing yet still scrolls over the least extent.
    static const std::vector<std::string> none;
    static const form::TextRows noRows(none);
    const form::ListRows* rows = rows_[IndexOf(list)];
    SetExtent(list, rows ? *rows : noRows);
}

const std::string& TForm1::RowText(Control list, int row) const {
    static const std::string none;
    const form::ListRows* rows = rows_[IndexOf(list)];
    return rows && row >= 0 && static_cast<std::size_t>(row) < rows->Count()
               ? rows->Text(static_cast<std::size_t>(row))
               : none;
}

// A row as the system draws those of a list of strings: its text one pixel
// in, on the selection's colours when selected, grey in a disabled list (the
// one row that says nothing matches) and where the form's rows say so, and
// the focus rectangle around it.
void TForm1::DrawRow(const DRAWITEMSTRUCT& row) {
    HDC dc = row.hDC;
    const RECT& box = row.rcItem;
    if (row.itemID != static_cast<UINT>(-1)) {
        const Control list = ControlOf(row.hwndItem).value_or(Control::ListBox1);
        const bool selected = (row.itemState & ODS_SELECTED) != 0;
        const form::ListRows* rows = rows_[IndexOf(list)];
        const bool rowGrey = rows && row.itemID < rows->Count() && rows->Grey(row.itemID);
        std::vector<std::int8_t>& drawn = drawnGrey_[IndexOf(list)];
        if (row.itemID >= drawn.size()) drawn.resize(row.itemID + 1, -1);
        drawn[row.itemID] = static_cast<std::int8_t>(rowGrey);
        const bool grey = (row.itemState & ODS_DISABLED) != 0 ||
                          IsWindowEnabled(row.hwndItem) == FALSE || (!selected && rowGrey);
        SetBkColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
        SetTextColor(dc, GetSysColor(grey       ? COLOR_GRAYTEXT
                                     : selected ? COLOR_HIGHLIGHTTEXT
                                                : COLOR_WINDOWTEXT));
        // The list hands its device context with its own font, which is the
        // look's; selected only where it is not.
        HFONT font = fonts_[IndexOf(form::FontOf(list))];
        HGDIOBJ before = GetCurrentObject(dc, OBJ_FONT) == font ? nullptr : SelectObject(dc, font);
        const std::wstring text = platform::Wide(RowText(list, static_cast<int>(row.itemID)));
        ExtTextOutW(dc, box.left + 1, box.top, ETO_OPAQUE | ETO_CLIPPED, &box, text.c_str(),
                    static_cast<UINT>(text.size()), nullptr);
        if (before) SelectObject(dc, before);
    }
    // An empty list that has the focus shows it too.
    if ((row.itemState & ODS_FOCUS) != 0) DrawFocusRect(dc, &box);
}

int TForm1::ItemIndex(Control list) const {
    // LB_ERR, which is -1, when nothing is selected.
    return static_cast<int>(SendMessageW(Window(list), LB_GETCURSEL, 0, 0));
}

void TForm1::SetItemIndex(Control list, int row) {
    HWND box = Window(list);
    if (row >= static_cast<int>(SendMessageW(box, LB_GETCOUNT, 0, 0))) return;
    // Notifies no one, and scrolls the row into view; -1 clears the selection.
    const LRESULT top = SendMessageW(box, LB_GETTOPINDEX, 0, 0);
    SendMessageW(box, LB_SETCURSEL, static_cast<WPARAM>(row < 0 ? -1 : row), 0);
    if (SendMessageW(box, LB_GETTOPINDEX, 0, 0) != top) ForgetHoveredRow(list);
}

}  // namespace win32
