/*
 * Builds the editor's window out of Qt widgets and carries traffic between them and the form that
 * decides what happens. Clicks, keys, drops and close requests go in to form_; the form calls
 * back, naming a control by its form::Control value, which Widget() turns into the widget. The
 * form's texts arrive as UTF-8 and become QString here. Dialogs and the popup menu run through
 * function members, which can be replaced. CreateControls has to come before calls through
 * Widget(), because it sets the pointers read there.
 */
#include "editor/unit1.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QCursor>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFont>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPalette>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QUrl>
#include <algorithm>
#include <utility>

#include "editor/application_title.h"
#include "editor/error_display.h"
#include "editor/line_label.h"
#include "form/layout.h"
#include "form/look.h"
#include "form/worker.h"

namespace editor {
namespace {

QString Text(std::string_view utf8) {
    // The length goes along because a string_view need not end in a null character.
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QFont QtFont(form::Font font) {
    const form::FontFace face = form::FaceOf(font);
    QFont qtFont(Text(face.family));
    // Pixels and not points, so that the text keeps its proportion to a layout that is given in
    // pixels too.
    qtFont.setPixelSize(face.pixelHeight);
    return qtFont;
}

QLabel* MakeLabel(QWidget* parent, const char* name, std::string_view text) {
    auto* label = new QLabel(Text(text), parent);
    label->setObjectName(QString::fromUtf8(name));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

TListBox* MakeListBox(QWidget* parent, const char* name) {
    auto* list = new TListBox(parent);
    list->setObjectName(QString::fromUtf8(name));
    return list;
}

QPushButton* MakeButton(QWidget* parent, const char* name, std::string_view text) {
    auto* button = new QPushButton(Text(text), parent);
    button->setObjectName(QString::fromUtf8(name));
    return button;
}

QLineEdit* MakeEdit(QWidget* parent, const char* name) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromUtf8(name));
    // The user can select and copy the text but not type over it; SetText still changes it from
    // code.
    edit->setReadOnly(true);
    return edit;
}

QLineEdit* MakeFilter(QWidget* parent, const char* name, std::string_view hint) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromUtf8(name));
    edit->setClearButtonEnabled(true);
    edit->setPlaceholderText(Text(hint));
    return edit;
}

// The form's name of a key, and of the modifiers held.
form::Key KeyOf(int key) {
    // Both Enter keys, main block and keypad, become one. A key without a name here is Other, and
    // its typed character reaches the form through the text that TakeKey passes beside it.
    switch (key) {
        case Qt::Key_Escape:
            return form::Key::Escape;
        case Qt::Key_Down:
            return form::Key::Down;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return form::Key::Enter;
        case Qt::Key_Z:
            return form::Key::Z;
        case Qt::Key_Y:
            return form::Key::Y;
        default:
            return form::Key::Other;
    }
}

form::KeyModifiers ModifiersOf(Qt::KeyboardModifiers held) {
    return {.control = held.testFlag(Qt::ControlModifier),
            .shift = held.testFlag(Qt::ShiftModifier),
            .alt = held.testFlag(Qt::AltModifier),
            .meta = held.testFlag(Qt::MetaModifier)};
}

QRect RectOf(const form::Rect& r) { return {r.left, r.top, r.width, r.height}; }

form::CloseAnswer AskWithThreeButtons(QWidget* parent, const QString& caption, const QString& text,
                                      const QString& save, const QString& dontSave,
                                      const QString& cancel) {
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::NoButton, parent);
    // Plain text, so that a "<" in a file name or a message is shown and not read as markup.
    box.setTextFormat(Qt::PlainText);
    QPushButton* saveButton = box.addButton(save, QMessageBox::AcceptRole);
    QPushButton* dontSaveButton = box.addButton(dontSave, QMessageBox::DestructiveRole);
    QPushButton* cancelButton = box.addButton(cancel, QMessageBox::RejectRole);
    box.setDefaultButton(saveButton);
    // Esc and the box's own close button count as a press of Cancel.
    box.setEscapeButton(cancelButton);
    box.exec();
    if (box.clickedButton() == saveButton) return form::CloseAnswer::Save;
    if (box.clickedButton() == dontSaveButton) return form::CloseAnswer::DontSave;
    // Whatever is not clearly Save or DontSave ends as Cancel, the answer that commits to neither.
    return form::CloseAnswer::Cancel;
}

