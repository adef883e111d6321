#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QUrl>

#include "form_driver.h"
#include "support/fixture_game.h"
#include "support/temp_dir.h"

namespace {

using editortest::Entries;
using editortest::FormDriver;
using form::WindowLanguage;

TEST(EditorTexts, EveryControlSpeaksTheWindowsLanguage) {
    struct Case {
        WindowLanguage language;
        std::vector<std::string> labels;   // Label1..Label4
        std::vector<std::string> buttons;  // Button1..Button3
        std::string filter;
        std::string saved;
        std::string hint;
    } cases[] = {
        {WindowLanguage::Chinese,
         {"箱子号", "物品", "前缀", "loading.."},
         {"载入存档", "修改", "保存存档"},
         "存档 (*.sav)",
         "ok保存成功,请关闭修改器进行游戏",
         "筛选:名称的任意部分"},
        {WindowLanguage::English,
         {"Slot", "Item", "Modifier", "loading.."},
         {"Load save", "Modify", "Save"},
         "Saves (*.sav)",
         "ok, saved. Close the editor to play the game",
         "Filter: any part of a name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.language));
        testsupport::TempDir dir;
        const testsupport::FixturePaths game = testsupport::WriteFixtureGame(dir);
        FormDriver driver(game.gameFolder, c.language);
        editor::TForm1& form = driver.Form();
        std::vector<std::string> labels, buttons;
        for (QLabel* l : {form.Label1, form.Label2, form.Label3, form.Label4}) {
            labels.push_back(l->text().toStdString());
        }
        for (QPushButton* b : {form.Button1, form.Button2, form.Button3}) {
            buttons.push_back(b->text().toStdString());
        }
        EXPECT_EQ(labels, c.labels);
        EXPECT_EQ(buttons, c.buttons);
        EXPECT_EQ(form.ItemFilter->placeholderText().toStdString(), c.hint);
        EXPECT_EQ(form.ModifierFilter->placeholderText().toStdString(), c.hint);
        EXPECT_EQ(form.windowTitle(), "Form1");

        driver.PressLoad(game.savePath);
        EXPECT_EQ(driver.dialogFilter.toStdString(), c.filter);
        driver.Click(form.Button3);
        ASSERT_EQ(driver.messages.size(), 1u);
        EXPECT_EQ(driver.messages[0].text, c.saved);
    }
}

class EditorFeatures : public editortest::LoadedWindow {
  protected:
    void SetUp() override { Load(); }
};

TEST_F(EditorFeatures, TypingInAFilterBoxNarrowsItsListAndItsKeysReachTheForm) {
    EXPECT_TRUE(Form().ItemFilter->isVisible());
    QTest::keyClicks(Form().ItemFilter, "SW");
    EXPECT_EQ(Entries(Form().ListBox1), (std::vector<std::string>{"itm_sword 剑"}));
    QTest::keyClick(Form().ItemFilter, Qt::Key_Down);
    EXPECT_EQ(Form().focusWidget(), Form().ListBox1);
    EXPECT_EQ(Form().ListBox1->ItemIndex(), 0);
    QTest::keyClick(Form().ItemFilter, Qt::Key_Escape);
    EXPECT_TRUE(Form().ItemFilter->text().isEmpty());
    EXPECT_EQ(Form().ListBox1->count(), 5);

    // Enter in the item list modifies the chosen slot.
    driver_->ClickRow(Form().ListBox2, 2);
    driver_->ClickRow(Form().ListBox1, 4);
    QTest::keyClick(Form().ListBox1, Qt::Key_Return);
    EXPECT_EQ(Form().Edit2->text(), "itm_shield 盾");
}

// The list's own prefix search would take "4" then "2" as two searches; the
// form's takes them as one prefix (its clock stands still here).
TEST_F(EditorFeatures, TypingASlotsNumberInTheSlotListChoosesAndShowsIt) {
    Form().Form().SetClock([] { return std::chrono::steady_clock::time_point{}; });
    Form().ListBox2->setFocus();
    QTest::keyClick(Form().ListBox2, Qt::Key_4);
    QTest::keyClick(Form().ListBox2, Qt::Key_2);
    EXPECT_EQ(Form().ListBox2->ItemIndex(), 41);
    EXPECT_EQ(Form().Edit1->text(), "42");
    EXPECT_EQ(Form().Edit2->text(), "itm_no_item 无");
    QTest::keyClicks(Form().ListBox1, "ITM_SH");
    EXPECT_EQ(Form().ListBox1->ItemIndex(), 4);
}

TEST_F(EditorFeatures, AFilterThatMatchesNothingSaysSoInTheListsPlace) {
    QTest::keyClicks(Form().ItemFilter, "zzz");
    EXPECT_EQ(Entries(Form().ListBox1), (std::vector<std::string>{"无匹配"}));
    EXPECT_FALSE(Form().ListBox1->isEnabled());
    QTest::keyClick(Form().ItemFilter, Qt::Key_Escape);
    EXPECT_EQ(Form().ListBox1->count(), 5);
    EXPECT_TRUE(Form().ListBox1->isEnabled());
}

TEST_F(EditorFeatures, SlotRowsShowWhatTheyHoldAndTheSaveNameShowsUnsavedEdits) {
    EXPECT_EQ(Form().ListBox2->item(0)->text(), "1");
    EXPECT_EQ(Form().ListBox2->item(0)->toolTip(), "itm_axe 斧\nimod_sharp 锋利");
    EXPECT_EQ(Form().SaveName->text(), "slot1.sav");
    driver_->ClickRow(Form().ListBox2, 0);
    driver_->ClickRow(Form().ListBox1, 4);
    driver_->Click(Form().Button2);
    EXPECT_EQ(Form().SaveName->text(), "slot1.sav (未保存)");
}

// What undo and redo do is the form's; the window hands it the keys, except
// in a filter box, whose own undo takes back its text.
TEST_F(EditorFeatures, UndoAndRedoKeysReachTheFormOutsideTheFilterBoxes) {
    Form().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Form()));
    driver_->ClickRow(Form().ListBox2, 0);
    driver_->ClickRow(Form().ListBox1, 4);
    driver_->Click(Form().Button2);
    ASSERT_EQ(Form().Edit2->text(), "itm_shield 盾");

