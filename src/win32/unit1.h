#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "form/editor_form.h"
#include "form/layout.h"
#include "form/list_rows.h"
#include "form/look.h"
#include "form/view.h"
#include "platform/windows_api.h"
#include "win32/dialogs.h"
#include "win32/system_language.h"
#include "win32/text_widths.h"

namespace win32test {
class WindowDriver;
}  // namespace win32test

namespace win32 {

// The editor's one window, made of the system's own controls. Its controls
// are named after their kind and a number; what they do is the form's, to
// which every event goes. Texts are UTF-8 here and UTF-16 at the system.
class TForm1 : public form::View {
  public:
    // `gameFolder` is the game's folder, none when the program found none
    // (the window then asks for it). The window speaks `language`, the
    // system's own by default, and remembers nothing between runs. It is
    // made hidden; Show() shows it.
    explicit TForm1(std::optional<std::string> gameFolder,
                    form::WindowLanguage language = SystemWindowLanguage());
    ~TForm1() override;
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    void Show();
    // One step of what the window leaves for when the program is idle, once
    // it is painted: the making of one of the controls that wait for a load,
    // so that the load only shows them. False when nothing is left.
    bool DoIdleStep();

    // The window; null once it was closed.
    HWND Handle() const { return window_; }
    // The control's own window.
    HWND Window(form::Control control) const;

    // The text that a list's row shows; empty past its last row.
    const std::string& RowText(form::Control list, int row) const;

    form::EditorForm& Form() { return form_; }
    const form::EditorForm& Form() const { return form_; }

    // A key that the window takes before its controls and the dialog keys:
    // Ctrl+Z (undo), Ctrl+Y and Ctrl+Shift+Z (redo), in any of its controls
    // but a filter box, whose text has an undo of its own. True when taken.
    bool TakeShortcut(const MSG& message);

    TOpenDialog OpenDialog1;
    // The folder picker that asks for the game's folder; tests answer it.
    FolderChooser FolderDialog;

    // The two message displays and the question before closing; tests put
    // their own in place, so that no modal window waits for a user.
    MessageBoxFunction ErrorBox;
    MessageBoxFunction MessageDialog;
    CloseQuestionFunction CloseQuestion;
    // The menu that pops up over a control, at the mouse or under its
    // selected row; the entry chosen, -1 for none. Tests put their own in
    // place.
    MenuFunction MenuChooser;

    // form::View: the controls
    void SetEnabled(form::Control control, bool enabled) override;
    void SetVisible(form::Control control, bool visible) override;
    void SetText(form::Control control, const std::string& text) override;
    void SetFocus(form::Control control) override;
    // form::View: the lists
    void SetEntries(form::Control list, const std::vector<std::string>& entries) override;
    void SetRows(form::Control list, const form::ListRows& rows) override;
    int ItemIndex(form::Control list) const override;
    void SetItemIndex(form::Control list, int row) override;
    void SetToolTips(form::Control list, const std::vector<std::string>& tips) override;
    void RepaintRows(form::Control list) override;
    // form::View: the type choice and the check box
    void SetChoices(form::Control choice, const std::vector<std::string>& choices,
                    int chosen) override;
    void SetChecked(form::Control check, bool checked) override;
    // form::Dialogs: the modal dialogs
    std::optional<std::string> ChooseFile(const form::FileChoice& choice) override;
    std::optional<std::string> ChooseFolder(const std::string& caption) override;
    void ShowMessage(const std::string& caption, const std::string& text) override;
    void ShowError(const std::string& caption, const std::string& text) override;
    form::CloseAnswer AskBeforeClose(const form::CloseQuestion& question) override;
    // form::View: the menu
    int ChooseFromMenu(form::Control at, const std::vector<form::MenuEntry>& entries) override;
    // form::View: painting, background work and closing
    void PaintNow() override;
    void RunInBackground(const std::function<void(const ToWindow&)>& work) override;
    void Close() override;

  private:
    // The tests' driver looks at what only the tests ask for.
    friend class win32test::WindowDriver;
    // The tooltip that shows what the hovered row of a list stands for: one
    // tool per list, the list's own window its id.
    HWND RowTips() const { return tips_; }

    // The window and its messages (unit1.cpp).
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // Destroys the window and the fonts, once.
    void Release() noexcept;
    // Makes the controls that the window shows from its start; the others
    // are made when first asked for (Window).
    void CreateControls();
    void MakeControl(form::Control control);
    bool IsMade(form::Control control) const;
    void Command(HWND control, WORD notification);
    void Dropped(WPARAM drop);
    // The slot list's menu, asked for at a point of the screen (-1, -1 by keys).
    void SlotListMenuAt(LPARAM point);
    void PlaceControls();
    // True when the controls stand where the layout puts them at the
    // window's frame and DPI now.
    bool PlacedForNow() const;
    // Shows an error that no handler caught; never throws itself.
    void ShowLastResort(const std::exception_ptr& failure) noexcept;

