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

// The window itself: its class, its controls and their tab order, the
// messages it dispatches, and the event loop.
namespace win32 {
namespace {

using form::Control;
using form::EditorForm;
using form::WindowTexts;
using namespace unit1;

constexpr wchar_t kWindowClass[] = L"TForm1";

// Posted once the window is first painted, for what its first sight does
// without.
constexpr UINT kShowIconMessage = WM_APP + 2;

// A kind of control: the system's window class and the styles it is made with
// besides WS_CHILD (WS_VISIBLE for one that is shown from the start) and
// WS_TABSTOP, which the tab order gives.
struct Kind {
    const wchar_t* windowClass;
    DWORD style;
    DWORD exStyle;
};

// The lists hold no entries of their own: a row count, and the rows on the
// screen drawn from the form's entries (DrawRow). Filling a list of strings
// costs a message per entry, which grows with the module at each filter.
constexpr DWORD kListStyle =
    WS_VSCROLL | WS_HSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | LBS_NODATA | LBS_OWNERDRAWFIXED;
// A file name may hold "&", which is no accelerator here.
constexpr Kind kLabel = {L"STATIC", WS_VISIBLE | SS_LEFT | SS_NOPREFIX, 0};
constexpr Kind kList = {L"LISTBOX", WS_VISIBLE | kListStyle, WS_EX_CLIENTEDGE};
constexpr Kind kHiddenList = {L"LISTBOX", kListStyle, WS_EX_CLIENTEDGE};
constexpr Kind kButton = {L"BUTTON", WS_VISIBLE | BS_PUSHBUTTON, 0};
constexpr Kind kReadOnlyEdit = {L"EDIT", WS_VISIBLE | ES_READONLY | ES_AUTOHSCROLL,
                                WS_EX_CLIENTEDGE};
constexpr Kind kFilterEdit = {L"EDIT", WS_VISIBLE | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE};
// A choice among fixed entries, which Alt+Down and F4 open.
constexpr Kind kChoice = {L"COMBOBOX", WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST, 0};
constexpr Kind kCheck = {L"BUTTON", WS_VISIBLE | BS_AUTOCHECKBOX, 0};
// The facts break onto the label's second line between words rather than
// being cut.
constexpr Kind kLineLabel = {L"STATIC", WS_VISIBLE | SS_LEFT | SS_NOPREFIX, 0};

// A control's event: the notification its parent is sent, and the handler of
// the form that it runs.
struct Event {
    WORD notification;
    void (EditorForm::*handler)();
};
constexpr Event kNone = {0, nullptr};
constexpr Event kLoad = {BN_CLICKED, &EditorForm::Button1Click};
constexpr Event kItemChosen = {LBN_SELCHANGE, &EditorForm::ListBox1Click};
constexpr Event kSlotChosen = {LBN_SELCHANGE, &EditorForm::ListBox2Click};
constexpr Event kModifierChosen = {LBN_SELCHANGE, &EditorForm::ListBox3Click};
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
    {Control::ListBox1, kList,         nullptr,                     kItemChosen},
    {Control::ListBox2, kHiddenList,   nullptr,                     kSlotChosen},
    {Control::Button1,  kButton,       &WindowTexts::loadButton,    kLoad},
    {Control::Button2,  kButton,       &WindowTexts::modifyButton,  kModify},
    {Control::ListBox3, kList,         nullptr,                     kModifierChosen},
    {Control::Edit1,    kReadOnlyEdit, nullptr,                     kNone},
    {Control::Edit2,    kReadOnlyEdit, nullptr,                     kNone},
    {Control::Edit3,    kReadOnlyEdit, nullptr,                     kNone},
    {Control::Button3,  kButton,       &WindowTexts::saveButton,    kSave},
    {Control::ItemFilter,    kFilterEdit,   nullptr,                     kNone},
    {Control::ModifierFilter,    kFilterEdit,   nullptr,                     kNone},
    {Control::SaveName,   kLabel,        nullptr,                     kNone},
    {Control::TypeChoice, kChoice,      nullptr,                     kNone},
    {Control::OnlyAllowedBox, kCheck,       &WindowTexts::onlyAllowedModifiers, kNone},
    {Control::FactsLine,   kLineLabel,    nullptr,                     kNone},
    {Control::SortChoice, kChoice,      nullptr,                     kNone},
};
// clang-format on
static_assert(std::size(kControls) == form::kControlCount);

// A combo box is made as high as it is open; closed, it is as high as its
// selection field (TForm1::FitChoiceHeight). Open, the type choice shows
// every type without scrolling.
constexpr int kOpenChoiceHeight = 400;

bool IsChoice(Control control) {
    return control == Control::TypeChoice || control == Control::SortChoice;
}

int MadeHeight(Control control, const form::Rect& place, int dpi) {
    return IsChoice(control) ? place.height + form::ScaledToDpi(kOpenChoiceHeight, dpi)
                             : place.height;
}

// Control ids start above those that dialog keys send (IDOK, IDCANCEL).
constexpr int kFirstControlId = 100;

constexpr bool InOrderOfControls() {
    for (std::size_t i = 0; i < std::size(kControls); ++i) {
        if (IndexOf(kControls[i].id) != i) return false;
    }
    return true;
}
static_assert(InOrderOfControls());

}  // namespace

