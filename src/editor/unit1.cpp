#include "editor/unit1.h"

#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <utility>

#include "editor/application_title.h"
#include "editor/error_display.h"

namespace editor {
namespace {

QString Text(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// Fonts are asked for by name and pixel height; where a font is missing, Qt
// picks the nearest one and takes Chinese glyphs from any font that has them.
QFont FontOf(const char* family, int pixelHeight) {
    QFont font(QString::fromUtf8(family));
    font.setPixelSize(pixelHeight);
    return font;
}

QLabel* MakeLabel(QWidget* parent, const char* name, QRect geometry, std::string_view text) {
    auto* label = new QLabel(Text(text), parent);
    label->setObjectName(QString::fromUtf8(name));
    label->setGeometry(geometry);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

TListBox* MakeListBox(QWidget* parent, const char* name, QRect geometry) {
    auto* list = new TListBox(parent);
    list->setObjectName(QString::fromUtf8(name));
    list->setGeometry(geometry);
    list->SetItemHeight(13);
    return list;
}

QPushButton* MakeButton(QWidget* parent, const char* name, QRect geometry, std::string_view text) {
    auto* button = new QPushButton(Text(text), parent);
    button->setObjectName(QString::fromUtf8(name));
    button->setGeometry(geometry);
    return button;
}

QLineEdit* MakeEdit(QWidget* parent, const char* name, QRect geometry) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromUtf8(name));
    edit->setGeometry(geometry);
    edit->setReadOnly(true);
    return edit;
}

}  // namespace

TForm1::TForm1(std::string gameFolder, platform::WindowLanguage language, QWidget* parent)
    : QWidget(parent),
      ErrorBox(ShowErrorBox),
      MessageDialog(ShowMessageDialog),
      form_(*this, std::move(gameFolder), ApplicationTitle().toStdString(), language) {
    CreateControls();
    form_.FormCreate();
}

void TForm1::CreateControls() {
    const platform::WindowTexts& texts = form_.Texts();
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(Text(texts.caption));
    setGeometry(209, 179, 783, 540);
    setFont(FontOf("MS Sans Serif", 11));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Button));
    setPalette(palette);
    setAutoFillBackground(true);

    // Created in this order, which is also their stacking order.
    Label1 = MakeLabel(this, "Label1", {16, 424, 65, 25}, texts.slotLabel);
    Label2 = MakeLabel(this, "Label2", {16, 448, 65, 25}, texts.itemLabel);
    Label3 = MakeLabel(this, "Label3", {16, 472, 65, 25}, texts.modifierLabel);
    Label4 = MakeLabel(this, "Label4", {640, 256, 108, 24}, texts.loading);
    Label4->setFont(FontOf("宋体", 24));
    // Unlike the captions, this label takes the size of its text in its font.
    Label4->adjustSize();
    ListBox1 = MakeListBox(this, "ListBox1", {64, 16, 313, 401});
    ListBox1->setFont(FontOf("宋体", 13));
    ListBox2 = MakeListBox(this, "ListBox2", {16, 16, 41, 401});
    ListBox2->hide();
    Button1 = MakeButton(this, "Button1", {648, 456, 113, 41}, texts.loadButton);
    Button2 = MakeButton(this, "Button2", {504, 448, 97, 49}, texts.modifyButton);
    ListBox3 = MakeListBox(this, "ListBox3", {384, 16, 193, 401});
    ListBox3->setFont(FontOf("宋体", 13));
    Edit1 = MakeEdit(this, "Edit1", {88, 424, 385, 21});
    Edit2 = MakeEdit(this, "Edit2", {88, 448, 385, 21});
    Edit3 = MakeEdit(this, "Edit3", {88, 472, 385, 21});
    Button3 = MakeButton(this, "Button3", {640, 344, 121, 57}, texts.saveButton);

    QWidget* tabOrder[] = {ListBox1, ListBox2, Button1, Button2, ListBox3,
                           Edit1,    Edit2,    Edit3,   Button3};
    for (std::size_t i = 1; i < std::size(tabOrder); ++i) {
        setTabOrder(tabOrder[i - 1], tabOrder[i]);
    }
    for (TListBox* list : {ListBox1, ListBox2, ListBox3}) {
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    }

    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
    connect(ListBox2, &TListBox::Click, this, &TForm1::ListBox2Click);
}

QWidget* TForm1::Widget(form::Control control) const {
    switch (control) {
        case form::Control::Label1:
            return Label1;
        case form::Control::Label2:
            return Label2;
        case form::Control::Label3:
            return Label3;
        case form::Control::Label4:
            return Label4;
        case form::Control::ListBox1:
            return ListBox1;
        case form::Control::ListBox2:
            return ListBox2;
        case form::Control::Button1:
            return Button1;
        case form::Control::Button2:
            return Button2;
        case form::Control::ListBox3:
            return ListBox3;
        case form::Control::Edit1:
            return Edit1;
        case form::Control::Edit2:
            return Edit2;
        case form::Control::Edit3:
            return Edit3;
        case form::Control::Button3:
            return Button3;
    }
    return nullptr;
}

TListBox* TForm1::List(form::Control list) const { return static_cast<TListBox*>(Widget(list)); }

void TForm1::SetEnabled(form::Control control, bool enabled) {
    Widget(control)->setEnabled(enabled);
}

void TForm1::SetVisible(form::Control control, bool visible) {
    Widget(control)->setVisible(visible);
}

void TForm1::SetText(form::Control edit, const std::string& text) {
    static_cast<QLineEdit*>(Widget(edit))->setText(QString::fromStdString(text));
}

void TForm1::SetEntries(form::Control list, const std::vector<std::string>& entries) {
    List(list)->SetEntries(entries);
}

int TForm1::ItemIndex(form::Control list) const { return List(list)->ItemIndex(); }

void TForm1::SetItemIndex(form::Control list, int row) {
    TListBox* box = List(list);
    box->SetItemIndex(row);
    if (row >= 0 && row < box->count()) box->scrollToItem(box->item(row));
}

std::optional<std::string> TForm1::ChooseFile(const std::string& filterDescription,
                                              const std::string& filterPattern) {
    OpenDialog1.FilterDescription = QString::fromStdString(filterDescription);
    OpenDialog1.FilterPattern = QString::fromStdString(filterPattern);
    if (!OpenDialog1.Execute(this)) return std::nullopt;
    return OpenDialog1.FileName;
}

void TForm1::ShowMessage(const std::string& caption, const std::string& text) {
    MessageDialog(this, QString::fromStdString(caption), QString::fromStdString(text));
}

void TForm1::ShowError(const std::string& caption, const std::string& text) {
    ErrorBox(this, QString::fromStdString(caption), QString::fromStdString(text));
}

void TForm1::PaintNow() { Label4->repaint(); }

}  // namespace editor