// The menu at the pointer, or under the selected row when asked for by keys.
int PopUpMenu(QWidget* at, const std::vector<form::MenuEntry>& entries) {
    // The menu and its actions live for this call only; the caller gets a position in `entries`,
    // never an action.
    QMenu menu(at);
    std::vector<QAction*> actions;
    for (const form::MenuEntry& entry : entries) {
        QAction* action = menu.addAction(Text(entry.text));
        if (!entry.keys.empty()) action->setShortcut(QKeySequence(Text(entry.keys)));
        action->setEnabled(entry.enabled);
        // One action per entry, disabled ones included, so that a position in `actions` is the
        // same position in `entries`.
        actions.push_back(action);
    }
    QPoint where = QCursor::pos();
    // With the pointer outside the widget the menu opens at the widget's top left corner, unless
    // the selected row below gives a better place.
    if (!at->rect().contains(at->mapFromGlobal(where))) where = at->mapToGlobal(QPoint(0, 0));
    if (auto* list = qobject_cast<TListBox*>(at);
        list && list->ItemIndex() >= 0 && !at->underMouse()) {
        // The row's rectangle is in the coordinates of the viewport, not of the list with its
        // frame, so the viewport has to map it to the screen.
        const QRect row = list->visualItemRect(list->item(list->ItemIndex()));
        where = list->viewport()->mapToGlobal(row.bottomLeft());
    }
    QAction* chosen = menu.exec(where);
    const auto found = std::find(actions.begin(), actions.end(), chosen);
    // A choice of the third entry returns 2; a menu closed without a choice gives a null action
    // and returns -1.
    return chosen && found != actions.end() ? static_cast<int>(found - actions.begin()) : -1;
}

}  // namespace

TForm1::TForm1(std::optional<std::string> gameFolder, form::WindowLanguage language,
               session::RememberedFile* remembered, QWidget* parent)
    : QWidget(parent),
      FolderDialog(ChooseFolderToOpen),
      ErrorBox(ShowErrorBox),
      MessageDialog(ShowMessageDialog),
      CloseQuestion(AskWithThreeButtons),
      MenuChooser(PopUpMenu),
      form_(*this, std::move(gameFolder), ApplicationTitle().toStdString(), language, remembered) {
    // The controls take their texts from form_, which therefore exists first; FormCreate comes
    // last so that the form finds the controls in place.
    CreateControls();
    form_.FormCreate();
}