    struct Case {
        QWidget* where;
        QKeyCombination key;
        const char* item;  // in slot 1 then
    } cases[] = {
        {Form().ListBox1, Qt::CTRL | Qt::Key_Z, "itm_axe 斧"},
        {Form().ListBox2, Qt::CTRL | Qt::Key_Y, "itm_shield 盾"},
        {Form().Button2, Qt::CTRL | Qt::Key_Z, "itm_axe 斧"},
        {Form().Edit2, Qt::CTRL | Qt::SHIFT | Qt::Key_Z, "itm_shield 盾"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        c.where->setFocus();
        QTest::keyClick(c.where, c.key.key(), c.key.keyboardModifiers());
        EXPECT_EQ(Form().Edit2->text().toStdString(), c.item);
        EXPECT_EQ(Form().ListBox2->ItemIndex(), 0);
    }

    Form().ItemFilter->setFocus();
    QTest::keyClicks(Form().ItemFilter, "sw");
    QTest::keyClick(Form().ItemFilter, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(Form().ItemFilter->text().isEmpty());
    EXPECT_EQ(Form().Edit2->text(), "itm_shield 盾");
    QTest::keyClick(Form().ListBox1, Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(Form().Edit2->text(), "itm_axe 斧");
    Form().ItemFilter->setFocus();
    QTest::keyClick(Form().ItemFilter, Qt::Key_Y, Qt::ControlModifier);
    QTest::keyClick(Form().ItemFilter, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Form().Edit2->text(), "itm_axe 斧");
    EXPECT_TRUE(driver_->errors.empty());
}

TEST_F(EditorFeatures, EveryListScrollsSidewaysOver500PixelsAndCutsNoEntry) {
    for (editor::TListBox* list : {Form().ListBox1, Form().ListBox2, Form().ListBox3}) {
        SCOPED_TRACE(list->objectName().toStdString());
        QApplication::processEvents();
        EXPECT_GE(list->horizontalScrollBar()->maximum() + list->viewport()->width(), 500);
        EXPECT_EQ(list->textElideMode(), Qt::ElideNone);
    }
}

TEST_F(EditorFeatures, ClosingWithUnsavedEditsAsksAndCancelKeepsTheWindow) {
    driver_->ClickRow(Form().ListBox2, 0);
    driver_->ClickRow(Form().ListBox1, 4);
    driver_->Click(Form().Button2);

    driver_->closeAnswer = form::CloseAnswer::Cancel;
    EXPECT_FALSE(Form().close());
    EXPECT_TRUE(Form().isVisible());
    driver_->closeAnswer = form::CloseAnswer::DontSave;
    EXPECT_TRUE(Form().close());
    ASSERT_EQ(driver_->closeQuestions.size(), 2u);
    EXPECT_EQ(driver_->closeQuestions[0], "存档有尚未保存的修改。关闭前保存吗?|保存|不保存|取消");
}

// Names whose table puts a space after every character are found as typed.
TEST(EditorFilter, FindsNamesWithoutTheirSpaces) {
    testsupport::TempDir dir;
    testsupport::FixtureContents contents;
    contents.items.push_back({"itm_club", "木 棒"});
    const testsupport::FixturePaths game = testsupport::WriteFixtureGame(dir, contents);
    FormDriver driver(game.gameFolder);
    driver.PressLoad(game.savePath);
    // As an input method puts it in the box.
    driver.Form().ItemFilter->insert(QString::fromUtf8("木棒"));
    EXPECT_EQ(Entries(driver.Form().ListBox1), (std::vector<std::string>{"itm_club 木 棒"}));
}

// Whether a drag is taken (and shows a drop cursor) is the form's answer:
// a save, while the load button may be pressed.
bool DragIsTaken(editor::TForm1& form, const std::string& path) {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(path))});
    QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    static_cast<QObject&>(form).event(&enter);
    return enter.isAccepted();
}