int ControlId(Control control) { return kFirstControlId + static_cast<int>(control); }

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
        // The program's icon comes once the window is painted (ShowIcon).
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
    for (HFONT& font : fonts_) {
        if (font) DeleteObject(font);
        font = nullptr;
    }
}

namespace {

// The system visits tab stops in the order their windows are stacked, which
// is the order they are made in: the tab stops first, in tab order, then the
// controls that take no focus, in the order of the look.
constexpr std::array<Control, form::kControlCount> MadeInTabOrder() {
    std::array<Control, form::kControlCount> order{};
    std::size_t next = 0;
    for (const Control c : form::kTabOrder) order[next++] = c;
    for (const Control c : form::kCreationOrder) {
        if (!form::IsTabStop(c)) order[next++] = c;
    }
    return order;
}

constexpr std::array<Control, form::kControlCount> kMadeInTabOrder = MadeInTabOrder();

// The controls that stay hidden until a save is loaded are made when they are
// first needed: most windows of a start show none of them for a while, and
// each costs the start its making.
constexpr bool MadeWhenNeeded(Control control) {
    switch (control) {
        case Control::ListBox1:
        case Control::ListBox2:
        case Control::ListBox3:
        case Control::Label4:
        case Control::ItemFilter:
        case Control::ModifierFilter:
        case Control::TypeChoice:
        case Control::SortChoice:
        case Control::OnlyAllowedBox:
        case Control::FactsLine:
            return true;
        default:
            return false;
    }
}

}  // namespace

void TForm1::CreateControls() {
    const form::Rect first = form::ScaledToDpi(form::kFirstWindow, dpi_);
    placedFor_ = {first.width, first.height, dpi_};
    for (const Control made : kMadeInTabOrder) {
        if (!MadeWhenNeeded(made)) MakeControl(made);
    }
    controlsMade_ = true;
}

