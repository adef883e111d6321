#include "win32/unit1.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "form/failure_text.h"
#include "form/layout.h"
#include "form/look.h"
#include "platform/messages.h"
#include "platform/native_file.h"
#include "win32/application_title.h"
#include "win32/windows_controls.h"

namespace win32 {
namespace {

using form::Control;
using form::EditorForm;
using form::WindowTexts;

constexpr wchar_t kWindowClass[] = L"TForm1";

// How wide the slot's tooltip grows before it breaks a line, at the
// standard DPI.
constexpr int kSlotTipWidth = 600;

// A kind of control: the system's window class and the styles it is made with
// besides WS_CHILD (WS_VISIBLE for one that is shown from the start) and
// WS_TABSTOP, which the tab order gives.
struct Kind {
    const wchar_t* windowClass;
    DWORD style;
    DWORD exStyle;
};

constexpr DWORD kListStyle = WS_VSCROLL | WS_HSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT;
// A file name may hold "&", which is no accelerator here.
constexpr Kind kLabel = {L"STATIC", WS_VISIBLE | SS_LEFT | SS_NOPREFIX, 0};
constexpr Kind kList = {L"LISTBOX", WS_VISIBLE | kListStyle, WS_EX_CLIENTEDGE};
constexpr Kind kHiddenList = {L"LISTBOX", kListStyle, WS_EX_CLIENTEDGE};
constexpr Kind kButton = {L"BUTTON", WS_VISIBLE | BS_PUSHBUTTON, 0};
constexpr Kind kReadOnlyEdit = {L"EDIT", WS_VISIBLE | ES_READONLY | ES_AUTOHSCROLL,
                                WS_EX_CLIENTEDGE};
constexpr Kind kFilterEdit = {L"EDIT", WS_VISIBLE | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE};

// A control's event: the notification its parent is sent, and the handler of
// the form that it runs.
struct Event {
    WORD notification;
    void (EditorForm::*handler)();
};
constexpr Event kNone = {0, nullptr};
constexpr Event kLoad = {BN_CLICKED, &EditorForm::Button1Click};
constexpr Event kSlotChosen = {LBN_SELCHANGE, &EditorForm::ListBox2Click};
constexpr Event kModify = {BN_CLICKED, &EditorForm::Button2Click};
constexpr Event kSave = {BN_CLICKED, &EditorForm::Button3Click};

struct ControlDefinition {
    Control id;
    Kind kind;
    std::string_view WindowTexts::*text;  // nullptr: no text
    Event event;
};

// The window's controls, in the order of form::Control; the look says the
// order they are made in, their fonts and their tab order, the layout their
// places. The slot list starts hidden; FormCreate hides the others that wait
// for a load.
// clang-format off
constexpr ControlDefinition kControls[] = {
    {Control::Label1,   kLabel,        &WindowTexts::slotLabel,     kNone},
    {Control::Label2,   kLabel,        &WindowTexts::itemLabel,     kNone},
    {Control::Label3,   kLabel,        &WindowTexts::modifierLabel, kNone},
    {Control::Label4,   kLabel,        &WindowTexts::loading,       kNone},
    {Control::ListBox1, kList,         nullptr,                     kNone},
    {Control::ListBox2, kHiddenList,   nullptr,                     kSlotChosen},
    {Control::Button1,  kButton,       &WindowTexts::loadButton,    kLoad},
    {Control::Button2,  kButton,       &WindowTexts::modifyButton,  kModify},
    {Control::ListBox3, kList,         nullptr,                     kNone},
    {Control::Edit1,    kReadOnlyEdit, nullptr,                     kNone},
    {Control::Edit2,    kReadOnlyEdit, nullptr,                     kNone},
    {Control::Edit3,    kReadOnlyEdit, nullptr,                     kNone},
    {Control::Button3,  kButton,       &WindowTexts::saveButton,    kSave},
    {Control::Edit4,    kFilterEdit,   nullptr,                     kNone},
    {Control::Edit5,    kFilterEdit,   nullptr,                     kNone},
    {Control::Label5,   kLabel,        nullptr,                     kNone},
};
// clang-format on
static_assert(std::size(kControls) == form::kControlCount);

// Control ids start above those that dialog keys send (IDOK, IDCANCEL).
constexpr int kFirstControlId = 100;

// The subclass id of the controls whose keys and mouse the window watches.
constexpr UINT_PTR kSubclassId = 1;

constexpr std::size_t IndexOf(Control control) { return static_cast<std::size_t>(control); }
constexpr std::size_t IndexOf(form::Font font) { return static_cast<std::size_t>(font); }

constexpr bool InOrderOfControls() {
    for (std::size_t i = 0; i < std::size(kControls); ++i) {
        if (IndexOf(kControls[i].id) != i) return false;
    }
    return true;
}
static_assert(InOrderOfControls());

// A negative height asks for the height of the characters, as the look
// gives it; the system's font mapper stands in for a missing family.
HFONT MakeFont(form::Font font, int dpi) {
    const form::FontFace face = form::FaceOf(font, dpi);
    return CreateFontW(-face.pixelHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_DONTCARE, platform::Wide(face.family).c_str());
}

HINSTANCE ThisModule() { return GetModuleHandleW(nullptr); }

[[noreturn]] void ThrowCannotCreateWindow() {
    throw platform::CannotCreateWindow(platform::LastOsError().text);
}

std::wstring WindowText(HWND window) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    const int n = GetWindowTextW(window, text.data(), static_cast<int>(text.size()));
    text.resize(static_cast<std::size_t>(std::max(n, 0)));
    return text;
}

SIZE TextSize(HDC dc, const std::wstring& text) {
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    return size;
}

SIZE TextSize(HWND control, const std::wstring& text) {
    HDC dc = GetDC(control);
    HGDIOBJ before =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
    const SIZE size = TextSize(dc, text);
    SelectObject(dc, before);
    ReleaseDC(control, dc);
    return size;
}

bool IsList(Control control) {
    return control == Control::ListBox1 || control == Control::ListBox2 ||
           control == Control::ListBox3;
}

// The screen's DPI that a window which is not yet made opens at: that of the
// main monitor.
int SystemDpi() {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : form::kStandardDpi;
}

// The DPI of the monitor that the window is on. Windows before 10 have no
// DPI per window; there the system's is the window's.
int WindowDpi(HWND window) {
    using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
    static const auto getDpiForWindow =
        reinterpret_cast<GetDpiForWindowFunction>(reinterpret_cast<void (*)()>(
            GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    const int dpi = getDpiForWindow ? static_cast<int>(getDpiForWindow(window)) : 0;
    return dpi > 0 ? dpi : SystemDpi();
}

// The screen's area that the task bar leaves free where the window opens.
form::Rect AvailableArea(POINT at) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (!GetMonitorInfoW(MonitorFromPoint(at, MONITOR_DEFAULTTONEAREST), &info)) {
        return {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    }
    const RECT& a = info.rcWork;
    return {a.left, a.top, a.right - a.left, a.bottom - a.top};
}

}  // namespace

int ControlId(Control control) { return kFirstControlId + static_cast<int>(control); }

TForm1::TForm1(std::optional<std::string> gameFolder, form::WindowLanguage language)
    : FolderDialog(ChooseFolderToOpen),
      ErrorBox(ShowErrorBox),
      MessageDialog(ShowMessageDialog),
      CloseQuestion(AskCloseQuestion),
      form_(*this, std::move(gameFolder), ApplicationTitle(), language) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    if (!GetClassInfoExW(ThisModule(), kWindowClass, &wc)) {
        wc.lpfnWndProc = &TForm1::WindowProc;
        wc.hInstance = ThisModule();
        // The program's icon, where its resources carry one.
        wc.hIcon = LoadIconW(ThisModule(), MAKEINTRESOURCEW(1));
        wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        wc.lpszClassName = kWindowClass;
        if (!RegisterClassExW(&wc)) ThrowCannotCreateWindow();
    }
    // Left, top, width and height are the outer frame's, as the window is
    // defined; moved in where they would put it past the screen's edge.
    dpi_ = SystemDpi();
    const form::Rect at = FirstPlace();
    CreateWindowExW(WS_EX_ACCEPTFILES, kWindowClass, platform::Wide(form_.Texts().caption).c_str(),
                    WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, at.left, at.top, at.width, at.height,
                    nullptr, nullptr, ThisModule(), this);
    if (!window_) ThrowCannotCreateWindow();
    // It opened on a monitor of its own DPI where that is not the main one's.
    if (const int dpi = WindowDpi(window_); dpi != dpi_) {
        dpi_ = dpi;
        const form::Rect again = FirstPlace();
        SetWindowPos(window_, nullptr, again.left, again.top, again.width, again.height,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    MakeFonts();
    try {
        CreateControls();
        CreateSlotTips();
    } catch (...) {
        // No destructor runs for an object whose constructor failed, and the
        // window must not outlive it.
        Release();
        throw;
    }
    form_.FormCreate();
    for (Control list : {Control::ListBox1, Control::ListBox2, Control::ListBox3})
        MeasureExtent(list);
}

form::Rect TForm1::FirstPlace() const {
    const form::Rect first = form::ScaledToDpi(form::kFirstWindow, dpi_);
    return form::FitOnScreen(first, AvailableArea({first.left, first.top}));
}

void TForm1::MakeFonts() {
    for (std::size_t i = 0; i < form::kFontCount; ++i)
        fonts_[i] = MakeFont(static_cast<form::Font>(i), dpi_);
}

TForm1::~TForm1() { Release(); }

void TForm1::Release() noexcept {
    if (window_) {
        // The form goes with this object; nothing may reach it any more.
        SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
        for (HWND control : controls_)
            RemoveWindowSubclass(control, &TForm1::ControlProc, kSubclassId);
        DestroyWindow(window_);
        window_ = nullptr;
    }
    // The tooltip went with the window that owns it, unless that outlived us.
    if (slotTips_ && IsWindow(slotTips_)) DestroyWindow(slotTips_);
    slotTips_ = nullptr;
    for (HFONT& font : fonts_) {
        if (font) DeleteObject(font);
        font = nullptr;
    }
}

void TForm1::CreateControls() {
    const WindowTexts& texts = form_.Texts();
    const form::Rect first = form::ScaledToDpi(form::kFirstWindow, dpi_);
    const auto at = form::LayoutFor(first.width, first.height, dpi_);
    for (const Control made : form::kCreationOrder) {
        const ControlDefinition& definition = kControls[IndexOf(made)];
        const std::wstring text =
            definition.text ? platform::Wide(texts.*definition.text) : std::wstring();
        const form::Rect& box = at[IndexOf(definition.id)];
        const auto id = static_cast<INT_PTR>(ControlId(definition.id));
        const DWORD tabStop = form::IsTabStop(definition.id) ? WS_TABSTOP : 0;
        HWND control = CreateWindowExW(definition.kind.exStyle, definition.kind.windowClass,
                                       text.c_str(), WS_CHILD | tabStop | definition.kind.style,
                                       box.left, box.top, box.width, box.height, window_,
                                       reinterpret_cast<HMENU>(id), ThisModule(), nullptr);
        if (!control) ThrowCannotCreateWindow();
        controls_[IndexOf(definition.id)] = control;
        SetLookedFont(definition.id, FALSE);
    }
    // What an empty filter box is for (drawn by the system's common controls).
    const std::wstring hint = platform::Wide(texts.filterHint);
    for (Control filter : {Control::Edit4, Control::Edit5}) {
        SendMessageW(Window(filter), EM_SETCUEBANNER, TRUE, reinterpret_cast<LPARAM>(hint.c_str()));
    }
    // Keys in the filters, Enter in the lists, the mouse over the slots.
    for (Control watched : {Control::Edit4, Control::Edit5, Control::ListBox1, Control::ListBox2,
                            Control::ListBox3}) {
        SetWindowSubclass(Window(watched), &TForm1::ControlProc, kSubclassId,
                          reinterpret_cast<DWORD_PTR>(this));
    }
    // The system visits tab stops in stacking order; put them in tab order.
    SetWindowPos(Window(form::kTabOrder.front()), HWND_TOP, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    for (std::size_t i = 1; i < form::kTabOrder.size(); ++i) {
        SetWindowPos(Window(form::kTabOrder[i]), Window(form::kTabOrder[i - 1]), 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
}

void TForm1::SetLookedFont(Control control, BOOL redraw) {
    HWND window = Window(control);
    SendMessageW(window, WM_SETFONT,
                 reinterpret_cast<WPARAM>(fonts_[IndexOf(form::FontOf(control))]), redraw);
    if (IsList(control)) {
        // Setting the font has set the height that the font needs.
        const auto needed = static_cast<int>(SendMessageW(window, LB_GETITEMHEIGHT, 0, 0));
        SendMessageW(window, LB_SETITEMHEIGHT, 0, form::ListItemHeight(needed, dpi_));
    }
    if (form::SizedToItsText(control)) {
        // Unlike the captions, this label takes the size of its text.
        const SIZE size = TextSize(window, WindowText(window));
        SetWindowPos(window, nullptr, 0, 0, size.cx, size.cy,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

// One tool over the slot list whose text is that of the hovered row.
void TForm1::CreateSlotTips() {
    // The tooltip's window class comes with the common controls.
    const INITCOMMONCONTROLSEX classes{sizeof classes, ICC_WIN95_CLASSES};
    InitCommonControlsEx(&classes);
    slotTips_ =
        CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                        WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, window_, nullptr, ThisModule(), nullptr);
    if (!slotTips_) ThrowCannotCreateWindow();
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = window_;
    tool.uId = reinterpret_cast<UINT_PTR>(Window(Control::ListBox2));
    tool.lpszText = const_cast<wchar_t*>(L"");
    SendMessageW(slotTips_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    // A width makes the tip break its lines at "\n": item above modifier.
    SendMessageW(slotTips_, TTM_SETMAXTIPWIDTH, 0, form::ScaledToDpi(kSlotTipWidth, dpi_));
}

void TForm1::ChangeDpi(int dpi, const RECT& suggested) {
    dpi_ = dpi;
    const std::array<HFONT, form::kFontCount> before = fonts_;
    MakeFonts();
    for (std::size_t i = 0; i < form::kControlCount; ++i)
        SetLookedFont(static_cast<Control>(i), TRUE);
    for (HFONT font : before) {
        if (font) DeleteObject(font);
    }
    for (Control list : {Control::ListBox1, Control::ListBox2, Control::ListBox3})
        MeasureExtent(list);
    SendMessageW(slotTips_, TTM_SETMAXTIPWIDTH, 0, form::ScaledToDpi(kSlotTipWidth, dpi_));
    // The frame that the system suggests keeps the window where it was on
    // the monitor it moved to; the same size places nothing anew.
    SetWindowPos(window_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    PlaceControls();
}

void TForm1::Show() {
    ShowWindow(window_, SW_SHOWNORMAL);
    UpdateWindow(window_);
}

HWND TForm1::Window(Control control) const { return controls_[IndexOf(control)]; }

LRESULT CALLBACK TForm1::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* created = reinterpret_cast<TForm1*>(
            reinterpret_cast<const CREATESTRUCTW*>(lParam)->lpCreateParams);
        created->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(created));
    }
    auto* self = reinterpret_cast<TForm1*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!self) return DefWindowProcW(window, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        self->window_ = nullptr;
        return DefWindowProcW(window, message, wParam, lParam);
    }
    // Every handler of the form guards itself; this is only the last net for
    // an error that escapes anyway, which must not unwind through the system.
    try {
        return self->HandleMessage(message, wParam, lParam);
    } catch (...) {
        self->ShowLastResort(std::current_exception());
    }
    return 0;
}

LRESULT CALLBACK TForm1::ControlProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam,
                                     UINT_PTR, DWORD_PTR self) {
    try {
        return reinterpret_cast<TForm1*>(self)->HandleControlMessage(control, message, wParam,
                                                                     lParam);
    } catch (...) {
        reinterpret_cast<TForm1*>(self)->ShowLastResort(std::current_exception());
    }
    return 0;
}

void TForm1::ShowLastResort(const std::exception_ptr& failure) noexcept {
    try {
        ShowError(form_.Title(),
                  form::ErrorDisplayText(form::FailureText(failure, form_.Language())));
    } catch (...) {
        // Nothing is left to tell it with.
    }
}

LRESULT TForm1::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
            if (lParam != 0) Command(reinterpret_cast<HWND>(lParam), HIWORD(wParam));
            return 0;
        case WM_SIZE:
            // The first one comes while the window is made, before its controls.
            if (controls_.back()) PlaceControls();
            return 0;
        case WM_GETMINMAXINFO: {
            // Never smaller than the first size, at which everything fits.
            auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
            const form::Rect first = form::ScaledToDpi(form::kFirstWindow, dpi_);
            limits->ptMinTrackSize = {first.width, first.height};
            return 0;
        }
        case WM_DPICHANGED:
            // Moved onto a monitor of another DPI, or the DPI itself changed.
            ChangeDpi(LOWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
            return 0;
        case WM_DROPFILES:
            Dropped(wParam);
            return 0;
        case WM_CLOSE:
            if (form_.CloseQuery() && window_) DestroyWindow(window_);
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        case WM_ACTIVATE:
            // The keyboard focus comes back to the control that had it, as in
            // a dialog; to the first tab stop the first time.
            if (LOWORD(wParam) == WA_INACTIVE) {
                focus_ = GetFocus();
                return 0;
            }
            if (!focus_ || !IsWindowVisible(focus_) || !IsWindowEnabled(focus_)) {
                focus_ = GetNextDlgTabItem(window_, nullptr, FALSE);
            }
            if (!focus_) break;
            ::SetFocus(focus_);
            return 0;
        default:
            break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

LRESULT TForm1::HandleControlMessage(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
    const bool filter = control == Window(Control::Edit4) || control == Window(Control::Edit5);
    const bool chooser =
        control == Window(Control::ListBox1) || control == Window(Control::ListBox3);
    const auto* key = reinterpret_cast<const MSG*>(lParam);
    switch (message) {
        case WM_GETDLGCODE:
            // Escape and Down are the filter's own, Enter the list's, not the
            // dialog keys of the window.
            if (key && key->message == WM_KEYDOWN &&
                ((filter && (key->wParam == VK_ESCAPE || key->wParam == VK_DOWN)) ||
                 (chooser && key->wParam == VK_RETURN))) {
                return DefSubclassProc(control, message, wParam, lParam) | DLGC_WANTMESSAGE;
            }
            break;
        case WM_KEYDOWN:
            if (filter && (wParam == VK_ESCAPE || wParam == VK_DOWN)) {
                const Control which =
                    control == Window(Control::Edit4) ? Control::Edit4 : Control::Edit5;
                if (wParam == VK_ESCAPE) {
                    form_.FilterEscape(which);
                } else {
                    form_.FilterDown(which);
                }
                return 0;
            }
            if (chooser && wParam == VK_RETURN) {
                form_.ListEnter(control == Window(Control::ListBox1) ? Control::ListBox1
                                                                     : Control::ListBox3);
                return 0;
            }
            break;
        case WM_CHAR:
            // The keys handled above would beep as characters.
            if ((filter && wParam == 27) || (chooser && wParam == L'\r')) return 0;
            // A typed character goes to the form's prefix, not to the list
            // box's own search, which takes each character alone. Half of a
            // surrogate pair is no character.
            if ((chooser || control == Window(Control::ListBox2)) && wParam >= L' ' &&
                (wParam < 0xD800 || wParam > 0xDFFF)) {
                const Control list = control == Window(Control::ListBox1)   ? Control::ListBox1
                                     : control == Window(Control::ListBox2) ? Control::ListBox2
                                                                            : Control::ListBox3;
                form_.ListTyped(list,
                                platform::Utf8(std::wstring(1, static_cast<wchar_t>(wParam))));
                return 0;
            }
            break;
        case WM_MOUSEMOVE:
            if (control == Window(Control::ListBox2)) HoverSlot(lParam);
            break;
        case WM_NCDESTROY:
            RemoveWindowSubclass(control, &TForm1::ControlProc, kSubclassId);
            break;
        default:
            break;
    }
    return DefSubclassProc(control, message, wParam, lParam);
}

// The tooltip follows the row under the mouse.
void TForm1::HoverSlot(LPARAM point) {
    const auto found =
        static_cast<DWORD>(SendMessageW(Window(Control::ListBox2), LB_ITEMFROMPOINT, 0, point));
    // The high word is set when the point lies past the last row.
    int row = HIWORD(found) ? -1 : static_cast<int>(LOWORD(found));
    if (row >= static_cast<int>(slotTipTexts_.size())) row = -1;
    if (row == hoveredSlot_) return;
    hoveredSlot_ = row;
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.hwnd = window_;
    tool.uId = reinterpret_cast<UINT_PTR>(Window(Control::ListBox2));
    tool.lpszText =
        const_cast<wchar_t*>(row < 0 ? L"" : slotTipTexts_[static_cast<std::size_t>(row)].c_str());
    SendMessageW(slotTips_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
}

void TForm1::Command(HWND control, WORD notification) {
    for (const ControlDefinition& definition : kControls) {
        if (Window(definition.id) != control) continue;
        if ((definition.id == Control::Edit4 || definition.id == Control::Edit5) &&
            notification == EN_CHANGE) {
            form_.FilterChanged(definition.id, platform::Utf8(WindowText(control)));
            return;
        }
        if (definition.event.handler && definition.event.notification == notification) {
            (form_.*definition.event.handler)();
            // A button that its own click disabled took the keyboard focus
            // with it; the next control takes it.
            if (window_ && !GetFocus() && GetActiveWindow() == window_) {
                if (HWND next = GetNextDlgTabItem(window_, control, FALSE)) ::SetFocus(next);
            }
        }
        return;
    }
}

void TForm1::Dropped(WPARAM handle) {
    auto* drop = reinterpret_cast<HDROP>(handle);
    // One file only: several would leave which one to load a guess.
    std::wstring path;
    if (DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0) == 1) {
        path.resize(DragQueryFileW(drop, 0, nullptr, 0) + 1);
        path.resize(DragQueryFileW(drop, 0, path.data(), static_cast<UINT>(path.size())));
    }
    DragFinish(drop);
    if (!path.empty()) form_.FileDropped(platform::Utf8(path));
}

void TForm1::PlaceControls() {
    // The layout is of the outer frame, as the window's first size is.
    RECT frame{};
    GetWindowRect(window_, &frame);
    const auto at = form::LayoutFor(frame.right - frame.left, frame.bottom - frame.top, dpi_);
    HDWP moves = BeginDeferWindowPos(form::kControlCount);
    for (int i = 0; i < form::kControlCount && moves; ++i) {
        const form::Rect& r = at[static_cast<std::size_t>(i)];
        const UINT keepSize = form::SizedToItsText(static_cast<Control>(i)) ? SWP_NOSIZE : 0;
        moves = DeferWindowPos(moves, controls_[static_cast<std::size_t>(i)], nullptr, r.left,
                               r.top, r.width, r.height, SWP_NOZORDER | SWP_NOACTIVATE | keepSize);
    }
    if (moves) EndDeferWindowPos(moves);
}

void TForm1::SetEnabled(Control control, bool enabled) {
    EnableWindow(Window(control), enabled ? TRUE : FALSE);
    // Whether a drop would load follows the controls; refused, a dragged
    // file shows no drop cursor over the window.
    DragAcceptFiles(window_, form_.TakesDrops() ? TRUE : FALSE);
}

void TForm1::SetVisible(Control control, bool visible) {
    ShowWindow(Window(control), visible ? SW_SHOW : SW_HIDE);
}

void TForm1::SetText(Control control, const std::string& text) {
    const std::wstring wide = platform::Wide(text);
    if (WindowText(Window(control)) != wide) SetWindowTextW(Window(control), wide.c_str());
}

void TForm1::SetFocus(Control control) { ::SetFocus(Window(control)); }

void TForm1::SetEntries(Control list, const std::vector<std::string>& entries) {
    HWND box = Window(list);
    // Hidden while it fills: Wine's list box otherwise updates its scroll
    // bar with every entry, which costs more than the entry itself.
    const bool shown = IsWindowVisible(box) != FALSE;
    if (shown) ShowWindow(box, SW_HIDE);
    SendMessageW(box, WM_SETREDRAW, FALSE, 0);
    SendMessageW(box, LB_RESETCONTENT, 0, 0);
    std::size_t characters = 0;
    for (const std::string& entry : entries) characters += entry.size() + 1;
    SendMessageW(box, LB_INITSTORAGE, entries.size(), characters * sizeof(wchar_t));
    for (const std::string& entry : entries) {
        SendMessageW(box, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(platform::Wide(entry).c_str()));
    }
    SetExtent(box, entries);
    SendMessageW(box, WM_SETREDRAW, TRUE, 0);
    if (shown) ShowWindow(box, SW_SHOWNA);
    InvalidateRect(box, nullptr, TRUE);
    if (list == Control::ListBox2) hoveredSlot_ = -1;
}

void TForm1::SetExtent(HWND box, const std::vector<std::string>& entries) {
    HDC dc = GetDC(box);
    HGDIOBJ before = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(box, WM_GETFONT, 0, 0)));
    // Whole entries, however long: no entry is cut off at the list's edge.
    const int extent = form::ListExtent(
        entries,
        [&](std::size_t i) {
            return static_cast<int>(TextSize(dc, platform::Wide(entries[i])).cx);
        },
        dpi_);
    SelectObject(dc, before);
    ReleaseDC(box, dc);
    SendMessageW(box, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(extent), 0);
}

void TForm1::MeasureExtent(Control list) {
    HWND box = Window(list);
    std::vector<std::string> entries;
    const auto count = static_cast<int>(SendMessageW(box, LB_GETCOUNT, 0, 0));
    std::wstring entry;
    for (int i = 0; i < count; ++i) {
        entry.assign(static_cast<std::size_t>(SendMessageW(box, LB_GETTEXTLEN, i, 0)) + 1, L'\0');
        const auto n = SendMessageW(box, LB_GETTEXT, i, reinterpret_cast<LPARAM>(entry.data()));
        entry.resize(static_cast<std::size_t>(std::max<LRESULT>(n, 0)));
        entries.push_back(platform::Utf8(entry));
    }
    SetExtent(box, entries);
}

int TForm1::ItemIndex(Control list) const {
    // LB_ERR, which is -1, when nothing is selected.
    return static_cast<int>(SendMessageW(Window(list), LB_GETCURSEL, 0, 0));
}

void TForm1::SetItemIndex(Control list, int row) {
    HWND box = Window(list);
    if (row >= static_cast<int>(SendMessageW(box, LB_GETCOUNT, 0, 0))) return;
    // Notifies no one, and scrolls the row into view; -1 clears the selection.
    SendMessageW(box, LB_SETCURSEL, static_cast<WPARAM>(row < 0 ? -1 : row), 0);
}

void TForm1::SetToolTips(Control list, const std::vector<std::string>& tips) {
    if (list != Control::ListBox2) return;
    slotTipTexts_.clear();
    for (const std::string& tip : tips) slotTipTexts_.push_back(platform::Wide(tip));
    // The next move over the list shows the new text.
    hoveredSlot_ = -1;
}

std::optional<std::string> TForm1::ChooseFile(const std::string& filterDescription,
                                              const std::string& filterPattern,
                                              const std::string& startFolder) {
    OpenDialog1.FilterDescription = filterDescription;
    OpenDialog1.FilterPattern = filterPattern;
    OpenDialog1.InitialDir = startFolder;
    if (!OpenDialog1.Execute(window_)) return std::nullopt;
    return OpenDialog1.FileName;
}

std::optional<std::string> TForm1::ChooseFolder(const std::string& caption) {
    return FolderDialog(window_, caption);
}

void TForm1::ShowMessage(const std::string& caption, const std::string& text) {
    MessageDialog(window_, caption, text);
}

void TForm1::ShowError(const std::string& caption, const std::string& text) {
    ErrorBox(window_, caption, text);
}

form::CloseAnswer TForm1::AskBeforeClose(const std::string& caption, const std::string& text,
                                         const std::string& save, const std::string& dontSave,
                                         const std::string& cancel) {
    return CloseQuestion(window_, caption, text, save, dontSave, cancel);
}

void TForm1::PaintNow() { UpdateWindow(Window(Control::Label4)); }

bool TForm1::TakeShortcut(const MSG& message) {
    if (message.message != WM_KEYDOWN || (message.wParam != 'Z' && message.wParam != 'Y')) {
        return false;
    }
    if (!window_ || (message.hwnd != window_ && !IsChild(window_, message.hwnd))) return false;
    if (message.hwnd == Window(Control::Edit4) || message.hwnd == Window(Control::Edit5)) {
        return false;
    }
    const bool control = GetKeyState(VK_CONTROL) < 0;
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    if (!control || GetKeyState(VK_MENU) < 0) return false;
    const bool undo = message.wParam == 'Z' && !shift;
    if (!undo && message.wParam == 'Y' && shift) return false;
    // As in the window's own messages, nothing may unwind into the loop.
    try {
        if (undo) {
            form_.Undo();
        } else {
            form_.Redo();
        }
    } catch (...) {
        ShowLastResort(std::current_exception());
    }
    return true;
}

int RunMessageLoop(HWND mainWindow) {
    MSG message;
    for (;;) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0) return static_cast<int>(message.wParam);
        if (got < 0) return 1;
        // The window's own keys come before the dialog keys and the controls'.
        if (IsWindow(mainWindow)) {
            auto* form = reinterpret_cast<TForm1*>(GetWindowLongPtrW(mainWindow, GWLP_USERDATA));
            if (form && form->TakeShortcut(message)) continue;
        }
        // Tab, the arrow keys and Enter move between the controls as in a dialog.
        if (IsWindow(mainWindow) && IsDialogMessageW(mainWindow, &message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

}  // namespace win32