TEST(EditorDrop, ASaveDroppedOnTheWindowLoads) {
    testsupport::TempDir dir;
    const testsupport::FixturePaths game = testsupport::WriteFixtureGame(dir);
    FormDriver driver(game.gameFolder);
    EXPECT_TRUE(driver.Form().acceptDrops());
    EXPECT_TRUE(DragIsTaken(driver.Form(), game.savePath));
    EXPECT_FALSE(DragIsTaken(driver.Form(), game.itemTable));
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(game.savePath))});
    QDropEvent drop(QPointF(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // Straight to the window: the application would first look for a drag
    // that it started itself.
    static_cast<QObject&>(driver.Form()).event(&drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_EQ(driver.dialogsShown, 0);
    EXPECT_EQ(driver.Form().ListBox2->count(), 96);
    EXPECT_TRUE(driver.errors.empty());
    // Loaded, another drop would do nothing: the drag is refused.
    EXPECT_FALSE(DragIsTaken(driver.Form(), game.savePath));
}

TEST(EditorLayout, TheWindowGrowsItsListsAndKeepsButtonsAtTheCorner) {
    testsupport::TempDir dir;
    FormDriver driver(dir.Path() + "/");
    editor::TForm1& form = driver.Form();
    EXPECT_EQ(form.size(), QSize(783, 588));
    EXPECT_EQ(form.ListBox1->geometry(), QRect(64, 40, 313, 401));
    form.resize(1283, 888);
    EXPECT_EQ(form.ListBox1->height(), 701);
    EXPECT_EQ(form.Button1->geometry().topLeft(), QPoint(648 + 500, 480 + 300));
}

}  // namespace