void TForm1::MakeControl(Control made) {
    const ControlDefinition& definition = kControls[IndexOf(made)];
    const WindowTexts& texts = form_.Texts();
    const std::wstring text =
        definition.text ? platform::Wide(texts.*definition.text) : std::wstring();
    // Where the layout puts it in the frame that the others were placed for.
    const auto at = form::LayoutFor(placedFor_.width, placedFor_.height, dpi_);
    const form::Rect& box = at[IndexOf(made)];
    const auto id = static_cast<INT_PTR>(ControlId(made));
    const DWORD tabStop = form::IsTabStop(made) ? WS_TABSTOP : 0;
    // One made when needed comes hidden, as the form hid it at its start;
    // showing it is the form's.
    const DWORD style =
        MadeWhenNeeded(made) ? definition.kind.style & ~DWORD{WS_VISIBLE} : definition.kind.style;
    HWND control = CreateWindowExW(definition.kind.exStyle, definition.kind.windowClass,
                                   text.c_str(), WS_CHILD | tabStop | style, box.left, box.top,
                                   box.width, MadeHeight(made, box, dpi_), window_,
                                   reinterpret_cast<HMENU>(id), ThisModule(), nullptr);
    if (!control) ThrowCannotCreateWindow();
    controls_[IndexOf(made)] = control;
    if (controlsMade_) {
        // Made after the others, it is stacked where its place in the order
        // of making is, behind the last one before it that was made.
        HWND after = HWND_TOP;
        for (const Control c : kMadeInTabOrder) {
            if (c == made) break;
            if (controls_[IndexOf(c)]) after = controls_[IndexOf(c)];
        }
        SetWindowPos(control, after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    SetLookedFont(made, FALSE);
    if (made == Control::TypeChoice || made == Control::SortChoice)
        FitChoiceHeight(made, box.height);
    if (made == Control::ItemFilter || made == Control::ModifierFilter) {
        // What an empty filter box is for (drawn by the system's common controls).
        const std::wstring hint = platform::Wide(texts.filterHint);
        SendMessageW(control, EM_SETCUEBANNER, TRUE, reinterpret_cast<LPARAM>(hint.c_str()));
    }
    // Keys in the filters, Enter in the lists, the mouse over the slots.
    if (made == Control::ItemFilter || made == Control::ModifierFilter || IsList(made)) {
        Watch(made);
    }
    if (IsList(made)) MeasureExtent(made);
}

void TForm1::Show() {
    ShowWindow(window_, SW_SHOWNORMAL);
    UpdateWindow(window_);
    // What the first sight of the window does not need comes after it.
    PostMessageW(window_, kShowIconMessage, 0, 0);
}

void TForm1::ShowIcon() {
    if (GetClassLongPtrW(window_, GCLP_HICON)) return;
    // The program's icon, where its resources carry one: the class's, as
    // every window of the program shows it.
    HICON icon = LoadIconW(ThisModule(), MAKEINTRESOURCEW(1));
    if (!icon) return;
    // The small one of the same resource, as a class registered with the
    // icon gets it from the system.
    auto* smallIcon = static_cast<HICON>(LoadImageW(ThisModule(), MAKEINTRESOURCEW(1), IMAGE_ICON,
                                                    GetSystemMetrics(SM_CXSMICON),
                                                    GetSystemMetrics(SM_CYSMICON), LR_SHARED));
    SetClassLongPtrW(window_, GCLP_HICON, reinterpret_cast<LONG_PTR>(icon));
    SetClassLongPtrW(window_, GCLP_HICONSM, reinterpret_cast<LONG_PTR>(smallIcon));
    SendMessageW(window_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    SendMessageW(window_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon));
}

HWND TForm1::Window(Control control) const {
    if (!controls_[IndexOf(control)]) {
        // Asked for, it is needed: made now. Only what the window holds
        // changes, never the form's state.
        const_cast<TForm1*>(this)->MakeControl(control);
    }
    return controls_[IndexOf(control)];
}

bool TForm1::IsMade(Control control) const { return controls_[IndexOf(control)] != nullptr; }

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
            const form::Rect smallest = form::SmallestWindowOn(WorkAreaOf(window_), dpi_);
            limits->ptMinTrackSize = {smallest.width, smallest.height};
            return 0;
        }
        case WM_CONTEXTMENU:
            if (reinterpret_cast<HWND>(wParam) == Window(Control::ListBox2)) {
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
        case kShowIconMessage:
            ShowIcon();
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

void TForm1::Command(HWND control, WORD notification) {
    for (const ControlDefinition& definition : kControls) {
        if (Window(definition.id) != control) continue;
        if ((definition.id == Control::ItemFilter || definition.id == Control::ModifierFilter) &&
            notification == EN_CHANGE) {
            form_.FilterChanged(definition.id, platform::Utf8(WindowText(control)));
            return;
        }
        // The handlers that take the control's state with them.
        if (definition.id == Control::TypeChoice && notification == CBN_SELCHANGE) {
            form_.TypeChosen(static_cast<int>(SendMessageW(control, CB_GETCURSEL, 0, 0)));
            return;
        }
        if (definition.id == Control::SortChoice && notification == CBN_SELCHANGE) {
            form_.SortChosen(static_cast<int>(SendMessageW(control, CB_GETCURSEL, 0, 0)));
            return;
        }
        if (definition.id == Control::OnlyAllowedBox && notification == BN_CLICKED) {
            form_.OnlyAllowedClicked(SendMessageW(control, BM_GETCHECK, 0, 0) == BST_CHECKED);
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

bool TForm1::PlacedForNow() const {
    RECT frame{};
    GetWindowRect(window_, &frame);
    return placedFor_ == Placement{frame.right - frame.left, frame.bottom - frame.top, dpi_};
}

void TForm1::PlaceControls() {
    // The layout is of the outer frame, as the window's first size is.
    RECT frame{};
    GetWindowRect(window_, &frame);
    const auto at = form::LayoutFor(frame.right - frame.left, frame.bottom - frame.top, dpi_);
    placedFor_ = {frame.right - frame.left, frame.bottom - frame.top, dpi_};
    HDWP moves = BeginDeferWindowPos(form::kControlCount);
    for (int i = 0; i < form::kControlCount && moves; ++i) {
        if (!controls_[static_cast<std::size_t>(i)]) continue;  // placed when made
        const form::Rect& r = at[static_cast<std::size_t>(i)];
        const UINT keepSize = form::SizedToItsText(static_cast<Control>(i)) ? SWP_NOSIZE : 0;
        moves = DeferWindowPos(moves, controls_[static_cast<std::size_t>(i)], nullptr, r.left,
                               r.top, r.width, MadeHeight(static_cast<Control>(i), r, dpi_),
                               SWP_NOZORDER | SWP_NOACTIVATE | keepSize);
    }
    if (moves) EndDeferWindowPos(moves);
    for (Control choice : {Control::TypeChoice, Control::SortChoice}) {
        if (IsMade(choice)) FitChoiceHeight(choice, at[IndexOf(choice)].height);
    }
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