void TForm1::CreateControls() {
    const form::WindowTexts& texts = form_.Texts();
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(Text(texts.caption));
    // Qt scales the window itself: its pixels are those of 96 dpi, and so
    // is its screen's area. No larger than the screen holds.
    form::Rect first = form::kFirstWindow;
    form::Rect smallest = form::SmallestWindow();
    if (const QScreen* screen = this->screen()) {
        const QRect a = screen->availableGeometry();
        const form::Rect available = {a.left(), a.top(), a.width(), a.height()};
        first = form::FirstWindowOn(available);
        smallest = form::SmallestWindowOn(available);
    }
    // The window is not shown yet, so Qt holds the resize event back until it is. That matters
    // because resizeEvent goes through Widget(), whose pointers are set further down.
    setGeometry(first.left, first.top, first.width, first.height);
    setFont(QtFont(form::Font::Form));
    QPalette palette = this->palette();
    // The window's background takes the colour of buttons in the current palette.
    palette.setColor(QPalette::Window, palette.color(QPalette::Button));
    setPalette(palette);
    setAutoFillBackground(true);

    // Placed by the layout of the window's first size.
    const auto at = form::LayoutFor(form::kFirstWindow.width, form::kFirstWindow.height);
    for (const form::Control c : form::kCreationOrder) {
        QWidget* control = CreateControl(c);
        // These places are for kFirstWindow even where the screen made the window smaller;
        // resizeEvent lays the controls out again for the real size.
        control->setGeometry(RectOf(at[static_cast<std::size_t>(c)]));
        control->setFont(QtFont(form::FontOf(c)));
        // After setFont, because the size that fits the text depends on the font.
        if (form::SizedToItsText(c)) control->adjustSize();
    }
    setMinimumSize(smallest.width, smallest.height);
    setAcceptDrops(true);

    // Each call links one neighbour to the next, so the loop starts at 1: first 0 to 1, then 1 to
    // 2, and so on to the end. The widgets must exist by now.
    for (std::size_t i = 1; i < form::kTabOrder.size(); ++i) {
        setTabOrder(Widget(form::kTabOrder[i - 1]), Widget(form::kTabOrder[i]));
    }

    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
    connect(ListBox1, &TListBox::Click, this, &TForm1::ListBox1Click);
    connect(ListBox2, &TListBox::Click, this, &TForm1::ListBox2Click);
    connect(ListBox3, &TListBox::Click, this, &TForm1::ListBox3Click);
    // The player's own picks and clicks only; the form's fire nothing.
    connect(TypeChoice, &QComboBox::activated, this, &TForm1::TypeChosen);
    connect(SortChoice, &QComboBox::activated, this,
            [this](int choice) { form_.SortChosen(choice); });
    // With this policy Qt emits customContextMenuRequested for a right click or the menu key and
    // opens no menu itself.
    ListBox2->setContextMenuPolicy(Qt::CustomContextMenu);
    // Where no row lies under the point, indexAt gives an invalid index and the form receives row
    // -1.
    connect(ListBox2, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { form_.SlotListMenu(ListBox2->indexAt(at).row()); });
    connect(OnlyAllowedBox, &QCheckBox::clicked, this, &TForm1::OnlyAllowedClicked);
    // Typing, the clear button and the form's own clearing all change the text.
    connect(ItemFilter, &QLineEdit::textChanged, this, &TForm1::ItemFilterEdited);
    connect(ModifierFilter, &QLineEdit::textChanged, this, &TForm1::ModifierFilterEdited);
    // The keys mean what the form says wherever the window has the keyboard.
    for (std::size_t c = 0; c < form::kControlCount; ++c) {
        Widget(static_cast<form::Control>(c))->installEventFilter(this);
    }
}

