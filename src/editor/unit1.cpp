#include "editor/unit1.h"

#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <utility>
#include <vector>

#include "catalog/catalog.h"
#include "editor/application_title.h"
#include "editor/error_display.h"
#include "editor/handler_guard.h"
#include "platform/error.h"
#include "platform/file_replace.h"
#include "platform/file_stamp.h"
#include "platform/int_text.h"

namespace editor {
namespace {

constexpr char kSavedMessage[] = "ok保存成功,请关闭修改器进行游戏";

// Fonts are asked for by name and pixel height; where a font is missing, Qt
// picks the nearest one and takes Chinese glyphs from any font that has them.
QFont FontOf(const char* family, int pixelHeight) {
    QFont font(QString::fromUtf8(family));
    font.setPixelSize(pixelHeight);
    return font;
}

QLabel* MakeLabel(QWidget* parent, const char* name, QRect geometry, const char* text) {
    auto* label = new QLabel(QString::fromUtf8(text), parent);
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

QPushButton* MakeButton(QWidget* parent, const char* name, QRect geometry, const char* text) {
    auto* button = new QPushButton(QString::fromUtf8(text), parent);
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

std::vector<std::string> SlotNumberTexts() {
    std::vector<std::string> texts;
    for (int slot = 1; slot <= savefile::kSlotCount; ++slot)
        texts.push_back(platform::IntToStr(slot));
    return texts;
}

}  // namespace

TForm1::TForm1(std::string gameFolder, QWidget* parent)
    : QWidget(parent),
      OpenDialog1(QString::fromUtf8("存档"), QStringLiteral("*.sav")),
      ErrorBox(ShowErrorBox),
      MessageDialog(ShowMessageDialog),
      gameFolder_(std::move(gameFolder)) {
    CreateControls();
    FormCreate();
}

void TForm1::CreateControls() {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Form1"));
    setGeometry(209, 179, 783, 540);
    setFont(FontOf("MS Sans Serif", 11));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Button));
    setPalette(palette);
    setAutoFillBackground(true);

    // Created in this order, which is also their stacking order.
    Label1 = MakeLabel(this, "Label1", {16, 424, 65, 25}, "箱子号");
    Label2 = MakeLabel(this, "Label2", {16, 448, 65, 25}, "物品");
    Label3 = MakeLabel(this, "Label3", {16, 472, 65, 25}, "前缀");
    Label4 = MakeLabel(this, "Label4", {640, 256, 108, 24}, "loading..");
    Label4->setFont(FontOf("宋体", 24));
    // Unlike the captions, this label takes the size of its text in its font.
    Label4->adjustSize();
    ListBox1 = MakeListBox(this, "ListBox1", {64, 16, 313, 401});
    ListBox1->setFont(FontOf("宋体", 13));
    ListBox2 = MakeListBox(this, "ListBox2", {16, 16, 41, 401});
    ListBox2->hide();
    Button1 = MakeButton(this, "Button1", {648, 456, 113, 41}, "载入存档");
    Button2 = MakeButton(this, "Button2", {504, 448, 97, 49}, "修改");
    ListBox3 = MakeListBox(this, "ListBox3", {384, 16, 193, 401});
    ListBox3->setFont(FontOf("宋体", 13));
    Edit1 = MakeEdit(this, "Edit1", {88, 424, 385, 21});
    Edit2 = MakeEdit(this, "Edit2", {88, 448, 385, 21});
    Edit3 = MakeEdit(this, "Edit3", {88, 472, 385, 21});
    Button3 = MakeButton(this, "Button3", {640, 344, 121, 57}, "保存存档");

