#pragma once

#include <QWidget>
#include <functional>
#include <optional>
#include <string>

#include "editor/list_box.h"
#include "editor/message_dialog.h"
#include "editor/open_dialog.h"
#include "editor/window_language.h"
#include "form/editor_form.h"
#include "form/view.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace editor {

// The editor's one window, as Qt shows it. Its controls are named after
// their kind and a number; what they do is the form's, to which every event
// goes.
class TForm1 : public QWidget, public form::View {
    Q_OBJECT

  public:
    // `gameFolder` is the game's folder, none when the program found none;
    // `remembered` keeps the window's folders between runs (see
    // form::EditorForm). The window speaks `language`; the system's own by
    // default.
    explicit TForm1(std::optional<std::string> gameFolder,
                    form::WindowLanguage language = SystemWindowLanguage(),
                    session::RememberedFile* remembered = nullptr, QWidget* parent = nullptr);

    form::EditorForm& Form() { return form_; }
    const form::EditorForm& Form() const { return form_; }

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    TListBox* ListBox1;  // items
    TListBox* ListBox2;  // slots
    QPushButton* Button1;
    QPushButton* Button2;
    TListBox* ListBox3;  // modifiers
    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QLineEdit* Edit3;
    QPushButton* Button3;
    QLineEdit* ItemFilter;      // the item list's filter
    QLineEdit* ModifierFilter;  // the modifier list's filter
    QLabel* SaveName;           // the loaded save's name
    QComboBox* TypeChoice;      // the item list's type choice
    QCheckBox* OnlyAllowedBox;  // only the modifiers that the highlighted item gets
    QLabel* FactsLine;          // the facts of the highlighted item and modifier
    QComboBox* SortChoice;      // the item list's order
    TOpenDialog OpenDialog1;
    // The folder chooser that asks for the game's folder; tests answer it.
    FolderChooser FolderDialog;

    // The two message displays; tests put their own in place.
    MessageBoxFunction ErrorBox;
    MessageBoxFunction MessageDialog;
    // The question before closing with edits not saved; tests answer it.
    std::function<form::CloseAnswer(QWidget* parent, const QString& caption, const QString& text,
                                    const QString& save, const QString& dontSave,
                                    const QString& cancel)>
        CloseQuestion;
    // The menu that pops up over a control; the entry chosen, -1 for none.
    // Tests answer it.
    std::function<int(QWidget* at, const std::vector<form::MenuEntry>& entries)> MenuChooser;

    // form::View
    void SetEnabled(form::Control control, bool enabled) override;
    void SetVisible(form::Control control, bool visible) override;
    void SetText(form::Control control, const std::string& text) override;
    void SetFocus(form::Control control) override;
    void SetToolTips(form::Control list, const std::vector<std::string>& tips) override;
    void RepaintRows(form::Control list) override;
    void SetChoices(form::Control choice, const std::vector<std::string>& choices,
                    int chosen) override;
    void SetChecked(form::Control check, bool checked) override;
    void SetEntries(form::Control list, const std::vector<std::string>& entries) override;
    void SetRows(form::Control list, const form::ListRows& rows) override;
    int ItemIndex(form::Control list) const override;
    void SetItemIndex(form::Control list, int row) override;
    int ChooseFromMenu(form::Control at, const std::vector<form::MenuEntry>& entries) override;
    void PaintNow() override;
    void RunInBackground(const std::function<void(const ToWindow&)>& work) override;
    void Close() override { close(); }
    // form::Dialogs
    std::optional<std::string> ChooseFile(const form::FileChoice& choice) override;
    std::optional<std::string> ChooseFolder(const std::string& caption) override;
    void ShowMessage(const std::string& caption, const std::string& text) override;
    void ShowError(const std::string& caption, const std::string& text) override;
    form::CloseAnswer AskBeforeClose(const form::CloseQuestion& question) override;

  protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private slots:
    void Button1Click() { form_.Button1Click(); }
    void ListBox1Click() { form_.ListBox1Click(); }
    void ListBox2Click() { form_.ListBox2Click(); }
    void ListBox3Click() { form_.ListBox3Click(); }
    void TypeChosen(int choice) { form_.TypeChosen(choice); }
    void OnlyAllowedClicked(bool checked) { form_.OnlyAllowedClicked(checked); }
    void Button2Click() { form_.Button2Click(); }
    void Button3Click() { form_.Button3Click(); }
    void ItemFilterEdited(const QString& text) {
        form_.FilterChanged(form::Control::ItemFilter, text.toStdString());
    }
    void ModifierFilterEdited(const QString& text) {
        form_.FilterChanged(form::Control::ModifierFilter, text.toStdString());
    }

  private:
    void CreateControls();
    // Makes the control with its text; the caller places it.
    QWidget* CreateControl(form::Control control);
    QWidget* Widget(form::Control control) const;
    TListBox* List(form::Control list) const;
    // Which control a widget is; none for the window itself or another.
    std::optional<form::Control> ControlOf(const QObject* widget) const;
    // Runs what the key means in `focus` (none: the window itself); false
    // when it means nothing there.
    bool TakeKey(std::optional<form::Control> focus, const QKeyEvent& event);
    form::EditorForm form_;
};

}  // namespace editor