// Makes the widget for one control and stores it in the member that Widget() reads; a new control
// needs a case here and a place in that table. The window is the parent, so it deletes the widgets
// with itself. Siblings made later lie above earlier ones, which gives the order of creation a
// visible effect where controls overlap.
QWidget* TForm1::CreateControl(form::Control control) {
    const auto& texts = form_.Texts();
    using form::Control;
    switch (control) {
        case Control::Label1:
            return Label1 = MakeLabel(this, "Label1", texts.slotLabel);
        case Control::Label2:
            return Label2 = MakeLabel(this, "Label2", texts.itemLabel);
        case Control::Label3:
            return Label3 = MakeLabel(this, "Label3", texts.modifierLabel);
        case Control::Label4:
            return Label4 = MakeLabel(this, "Label4", texts.loading);
        case Control::ListBox1:
            return ListBox1 = MakeListBox(this, "ListBox1");
        case Control::ListBox2:
            ListBox2 = MakeListBox(this, "ListBox2");
            // Hidden explicitly, so that showing the window does not show this list along with the
            // rest; it appears once SetVisible asks for it.
            ListBox2->hide();
            return ListBox2;
        case Control::Button1:
            return Button1 = MakeButton(this, "Button1", texts.loadButton);
        case Control::Button2:
            return Button2 = MakeButton(this, "Button2", texts.modifyButton);
        case Control::ListBox3:
            return ListBox3 = MakeListBox(this, "ListBox3");
        case Control::Edit1:
            return Edit1 = MakeEdit(this, "Edit1");
        case Control::Edit2:
            return Edit2 = MakeEdit(this, "Edit2");
        case Control::Edit3:
            return Edit3 = MakeEdit(this, "Edit3");
        case Control::Button3:
            return Button3 = MakeButton(this, "Button3", texts.saveButton);
        case Control::ItemFilter:
            return ItemFilter = MakeFilter(this, "ItemFilter", texts.filterHint);
        case Control::ModifierFilter:
            return ModifierFilter = MakeFilter(this, "ModifierFilter", texts.filterHint);
        case Control::SaveName:
            SaveName = MakeLabel(this, "SaveName", "");
            // A name wider than the label continues on the next line.
            SaveName->setWordWrap(true);
            return SaveName;
        case Control::TypeChoice:
            TypeChoice = new QComboBox(this);
            TypeChoice->setObjectName(QStringLiteral("TypeChoice"));
            // The entries may be wider than the box; the list that drops
            // down shows them whole.
            TypeChoice->setSizeAdjustPolicy(QComboBox::AdjustToContentsOnFirstShow);
            return TypeChoice;
        case Control::OnlyAllowedBox:
            OnlyAllowedBox = new QCheckBox(Text(texts.onlyAllowedModifiers), this);
            OnlyAllowedBox->setObjectName(QStringLiteral("OnlyAllowedBox"));
            return OnlyAllowedBox;
        case Control::FactsLine:
            FactsLine = new TLineLabel(this);
            FactsLine->setObjectName(QStringLiteral("FactsLine"));
            FactsLine->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            return FactsLine;
        case Control::SortChoice:
            SortChoice = new QComboBox(this);
            SortChoice->setObjectName(QStringLiteral("SortChoice"));
            SortChoice->setSizeAdjustPolicy(QComboBox::AdjustToContentsOnFirstShow);
            return SortChoice;
    }
    return nullptr;
}

// Turns a form::Control into its widget by position. The table is filled from the members on each
// call, so it gives null for a control whose member is still null.
QWidget* TForm1::Widget(form::Control control) const {
    // In the order of form::Control.
    QWidget* const widgets[] = {Label1,   Label2,     Label3,         Label4,     ListBox1,
                                ListBox2, Button1,    Button2,        ListBox3,   Edit1,
                                Edit2,    Edit3,      Button3,        ItemFilter, ModifierFilter,
                                SaveName, TypeChoice, OnlyAllowedBox, FactsLine,  SortChoice};
    // Checks the number of entries, not their order: two swapped names would still compile and
    // send calls to the wrong widget.
    static_assert(std::size(widgets) == form::kControlCount);
    return widgets[static_cast<std::size_t>(control)];
}

// The cast is unchecked, so `list` has to name one of the three list boxes.
TListBox* TForm1::List(form::Control list) const { return static_cast<TListBox*>(Widget(list)); }

void TForm1::SetEnabled(form::Control control, bool enabled) {
    Widget(control)->setEnabled(enabled);
}

void TForm1::SetVisible(form::Control control, bool visible) {
    Widget(control)->setVisible(visible);
}

void TForm1::SetText(form::Control control, const std::string& text) {
    const QString shown = QString::fromStdString(text);
    // Labels are told apart at run time; a control that is no QLabel is taken for a line edit, so
    // buttons and lists must not be passed. In a filter box a changed text emits textChanged, and
    // the filter's handler runs as if the user had typed it.
    if (auto* label = qobject_cast<QLabel*>(Widget(control))) {
        label->setText(shown);
    } else {
        static_cast<QLineEdit*>(Widget(control))->setText(shown);
    }
}

