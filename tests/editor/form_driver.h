#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editor/unit1.h"
#include "support/dialogs.h"
#include "support/fixture_game.h"
#include "support/temp_dir.h"

namespace editortest {

using ShownBox = testsupport::ShownBox;

// The real window, shown offscreen, with its file dialog and message boxes
// answered and recorded by the test instead of a user.
class FormDriver {
  public:
    // The window speaks Chinese unless told otherwise, whatever the machine's
    // own language.
    explicit FormDriver(std::optional<std::string> gameFolder,
                        form::WindowLanguage language = form::WindowLanguage::Chinese,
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
    testsupport::DialogAnswers folderAnswers;
    std::vector<QString> folderCaptions;

  private:
    testsupport::DialogAnswers answers_;
    editor::TForm1 form_;
};

// Tests of the window with a fixture game's save loaded.
class LoadedWindow : public ::testing::Test {
  protected:
    // Writes the fixture game and loads its save in a new window.
    void Load(const testsupport::FixtureContents& contents = {});
    editor::TForm1& Form() { return driver_->Form(); }

    testsupport::TempDir dir_;
    testsupport::FixturePaths game_;
    std::unique_ptr<FormDriver> driver_;
};

std::vector<std::string> Entries(const editor::TListBox* list);

// Which buttons are enabled, as "123" for all three and "" for none.
std::string EnabledButtons(editor::TForm1& form);

}  // namespace editortest
