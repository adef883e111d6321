/*
 * Stands in for the user of the real window: it replaces the window's dialog hooks with functions
 * that record what would be shown and return an answer prepared by the test. Presses and row
 * clicks go through QTest as mouse events, so a disabled button or a hidden list reacts as it
 * would to a user.
 */
#include "form_driver.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace editortest {

// The hooks capture this, so a driver must stay where it was built; tests keep it as a local or
// behind a unique_ptr.
FormDriver::FormDriver(std::optional<std::string> gameFolder, form::WindowLanguage language,
                       session::RememberedFile* remembered)
    : form_(std::move(gameFolder), language, remembered) {
    form_.CloseQuestion = [this](QWidget*, const QString&, const QString& text, const QString& save,
                                 const QString& dontSave, const QString& cancel) {
        closeQuestions.push_back(text + "|" + save + "|" + dontSave + "|" + cancel);
        return closeAnswer;
    };
    form_.ErrorBox = [this](QWidget*, const QString& caption, const QString& text) {
        errors.push_back({caption.toStdString(), text.toStdString()});
    };
    form_.MessageDialog = [this](QWidget*, const QString& caption, const QString& text) {
        messages.push_back({caption.toStdString(), text.toStdString()});
    };
    form_.FolderDialog = [this](QWidget*, const QString& caption) {
        folderCaptions.push_back(caption);
        return folderAnswers.Next();
    };
    form_.OpenDialog1.Choose = [this](QWidget*, const QString& filter, const QString& start) {
        ++dialogsShown;
        dialogFilter = filter;
        dialogStart = start;
        return answers_.Next();
    };
    form_.show();
}

// The answer is queued first because the dialog opens and asks for it inside Click.
void FormDriver::PressLoad(std::optional<std::string> answer) {
    answers_.Queue(std::move(answer));
    Click(form_.Button1);
}

// The row must exist. It is scrolled into view first, since the click lands at viewport
// coordinates and an off-screen row lies outside them. The viewport, not the list, receives the
// mouse.
void FormDriver::ClickRow(editor::TListBox* list, int row, Qt::KeyboardModifiers modifiers) {
    QListWidgetItem* item = list->item(row);
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers,
                      list->visualItemRect(item).center());
}

void FormDriver::Click(QWidget* button) { QTest::mouseClick(button, Qt::LeftButton); }

void LoadedWindow::Load(const testsupport::FixtureContents& contents) {
    game_ = testsupport::WriteFixtureGame(dir_, contents);
    driver_ = std::make_unique<FormDriver>(game_.gameFolder);
    driver_->PressLoad(game_.savePath);
    // The streamed errors[0] is evaluated only when the assertion fails, so an empty vector is not
    // indexed.
    ASSERT_TRUE(driver_->errors.empty()) << driver_->errors[0];
}

std::vector<std::string> Entries(const editor::TListBox* list) {
    std::vector<std::string> entries;
    entries.reserve(static_cast<std::size_t>(list->count()));
    for (int i = 0; i < list->count(); ++i) entries.push_back(list->item(i)->text().toStdString());
    return entries;
}

std::string EnabledButtons(editor::TForm1& form) {
    std::string enabled;
    if (form.Button1->isEnabled()) enabled += '1';
    if (form.Button2->isEnabled()) enabled += '2';
    if (form.Button3->isEnabled()) enabled += '3';
    return enabled;
}

}  // namespace editortest