void TForm1::RepaintRows(form::Control list) { List(list)->RepaintRows(); }

void TForm1::SetChoices(form::Control choice, const std::vector<std::string>& choices, int chosen) {
    auto* box = static_cast<QComboBox*>(Widget(choice));
    // Keeps the box silent until the method returns, while clearing and refilling it move its
    // current index.
    const QSignalBlocker quiet(box);
    box->clear();
    for (const std::string& entry : choices) box->addItem(QString::fromStdString(entry));
    // Set last, because the first entry added to an empty box becomes the current one by itself. A
    // `chosen` of -1 leaves the box without a choice.
    box->setCurrentIndex(chosen);
}

void TForm1::SetChecked(form::Control check, bool checked) {
    auto* box = static_cast<QCheckBox*>(Widget(check));
    // Without this the box would report a toggle that the user did not make.
    const QSignalBlocker quiet(box);
    box->setChecked(checked);
}

void TForm1::SetFocus(form::Control control) { Widget(control)->setFocus(); }

void TForm1::SetToolTips(form::Control list, const std::vector<std::string>& tips) {
    List(list)->SetToolTips(tips);
}

form::CloseAnswer TForm1::AskBeforeClose(const form::CloseQuestion& question) {
    return CloseQuestion(
        this, QString::fromStdString(question.caption), QString::fromStdString(question.text),
        QString::fromStdString(question.save), QString::fromStdString(question.dontSave),
        QString::fromStdString(question.cancel));
}

void TForm1::closeEvent(QCloseEvent* event) {
    // The form decides. An ignored close event leaves the window open.
    if (form_.CloseQuery()) {
        event->accept();
    } else {
        event->ignore();
    }
}

// Places the controls afresh for the current size; nothing is carried over from the layout before.
void TForm1::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const auto at = form::LayoutFor(width(), height());
    for (int i = 0; i < form::kControlCount; ++i) {
        const auto control = static_cast<form::Control>(i);
        if (form::SizedToItsText(control)) {
            // Moved only, so that the size adjustSize found for the text stays.
            Widget(control)->move(at[static_cast<std::size_t>(i)].left,
                                  at[static_cast<std::size_t>(i)].top);
            continue;
        }
        Widget(control)->setGeometry(RectOf(at[static_cast<std::size_t>(i)]));
    }
}

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
    // Refused here, the drag shows no drop cursor over the window.
    const QList<QUrl> urls = event->mimeData()->urls();
    // Two files at once, a web link or plain text do not pass; for a single local file the form
    // has the last word.
    if (urls.size() == 1 && urls.first().isLocalFile() &&
        form_.DropWouldLoad(urls.first().toLocalFile().toStdString())) {
        event->acceptProposedAction();
    }
}

void TForm1::dropEvent(QDropEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    // The same test of one local file as on entering, since first() needs a list that is not
    // empty.
    if (urls.size() != 1 || !urls.first().isLocalFile()) return;
    event->acceptProposedAction();
    form_.FileDropped(urls.first().toLocalFile().toStdString());
}

