/*
 * Drives the real editor window through simulated keys, clicks, menus, drags and resizes, and
 * checks what its widgets then show. The EditorFeatures tests start with the fixture game's save
 * already loaded; the plain TEST cases build their own temporary folder and FormDriver, as they
 * need another language, other fixture contents or a window with nothing loaded yet. FormDriver
 * answers dialogs and message boxes in the user's place, and what those were given is read back
 * from its fields. Many checks rest on the fixture's order: slot 1 holds the axe, slot 2 the bow,
 * and row 4 of the item list is the shield.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QUrl>

#include "form/layout.h"
#include "form_driver.h"
#include "support/fixture_game.h"
#include "support/temp_dir.h"

namespace {

using editortest::Entries;
using editortest::FormDriver;
using form::WindowLanguage;

// The language is given when the driver is built, so each case gets a window and a game folder of
// its own. Labels, buttons and hints can be read at once, but the dialog's filter and the saved
// message are known only after a load and a save.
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
        // Stops here if no message came, because the next line reads the first element.
        ASSERT_EQ(driver.messages.size(), 1u);
        EXPECT_EQ(driver.messages[0].text, c.saved);
    }
}

// Gives each test a freshly loaded window with the fixture's default contents, so that row numbers
// mean the same in all of them and no edit carries over from one to the next.
class EditorFeatures : public editortest::LoadedWindow {
  protected:
    void SetUp() override { Load(); }
};

TEST_F(EditorFeatures, TypingInAFilterBoxNarrowsItsListAndItsKeysReachTheForm) {
    EXPECT_TRUE(Form().ItemFilter->isVisible());
    // Capitals find the lower-case itm_sword: the filter ignores case.
    QTest::keyClicks(Form().ItemFilter, "SW");
    EXPECT_EQ(Entries(Form().ListBox1), (std::vector<std::string>{"itm_sword 剑"}));
    // Down is pressed in the box but acts on the list: the focus moves there and the first row of
    // the narrowed list is chosen.
    QTest::keyClick(Form().ItemFilter, Qt::Key_Down);
    EXPECT_EQ(Form().focusWidget(), Form().ListBox1);
    EXPECT_EQ(Form().ListBox1->ItemIndex(), 0);
    // keyClick sends the key to the widget it is given, so Escape reaches the box although the
    // focus is in the list by now. Clearing the text brings back all 5 items, and row 4 below
    // counts in that full list.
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
    // With a clock that stands still no time passes between the two digits, so a slow machine
    // cannot split them into two searches.
    Form().Form().SetClock([] { return std::chrono::steady_clock::time_point{}; });
    Form().ListBox2->setFocus();
    QTest::keyClick(Form().ListBox2, Qt::Key_4);
    QTest::keyClick(Form().ListBox2, Qt::Key_2);
    // Slots count from 1 and rows from 0, so slot 42 is row 41.
    EXPECT_EQ(Form().ListBox2->ItemIndex(), 41);
    EXPECT_EQ(Form().Edit1->text(), "42");
    EXPECT_EQ(Form().Edit2->text(), "itm_no_item 无");
    // The prefix has to go as far as "SH": itm_sword in row 3 also begins with "itm_s" and stands
    // before itm_shield in row 4.
    QTest::keyClicks(Form().ListBox1, "ITM_SH");
    EXPECT_EQ(Form().ListBox1->ItemIndex(), 4);
}

// The notice is itself a row of the list, so the list is disabled while it stands there and the
// notice can't be chosen as an item. Clearing the filter must undo both, the row and the
// disabling.
TEST_F(EditorFeatures, AFilterThatMatchesNothingSaysSoInTheListsPlace) {
    QTest::keyClicks(Form().ItemFilter, "zzz");
    EXPECT_EQ(Entries(Form().ListBox1), (std::vector<std::string>{"无匹配"}));
    EXPECT_FALSE(Form().ListBox1->isEnabled());
    QTest::keyClick(Form().ItemFilter, Qt::Key_Escape);
    EXPECT_EQ(Form().ListBox1->count(), 5);
    EXPECT_TRUE(Form().ListBox1->isEnabled());
}

TEST_F(EditorFeatures, SlotRowsShowWhatTheyHoldAndTheSaveNameShowsUnsavedEdits) {
    EXPECT_EQ(Form().ListBox2->item(0)->text(), "\u20071  斧 · 锋利");
    EXPECT_EQ(Form().ListBox2->item(0)->toolTip(), "itm_axe 斧\nimod_sharp 锋利");
    EXPECT_EQ(Form().SaveName->text(), "slot1.sav");
    driver_->ClickRow(Form().ListBox2, 0);
    driver_->ClickRow(Form().ListBox1, 4);
    driver_->Click(Form().Button2);
    EXPECT_EQ(Form().SaveName->text(), "slot1.sav (未保存)");
    // Only the item was chosen, so the modifier stays as it was. The star marks the changed row as
    // the text in brackets marks the file.
    EXPECT_EQ(Form().ListBox2->item(0)->text(), "\u20071  盾 · 锋利 *");
    // Writing the row's new text must not lose the choice of the row.
    EXPECT_EQ(Form().ListBox2->ItemIndex(), 0);
}

// The menu over the slot list does what the keys do, on the row under the
// mouse, and greys what would do nothing.
TEST_F(EditorFeatures, TheSlotListsMenuChoosesTheRowUnderTheMouseAndDoesWhatItsEntrySays) {
    std::vector<std::vector<form::MenuEntry>> menus;
    int answer = 2;  // empty this slot
    // Takes the place of the popup menu: it records the entries offered and returns the index of
    // the one to run. It captures by reference, so a later change of answer counts for the next
    // menu.
    Form().MenuChooser = [&](QWidget* at, const std::vector<form::MenuEntry>& entries) {
        EXPECT_EQ(at, Form().ListBox2);
        menus.push_back(entries);
        return answer;
    };
    editor::TListBox* slotList = Form().ListBox2;
    // visualItemRect gives viewport coordinates, which is why the event goes to the viewport and
    // not to the list itself. Row 1 is slot 2.
    const QPoint row = slotList->visualItemRect(slotList->item(1)).center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, row, slotList->viewport()->mapToGlobal(row));
    QApplication::sendEvent(slotList->viewport(), &event);
    ASSERT_EQ(menus.size(), 1u);
    // Nothing has been edited yet, so undo and redo are greyed; slot 2 holds the bow, so it can be
    // emptied.
    EXPECT_EQ(menus[0],
              (std::vector<form::MenuEntry>{
                  {"撤销", "Ctrl+Z", false}, {"重做", "Ctrl+Y", false}, {"清空此格", "", true}}));
    // No row was clicked before: opening the menu chose this one, and the entry then acted on it.
    EXPECT_EQ(slotList->ItemIndex(), 1);
    EXPECT_EQ(Form().Edit1->text(), "2");
    EXPECT_EQ(slotList->item(1)->text(), "\u20072  — *");
    answer = 0;  // undo
    QApplication::sendEvent(slotList->viewport(), &event);
    ASSERT_EQ(menus.size(), 2u);
    // Emptying the slot was an edit like others, so undo is now offered. It brings back both the
    // item and its modifier, and the star goes.
    EXPECT_TRUE(menus[1][0].enabled);
    EXPECT_EQ(slotList->item(1)->text(), "\u20072  弓 · 生锈");
    EXPECT_TRUE(driver_->errors.empty());
}

// Tab once round the loaded window, from the slot list: every control that
// takes keys in reading order, the disabled load button left out.
TEST_F(EditorFeatures, TabWalksTheControlsOnceRoundInReadingOrder) {
    // QApplication::focusWidget() is null while no window of the application is active, so the
    // window is activated first and the pending events are handled before the check.
    Form().activateWindow();
    Form().ListBox2->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), Form().ListBox2);
    // The slot list stands last because the walk starts from it: 13 presses of Tab must end where
    // they began.
    const std::vector<QWidget*> order = {
        Form().ItemFilter,     Form().TypeChoice,     Form().SortChoice, Form().ListBox1,
        Form().ModifierFilter, Form().OnlyAllowedBox, Form().ListBox3,   Form().Edit1,
        Form().Edit2,          Form().Edit3,          Form().Button2,    Form().Button3,
        Form().ListBox2};
    std::vector<QWidget*> visited;
    for (std::size_t i = 0; i < order.size(); ++i) {
        // The key goes to whatever has the focus now, so each step starts where the one before
        // ended.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited.push_back(QApplication::focusWidget());
    }
    EXPECT_EQ(visited, order);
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

    // The cases share one window and one edit, so their order matters: undo, redo, undo, redo
    // takes slot 1 from shield to axe and back twice. Edit2 is a line edit like the filter boxes,
    // yet there the keys must reach the form.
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
    // Here Ctrl+Z empties the box, and the edit of slot 1 stays: the shield is still shown.
    QTest::keyClicks(Form().ItemFilter, "sw");
    QTest::keyClick(Form().ItemFilter, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(Form().ItemFilter->text().isEmpty());
    EXPECT_EQ(Form().Edit2->text(), "itm_shield 盾");
    // Undoes the edit from the list, so that a redo is waiting. Without it the two redo keys below
    // would have nothing to bring back, and the axe would prove nothing.
    QTest::keyClick(Form().ListBox1, Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(Form().Edit2->text(), "itm_axe 斧");
    Form().ItemFilter->setFocus();
    QTest::keyClick(Form().ItemFilter, Qt::Key_Y, Qt::ControlModifier);
    QTest::keyClick(Form().ItemFilter, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Form().Edit2->text(), "itm_axe 斧");
    EXPECT_TRUE(driver_->errors.empty());
}

// The fixture's names fit: no list scrolls sideways. Narrowed, each scrolls
// over its widest row and cuts none.
TEST_F(EditorFeatures, AListScrollsSidewaysOnlyWhereARowIsWiderAndThenCutsNoEntry) {
    for (editor::TListBox* list : {Form().ListBox1, Form().ListBox2, Form().ListBox3}) {
        SCOPED_TRACE(list->objectName().toStdString());
        // Item views put off their layout until events are handled; before that the scroll bar's
        // range may be out of date.
        QApplication::processEvents();
        EXPECT_EQ(list->horizontalScrollBar()->maximum(), 0);
        // Measures the text alone, without the margins around a row, so it is the least width that
        // has to be reachable.
        int widest = 0;
        for (int row = 0; row < list->count(); ++row) {
            widest =
                std::max(widest, list->fontMetrics().horizontalAdvance(list->item(row)->text()));
        }
        list->resize(30, list->height());
        QApplication::processEvents();
        EXPECT_GT(list->horizontalScrollBar()->maximum(), 0);
        // The scroll range plus the visible width is the full width that can be reached. With a
        // widest row of 120 pixels and a viewport of 26, the maximum must be at least 94.
        EXPECT_GE(list->horizontalScrollBar()->maximum() + list->viewport()->width(), widest);
        EXPECT_EQ(list->textElideMode(), Qt::ElideNone);
    }
}

// QWidget::close() returns false when the window refuses. After the cancel the edit is still
// unsaved, so the second close asks again, which makes two questions.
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
    // Appended to the default items, with a space inside the name. The filter skips that space
    // when it compares, but the row found still shows it.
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
    // The event keeps only a pointer to the data, so the data must live as long as the event. The
    // cast to QObject is there because event() is public in QObject but protected in QWidget.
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
    // The item table is a file of the same game but no save, so the drag is refused.
    EXPECT_FALSE(DragIsTaken(driver.Form(), game.itemTable));
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(game.savePath))});
    QDropEvent drop(QPointF(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // Straight to the window: the application would first look for a drag
    // that it started itself.
    static_cast<QObject&>(driver.Form()).event(&drop);
    EXPECT_TRUE(drop.isAccepted());
    // A drop names its file, so the load must go through without the file dialog. The 96 slot rows
    // show that it did.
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
    // Gives the rectangle that the form's layout works out for a control at a window size, to
    // compare with where the widget really is.
    const auto at = [](int width, int height, form::Control c) {
        const form::Rect r = form::LayoutFor(width, height)[static_cast<std::size_t>(c)];
        return QRect(r.left, r.top, r.width, r.height);
    };
    const int width = form::kFirstWindow.width;
    const int height = form::kFirstWindow.height;
    EXPECT_EQ(form.size(), QSize(width, height));
    EXPECT_EQ(form.ListBox1->geometry(), at(width, height, form::Control::ListBox1));
    // The window may become lower than its first size but not narrower.
    EXPECT_EQ(form.minimumSize(), QSize(width, form::SmallestWindow().height));
    form.resize(width + 500, height + 300);
    // The list takes the whole 300 pixels of added height, while the button keeps its size of gap
    // to the corner and so moves by both differences.
    EXPECT_EQ(form.ListBox1->height(), at(width, height, form::Control::ListBox1).height() + 300);
    EXPECT_EQ(form.Button1->geometry().topLeft(),
              at(width, height, form::Control::Button1).topLeft() + QPoint(500, 300));
    // Lower than the first size: the lists give up the height.
    form.resize(width, form::SmallestWindow().height);
    EXPECT_EQ(form.ListBox1->height(),
              at(width, height, form::Control::ListBox1).height() - form::kListsShrinkBy);
    EXPECT_EQ(form.FactsLine->geometry(),
              at(width, form::SmallestWindow().height, form::Control::FactsLine));
}

}  // namespace
