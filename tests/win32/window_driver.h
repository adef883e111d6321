#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "support/dialogs.h"
#include "support/temp_dir.h"
#include "win32/unit1.h"

namespace win32test {

using ShownBox = testsupport::ShownBox;

// The real window, never shown, with its file dialog, message boxes and the
// question before closing answered and recorded by the test instead of a user.
class WindowDriver {
  public:
    explicit WindowDriver(std::optional<std::string> gameFolder,
                          form::WindowLanguage language = form::WindowLanguage::Chinese);

    win32::TForm1& Form() { return form_; }
    HWND Window(form::Control control) const { return form_.Window(control); }

    // Presses the load button; the dialog answers with the path, or with a
    // cancel when the path is nothing.
    void PressLoad(std::optional<std::string> answer);
    // A click as the button sends it to the window.
    void Click(form::Control button);
    // The user's choice of a row: the list selects it and tells the window.
    void ChooseRow(form::Control list, int row);
    // The user's choice of an entry in a combo box: it selects it and tells
    // the window.
    void ChooseEntry(form::Control choice, int entry);
    // A click of the mouse on a list's row, as the system hands it to the list.
    void ClickRow(form::Control list, int row);
    // A key pressed in a control, as the system hands it on.
    void PressKey(form::Control control, WPARAM key);
    // A key pressed with Ctrl (and Shift) held in a control, as the system
    // queues it for the program's message loop, which then runs until the
    // queue is empty.
    void PressWithCtrl(form::Control control, WPARAM key, bool shift = false);

    std::string Text(form::Control control) const;
    // What the rows of a list show, as many as it counts.
    std::vector<std::string> Entries(form::Control list) const;
    // A combo box's entries.
    std::vector<std::string> Choices(form::Control choice) const;
    // The mouse moves onto a row of a list, which the list then scrolls
    // over: the text that the tooltip takes for it.
    std::string HoverRow(form::Control list, int row);
    // The text that the tooltip holds for a list now.
    std::string TipText(form::Control list) const;
    // Which buttons are enabled, as "123" for all three and "" for none.
    std::string EnabledButtons() const;

    std::vector<ShownBox> errors;
    std::vector<ShownBox> messages;
    std::vector<std::wstring> dialogFilters;
    // The folder picker's answers, in turn (a cancel when none is left), and
    // the caption of each picker shown.
    testsupport::DialogAnswers folderAnswers;
    std::vector<std::string> folderCaptions;
    // What the question before closing asked, and its answer.
    std::vector<std::vector<std::string>> questions;
    form::CloseAnswer closeAnswer = form::CloseAnswer::Cancel;

  private:
    // Selects a row or an entry with the `select` message, which tells no
    // one, then tells the window as the control does when the user chooses.
    void Choose(form::Control control, UINT select, int index, WORD notification);

    testsupport::DialogAnswers answers_;
    win32::TForm1 form_;
};

// The window on a fresh copy of the demo game in `folder` of a temporary
// folder, with the demo save loaded through its dialog.
struct LoadedDemo {
    explicit LoadedDemo(const std::string& folder = "game");

    testsupport::TempDir dir;
    std::string game;
    WindowDriver window;
};

// The colours of a list's client area as its own painting puts them there,
// row by row; a list paints its rows through the window's WM_DRAWITEM.
class ListPicture {
  public:
    explicit ListPicture(HWND list);

    // The colours of a row, as COLORREFs.
    std::set<COLORREF> RowColours(int row) const;

  private:
    HWND list_;
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> pixels_;
};

std::string TextOf(HWND window);

bool HasStyle(HWND window, LONG_PTR style);
bool Shown(HWND window);

// Hands every waiting message to its window.
void PumpMessages();

}  // namespace win32test
