#include "win32/unit1.h"

#include <exception>
#include <utility>

#include "form/failure_text.h"
#include "form/layout.h"
#include "form/look.h"
#include "platform/native_file.h"
#include "win32/application_title.h"
#include "win32/background_work.h"
#include "win32/window_support.h"
#include "win32/windows_controls.h"

// The window itself: its class, its making and release, the messages it
// dispatches, and the event loop.
namespace win32 {
namespace {

using form::Control;
using form::EditorForm;
using form::WindowTexts;
using namespace unit1;

constexpr wchar_t kWindowClass[] = L"TForm1";

}  // namespace

TForm1::TForm1(std::optional<std::string> gameFolder, form::WindowLanguage language)
    : FolderDialog(ChooseFolderToOpen),
      ErrorBox(ShowErrorBox),
      MessageDialog(ShowMessageDialog),
      CloseQuestion(AskCloseQuestion),
      MenuChooser(PopUpMenu),
      form_(*this, std::move(gameFolder), ApplicationTitle(), language) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    if (!GetClassInfoExW(ThisModule(), kWindowClass, &wc)) {
        wc.lpfnWndProc = &TForm1::WindowProc;
        wc.hInstance = ThisModule();
        // The program's icon, where its resources carry one, with the small
        // one of the same resource for the title bar. The class's, so that the
        // first paint of the frame draws it: given to the window later, it
        // would draw the frame twice more.
        wc.hIcon = LoadIconW(ThisModule(), MAKEINTRESOURCEW(1));
        wc.hIconSm = static_cast<HICON>(LoadImageW(ThisModule(), MAKEINTRESOURCEW(1), IMAGE_ICON,
                                                   GetSystemMetrics(SM_CXSMICON),
                                                   GetSystemMetrics(SM_CYSMICON), LR_SHARED));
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
    } catch (...) {
        // No destructor runs for an object whose constructor failed, and the
        // window must not outlive it.
        Release();
        throw;
    }
    form_.FormCreate();
}

TForm1::~TForm1() { Release(); }

void TForm1::Release() noexcept {
    if (window_) {
        // The form goes with this object; nothing may reach it any more.
        SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
        for (std::size_t i = 0; i < controls_.size(); ++i) Unwatch(i);
        DestroyWindow(window_);
        window_ = nullptr;
    }
    // The tooltip went with the window that owns it, unless that outlived us.
    if (tips_ && IsWindow(tips_)) DestroyWindow(tips_);
    tips_ = nullptr;
    widths_.Forget();
    for (HFONT& font : fonts_) {
        if (font) DeleteObject(font);
        font = nullptr;
    }
}

void TForm1::Show() {
    // A window shown draws the frames and backgrounds of all its controls at
    // once, then their insides once asked to paint; deferred, both come in
    // one pass. A program started minimised or maximised (a shortcut's "Run")
    // is shown as it was started, which only the first ShowWindow does.
    STARTUPINFOW started{};
    started.cb = sizeof started;
    GetStartupInfoW(&started);
    const bool asStarted = (started.dwFlags & STARTF_USESHOWWINDOW) != 0 &&
                           started.wShowWindow != SW_SHOWNORMAL && started.wShowWindow != SW_SHOW &&
                           started.wShowWindow != SW_SHOWDEFAULT;
    if (asStarted || IsIconic(window_) || IsZoomed(window_)) {
        ShowWindow(window_, SW_SHOWNORMAL);
    } else {
        SetWindowPos(window_, nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW | SWP_DEFERERASE);
    }
    for (HWND control : controls_) {
        if (control && IsWindowVisible(control)) SkipFramelessFramePaint(control);
    }
    UpdateWindow(window_);
}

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
            // The first one comes while the window is made, before its
            // controls; the first after them, at the size they were placed
            // for, has nothing to move.
            if (controlsMade_ && !PlacedForNow()) {
                PlaceControls();
                // Moved controls keep the pixels of their old place unless
                // all of the window is painted again.
                RedrawWindow(window_, nullptr, nullptr,
                             RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
            }
            return 0;
        case WM_DRAWITEM: {
            const auto* row = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
            if (row->CtlType != ODT_LISTBOX) break;
            DrawRow(*row);
            return TRUE;
        }
        case WM_GETMINMAXINFO: {
            // Never smaller than every control needs, unless the screen is.
            auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
            const form::Rect smallest = form::SmallestWindowOn(WorkArea(), dpi_);
            limits->ptMinTrackSize = {smallest.width, smallest.height};
            return 0;
        }
        case WM_CONTEXTMENU:
            if (ControlOf(reinterpret_cast<HWND>(wParam)) == Control::ListBox2) {
                SlotListMenuAt(lParam);
                return 0;
            }
            break;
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
        case kRunStepMessage:
            RunStep(lParam);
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

void TForm1::SlotListMenuAt(LPARAM point) {
    HWND box = Window(Control::ListBox2);
    int row = -1;
    if (point == -1) {
        // Shift+F10 or the menu key: under the chosen row, or the list's top.
        RECT r{};
        GetClientRect(box, &r);
        const int chosen = ItemIndex(Control::ListBox2);
        if (chosen >= 0) {
            SendMessageW(box, LB_GETITEMRECT, static_cast<WPARAM>(chosen),
                         reinterpret_cast<LPARAM>(&r));
        }
        menuAt_ = {r.left, chosen >= 0 ? r.bottom : r.top};
        ClientToScreen(box, &menuAt_);
    } else {
        menuAt_ = {static_cast<short>(LOWORD(point)), static_cast<short>(HIWORD(point))};
        POINT client = menuAt_;
        ScreenToClient(box, &client);
        const auto hit = static_cast<DWORD>(
            SendMessageW(box, LB_ITEMFROMPOINT, 0, MAKELPARAM(client.x, client.y)));
        // The high word says the point lies past the rows.
        if (HIWORD(hit) == 0) row = LOWORD(hit);
    }
    form_.SlotListMenu(row);
}

int TForm1::ChooseFromMenu(Control /*at*/, const std::vector<form::MenuEntry>& entries) {
    return MenuChooser(window_, menuAt_, entries);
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

namespace {

TForm1* FormOf(HWND mainWindow) {
    return IsWindow(mainWindow)
               ? reinterpret_cast<TForm1*>(GetWindowLongPtrW(mainWindow, GWLP_USERDATA))
               : nullptr;
}

}  // namespace

int RunMessageLoop(HWND mainWindow) {
    MSG message;
    for (;;) {
        // Nothing waits, not even a paint: the window does what it left for
        // such a moment, a step at a time, so that a key or a click that comes
        // meanwhile waits for one step at most.
        while (!PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE)) {
            TForm1* form = FormOf(mainWindow);
            if (!form || !form->DoIdleStep()) break;
        }
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0) return static_cast<int>(message.wParam);
        if (got < 0) return 1;
        // The window's own keys come before the dialog keys and the controls'.
        if (TForm1* form = FormOf(mainWindow); form && form->TakeShortcut(message)) continue;
        // Tab, the arrow keys and Enter move between the controls as in a dialog.
        if (IsWindow(mainWindow) && IsDialogMessageW(mainWindow, &message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

}  // namespace win32
