#pragma once

#include <QWidget>
#include <string>

#include "editor/editor_state.h"
#include "editor/list_box.h"
#include "editor/message_dialog.h"
#include "editor/open_dialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace editor {

// The editor's one window. Its controls are named after their kind and a
// number; the commands are the click handlers of the three buttons and of
// the slot list, each run through one guard that shows any error.
class TForm1 : public QWidget {
    Q_OBJECT

  public:
    // `gameFolder` is the folder of the editor's executable, which sits in
    // the game's installation folder.
    explicit TForm1(std::string gameFolder, QWidget* parent = nullptr);

    // Read-only view for tests and tools.
    const EditorState& State() const { return state_; }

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
    TOpenDialog OpenDialog1;

    // The two message displays; tests put their own in place.
    MessageBoxFunction ErrorBox;
    MessageBoxFunction MessageDialog;

  public slots:
    void FormCreate();
    void Button1Click();   // load
    void ListBox2Click();  // show the chosen slot
    void Button2Click();   // modify the chosen slot
    void Button3Click();   // save

  private:
    void CreateControls();
    void EnterWaitingState();
    void LoadSave();
    void LoadChosenFile();
    void ShowSlot();
    void ModifySlot();
    void SaveSlots();
    void WriteSave();
    void Guarded(void (TForm1::*body)());
    void ShowError(const std::string& message);

    std::string gameFolder_;
    EditorState state_;
};

}  // namespace editor
