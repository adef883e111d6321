#include <optional>
#include <string_view>

#include "form/layout.h"
#include "form/look.h"
#include "platform/native_file.h"
#include "win32/unit1.h"
#include "win32/window_support.h"
#include "win32/windows_controls.h"

// The window's controls: their kinds and table, how they are made (the ones
// a load first shows when they are first needed) and in which tab order,
// where they are placed, and the events they send to the form.
namespace win32 {
namespace {

using form::Control;
using form::EditorForm;
using form::WindowTexts;
using namespace unit1;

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

constexpr bool IsReadOnlyEdit(const Kind& kind) {
    return std::wstring_view(kind.windowClass) == L"EDIT" && (kind.style & ES_READONLY) != 0;
}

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

// The controls that the form hides at its start until a save is loaded: made
// hidden.
constexpr bool HiddenUntilALoad(Control control) {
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

// Those, and the save's name, which is empty until a load, are made when they
// are first needed, or when the program is first idle after the window is
// shown (DoIdleStep): each costs the start its making and drawing, and the
// load would pay it.
constexpr bool MadeWhenNeeded(Control control) {
    return HiddenUntilALoad(control) || control == Control::SaveName;
}

}  // namespace

void TForm1::CreateControls() {
    // At the frame the window has: its first size, or less on a small screen.
    RECT frame{};
    GetWindowRect(window_, &frame);
    placedFor_ = {frame.right - frame.left, frame.bottom - frame.top, dpi_};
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
        HiddenUntilALoad(made) ? definition.kind.style & ~DWORD{WS_VISIBLE} : definition.kind.style;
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
    // Nothing can be typed into a read-only field, so it takes no input
    // method: focused, as the first one is at the start, it would load one.
    if (IsReadOnlyEdit(definition.kind)) {
        ImmAssociateContextEx(control, nullptr, 0);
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

bool TForm1::DoIdleStep() {
    for (const Control c : kMadeInTabOrder) {
        if (MadeWhenNeeded(c) && !IsMade(c)) {
            MakeControl(c);
            return true;
        }
    }
    return false;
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

void TForm1::Command(HWND control, WORD notification) {
    // Only a control that is made sends anything.
    const std::optional<Control> which = ControlOf(control);
    if (!which) return;
    const ControlDefinition& definition = kControls[IndexOf(*which)];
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
        // A button that its own click disabled took the keyboard focus with
        // it; the next control takes it.
        if (window_ && !GetFocus() && GetActiveWindow() == window_) {
            if (HWND next = GetNextDlgTabItem(window_, control, FALSE)) ::SetFocus(next);
        }
    }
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

}  // namespace win32