// Finds the control by comparing pointers. A null pointer, the window itself or a widget inside a
// control, such as a list's viewport, matches none and gives nullopt.
std::optional<form::Control> TForm1::ControlOf(const QObject* widget) const {
    for (std::size_t c = 0; c < form::kControlCount; ++c) {
        const auto control = static_cast<form::Control>(c);
        if (widget == Widget(control)) return control;
    }
    return std::nullopt;
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        if (const std::optional<form::Control> control = ControlOf(watched);
            control && TakeKey(control, *static_cast<QKeyEvent*>(event))) {
            // True ends the event here, so the control never sees a key that the form has used.
            // Other keys go on to the control as usual.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TForm1::keyPressEvent(QKeyEvent* event) {
    // What a control left to the window still means what it means there: a
    // filter box's Ctrl+Y is no redo of the window's.
    if (!TakeKey(ControlOf(QApplication::focusWidget()), *event)) QWidget::keyPressEvent(event);
}

// Runs the form's command for a key and tells whether there was one. A typed "a" arrives as
// Key::Other with the text "a", Ctrl+Z as Key::Z with `control` set. The event filter asks first;
// keyPressEvent asks again for a key that the focused control then left unhandled.
bool TForm1::TakeKey(std::optional<form::Control> focus, const QKeyEvent& event) {
    const std::string text = event.text().toStdString();
    const form::Command command =
        form::CommandForKey(focus, {KeyOf(event.key()), ModifiersOf(event.modifiers()), text});
    if (command == form::Command::None) return false;
    form_.Run(command, focus, text);
    return true;
}

void TForm1::SetEntries(form::Control list, const std::vector<std::string>& entries) {
    List(list)->SetEntries(entries);
}

void TForm1::SetRows(form::Control list, const form::ListRows& rows) { List(list)->SetRows(rows); }

int TForm1::ItemIndex(form::Control list) const { return List(list)->ItemIndex(); }

void TForm1::SetItemIndex(form::Control list, int row) {
    TListBox* box = List(list);
    box->SetItemIndex(row);
    // Selecting from code is followed by a scroll, so that the chosen row is on screen; for -1
    // there is no row to scroll to.
    box->ScrollTo(row);
}

std::optional<std::string> TForm1::ChooseFile(const form::FileChoice& choice) {
    // The dialog object is kept between calls, so its filter and folder are set anew for each
    // choice.
    OpenDialog1.FilterDescription = QString::fromStdString(choice.filterDescription);
    OpenDialog1.FilterPattern = QString::fromStdString(choice.filterPattern);
    OpenDialog1.InitialDir = QString::fromStdString(choice.startFolder);
    // A cancel must not fall through to FileName, which still holds the file chosen the time
    // before.
    if (!OpenDialog1.Execute(this)) return std::nullopt;
    return OpenDialog1.FileName;
}

int TForm1::ChooseFromMenu(form::Control at, const std::vector<form::MenuEntry>& entries) {
    // Returns the position of the chosen entry in `entries`, or -1 for none.
    return MenuChooser(Widget(at), entries);
}

std::optional<std::string> TForm1::ChooseFolder(const std::string& caption) {
    return FolderDialog(this, QString::fromStdString(caption));
}

void TForm1::ShowMessage(const std::string& caption, const std::string& text) {
    MessageDialog(this, QString::fromStdString(caption), QString::fromStdString(text));
}

void TForm1::ShowError(const std::string& caption, const std::string& text) {
    ErrorBox(this, QString::fromStdString(caption), QString::fromStdString(text));
}

// repaint() draws at once, where update() would wait for the event loop, which does not run while
// the caller is busy.
void TForm1::PaintNow() { Label4->repaint(); }

// Runs `work` through a form::Worker and returns once it has ended, handling the window's events
// meanwhile so that it still paints. Clicks and keys are handled in here as well, so the form can
// be called again before this returns.
void TForm1::RunInBackground(const std::function<void(const ToWindow&)>& work) {
    // Steps are queued calls on the window, run by its own thread in the
    // order they came.
    form::Worker worker(work, [this](std::function<void()> step) {
        // Queued and not direct, because a step touches widgets, and Qt allows that only in the
        // thread they belong to.
        QMetaObject::invokeMethod(this, std::move(step), Qt::QueuedConnection);
    });
    // Not a QEventLoop of its own: one that the application's quit ends
    // would return before the steps ran.
    while (!worker.Ended()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // Reached only after Ended() is true; until then the loop sleeps between events and asks again
    // after handling them.
    worker.Finish();
}

}  // namespace editor
