#pragma once

#include <QString>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "editor/unit1.h"

namespace editortest {

struct ShownBox {
    QString caption;
    QString text;
};

// The real window, shown offscreen, with its file dialog and message boxes
// answered and recorded by the test instead of a user.
class FormDriver {
  public:
    // The window speaks Chinese unless told otherwise, whatever the machine's
    // own language.
    explicit FormDriver(std::optional<std::string> gameFolder,
                        platform::WindowLanguage language = platform::WindowLanguage::Chinese,
                        session::RememberedFile* remembered = nullptr);

    editor::TForm1& Form() { return form_; }

    // Presses the load button; the dialog answers with the path, or with a
    // cancel when the path is nothing.
    void PressLoad(std::optional<std::string> answer);

    // A left mouse press and release on the list's entry `row`.
    void ClickRow(editor::TListBox* list, int row, Qt::KeyboardModifiers modifiers = {});

    void Click(QWidget* button);

    std::vector<ShownBox> errors;
    std::vector<ShownBox> messages;
    std::vector<QString> closeQuestions;  // "<text>|<save>|<don't save>|<cancel>"
    form::CloseAnswer closeAnswer = form::CloseAnswer::Cancel;
    int dialogsShown = 0;
    QString dialogFilter;
    QString dialogStart;  // the folder the last file dialog started in
    // The folder chooser's answers, in turn (a cancel when none is left),
    // and the caption of each chooser shown.
    std::deque<std::optional<std::string>> folderAnswers;
    std::vector<QString> folderCaptions;

  private:
    std::deque<std::optional<std::string>> answers_;
    editor::TForm1 form_;
};

std::vector<std::string> Entries(const editor::TListBox* list);

// Which buttons are enabled, as "123" for all three and "" for none.
std::string EnabledButtons(editor::TForm1& form);

}  // namespace editortest