    // The keys and the mouse in the controls (unit1_keys.cpp).
    void Watch(form::Control control);
    void Unwatch(std::size_t control) noexcept;
    static LRESULT CALLBACK ControlProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT HandleControlMessage(HWND control, UINT message, WPARAM wParam, LPARAM lParam);
    // Which control a window is; none for the window itself or another.
    std::optional<form::Control> ControlOf(HWND window) const;
    // The control's own handling of a message, as its class has it.
    LRESULT ControlDefault(HWND control, UINT message, WPARAM wParam, LPARAM lParam) const;

    // The lists' rows (unit1_lists.cpp).
    // The sideways extent of a list that holds `rows`, measured in its font.
    void SetExtent(form::Control list, const form::ListRows& rows);
    // The same for the entries that the list holds.
    void MeasureExtent(form::Control list);
    // The rows on screen whose grey the rows' look changed, drawn anew.
    void RepaintGreyChanged(form::Control list);
    void DrawRow(const DRAWITEMSTRUCT& row);

    // The rows' tooltip (unit1_tips.cpp), made when the mouse first comes
    // over a list; false, with no tooltip, when it cannot be made.
    bool CreateRowTips();
    // A message of the mouse in a list: the tooltip takes the text of the
    // row under it and sees the mouse come and go.
    void MouseInList(form::Control list, UINT message, WPARAM wParam, LPARAM lParam);
    std::wstring TipOf(form::Control list, int row) const;
    // The list's rows changed or it scrolled: the tooltip takes the tip of
    // the row now under the mouse.
    void ForgetHoveredRow(form::Control list);
    // The tooltip takes the tip of a row of the hovered list (-1: none).
    void ShowTipOfRow(int row);

    // The DPI (unit1_scaling.cpp).
    // The window's first frame at its DPI, on the screen.
    form::Rect FirstPlace();
    // The work area of the monitor that the window is on.
    form::Rect WorkArea() const;
    // The look's fonts at the window's DPI, into fonts_.
    void MakeFonts();
    // Gives the control its font and what follows from it: a list's row
    // height, the loading label's size.
    void SetLookedFont(form::Control control, BOOL redraw);
    // The type choice's closed height, which follows its font, made the
    // layout's `height`; open, it is as wide as its widest entry.
    void FitChoiceHeight(form::Control choice, int height);
    void FitChoiceWidth(form::Control choice);
    // The look and layout at `dpi`, in the frame that the system suggests.
    void ChangeDpi(int dpi, const RECT& suggested);

    HWND window_ = nullptr;
    // The dots per inch that the look and layout are scaled to: the
    // monitor's that the window is on.
    int dpi_ = form::kStandardDpi;
    std::array<HWND, form::kControlCount> controls_{};
    std::array<HFONT, form::kFontCount> fonts_{};
    TextWidths widths_;
    // The window procedures of their classes, of the controls that are watched.
    std::array<WNDPROC, form::kControlCount> ownProcs_{};
    HWND tips_ = nullptr;
    // The frame size and DPI that the controls were last placed for.
    struct Placement {
        int width = 0;
        int height = 0;
        int dpi = 0;
        bool operator==(const Placement&) const = default;
    };
    Placement placedFor_;
    bool controlsMade_ = false;  // CreateControls made those of the start
    // Per control, the entries of the lists, which draw them on demand.
    // What each list shows: the form's rows, which outlive the window, or the
    // entries it was handed, kept here.
    std::array<const form::ListRows*, form::kControlCount> rows_{};
    // Whether each row was grey when last drawn (-1: not drawn since the
    // rows were set), so that a change of grey draws only the rows it changes.
    std::array<std::vector<std::int8_t>, form::kControlCount> drawnGrey_;
    std::array<std::vector<std::string>, form::kControlCount> entries_;
    std::array<std::optional<form::TextRows>, form::kControlCount> entryRows_;
    // Per list, the tips it was given for its rows, which win over its rows'
    // own; the row whose tip the tooltip holds.
    std::array<std::vector<std::wstring>, form::kControlCount> givenTips_;
    // The text that each list's tool was last given.
    std::array<std::wstring, form::kControlCount> shownTips_;
    // The work area that the window's first place was chosen in.
    form::Rect firstArea_{};
    form::Control hoveredList_ = form::Control::ListBox2;
    int hoveredRow_ = -1;
    // Where the mouse last moved over that list, in its client area.
    LPARAM hoveredPoint_ = -1;
    // Where the slot list's menu pops up, on the screen.
    POINT menuAt_{};
    // The control that had the keyboard focus when the window was left.
    HWND focus_ = nullptr;
    form::EditorForm form_;
};

// The id of a control in its window (GetDlgItem), so that other programs
// and tests find it.
int ControlId(form::Control control);

// Runs the event loop until the main window is closed; the exit code.
int RunMessageLoop(HWND mainWindow);

}  // namespace win32