    QWidget* tabOrder[] = {ListBox1, ListBox2, Button1, Button2, ListBox3,
                           Edit1,    Edit2,    Edit3,   Button3};
    for (std::size_t i = 1; i < std::size(tabOrder); ++i) {
        setTabOrder(tabOrder[i - 1], tabOrder[i]);
    }

    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
    connect(ListBox2, &TListBox::Click, this, &TForm1::ListBox2Click);
}

void TForm1::Guarded(void (TForm1::*body)()) {
    RunGuarded([this, body] { (this->*body)(); },
               [this](const std::string& message) { ShowError(message); });
}

void TForm1::ShowError(const std::string& message) {
    ErrorBox(this, ApplicationTitle(), QString::fromStdString(ErrorDisplayText(message)));
}

void TForm1::FormCreate() { Guarded(&TForm1::EnterWaitingState); }

void TForm1::EnterWaitingState() {
    // The save image, the anchor offset and the tables start empty with
    // `state_`, which lives as long as the window.
    Button2->setEnabled(false);
    Button3->setEnabled(false);
    ListBox3->hide();
    ListBox2->hide();
    ListBox1->hide();
    Label4->hide();
    for (TListBox* list : {ListBox1, ListBox2, ListBox3}) {
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    }
}

void TForm1::Button1Click() { Guarded(&TForm1::LoadSave); }

void TForm1::LoadSave() {
    // A cancelled dialog ends the command with nothing changed.
    if (!OpenDialog1.Execute(this)) return;
    // Nothing may start a second load in the middle of this one.
    Button1->setEnabled(false);
    try {
        LoadChosenFile();
    } catch (...) {
        // Broken off: the user may choose a file again.
        Button1->setEnabled(true);
        throw;
    }
}

void TForm1::LoadChosenFile() {
    // Read whole before anything of the window's state changes: a load that
    // fails, after a save was refused, leaves the earlier save as it was.
    EditorState loaded;
    loaded.fileName = OpenDialog1.FileName;
    // Taken before the read: a write that slips in between shows as a change.
    loaded.stamp = platform::StampOf(loaded.fileName);
    loaded.anchorOffset = savefile::FindBlockAnchor(loaded.image, loaded.fileName);
    Label4->show();
    // The rest of the load runs without returning to the event loop; paint
    // the label now so that a long load shows it.
    Label4->repaint();
    loaded.tables.Read(loaded.image, loaded.anchorOffset);
    // A module without name tables still loads, with bare identifiers.
    const catalog::Catalog lists = catalog::LoadCatalog(gameFolder_, loaded.fileName);

    state_ = std::move(loaded);
    ListBox1->SetEntries(lists.items);
    ListBox3->SetEntries(lists.modifiers);
    ListBox2->SetEntries(SlotNumberTexts());

    ListBox2->show();
    ListBox1->show();
    ListBox3->show();
    Button2->setEnabled(true);
    Button3->setEnabled(true);
    Label4->hide();
    ListBox1->SetItemIndex(0);
    ListBox3->SetItemIndex(0);
}

void TForm1::ListBox2Click() { Guarded(&TForm1::ShowSlot); }

void TForm1::ShowSlot() {
    const int k = ListBox2->ItemIndex();
    Edit1->setText(ListBox2->Entry(k));
    // Cleared first, so that a lookup that fails leaves no other slot's item
    // or modifier beside this slot's number.
    Edit2->clear();
    Edit3->clear();
    const int slot = k + 1;
    Edit2->setText(ListBox1->Entry(platform::StrToInt(state_.tables.ItemNumbers()[slot])));
    Edit3->setText(ListBox3->Entry(platform::StrToInt(state_.tables.ModifierNumbers()[slot])));
}

void TForm1::Button2Click() { Guarded(&TForm1::ModifySlot); }

void TForm1::ModifySlot() {
    QString slotText;
    QString itemText;
    QString modifierText;
    if (ListBox2->ItemIndex() >= 0) slotText = ListBox2->Entry(ListBox2->ItemIndex());
    const int item = ListBox1->ItemIndex();
    const int modifier = ListBox3->ItemIndex();

    // Everything is checked before anything is stored, so that a refusal
    // changes neither table nor field.
    int slot = 0;
    if (item >= 0 || modifier >= 0) slot = platform::StrToInt(slotText.toStdString());
    if (item >= 0) {
        itemText = ListBox1->Entry(item);
        savefile::CheckItemNumber(slot, item);
    }
    if (modifier >= 0) {
        modifierText = ListBox3->Entry(modifier);
        savefile::CheckModifierNumber(slot, modifier);
    }
    if (item >= 0) state_.tables.ItemNumbers()[slot] = platform::IntToStr(item);
    if (modifier >= 0) state_.tables.ModifierNumbers()[slot] = platform::IntToStr(modifier);

    Edit1->setText(slotText);
    Edit2->setText(itemText);
    Edit3->setText(modifierText);
}

void TForm1::Button3Click() { Guarded(&TForm1::SaveSlots); }

void TForm1::SaveSlots() {
    Button2->setEnabled(false);
    Button3->setEnabled(false);
    try {
        WriteSave();
    } catch (...) {
        // The save file is as it was and the edits are still in the tables:
        // the user may try again.
        Button2->setEnabled(true);
        Button3->setEnabled(true);
        throw;
    }
    state_.image.Clear();
    MessageDialog(this, ApplicationTitle(), QString::fromUtf8(kSavedMessage));
}

void TForm1::WriteSave() {
    try {
        platform::RefuseIfChangedSince(state_.fileName, state_.stamp);
    } catch (const platform::Error&) {
        // The game wrote the save meanwhile; the user may load that version.
        Button1->setEnabled(true);
        throw;
    }
    state_.tables.Write(state_.image, state_.anchorOffset);
    // Written beside the old file and put in its place, so that a failure
    // never leaves the player's save cut short.
    platform::ReplaceFileContents(state_.fileName, state_.image.Bytes());
}

}  // namespace editor
