/*
 * Drives the slot list ListBox2 of a loaded window by mouse, keys and typed digits, and checks
 * what the three edit fields then show. FieldsOf gathers their texts into one value, so a single
 * comparison covers them and a failure prints all three. Each test calls Load() before it touches
 * the form. Rows count from 0, the slot numbers shown from 1.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include "editor/application_title.h"
#include "form_driver.h"
#include "support/fixture_game.h"
#include "support/temp_dir.h"

namespace {

struct Fields {
    std::string slot, item, modifier;
    friend bool operator==(const Fields&, const Fields&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Fields& f) {
        return out << "{" << f.slot << " | " << f.item << " | " << f.modifier << "}";
    }
};

Fields FieldsOf(editor::TForm1& form) {
    return {form.Edit1->text().toStdString(), form.Edit2->text().toStdString(),
            form.Edit3->text().toStdString()};
}

class SlotView : public editortest::LoadedWindow {};

TEST_F(SlotView, MouseKeysAndTypedPrefixShowTheChosenSlot) {
    Load();
    editor::TListBox* slotList = Form().ListBox2;

    driver_->ClickRow(slotList, 1);
    EXPECT_EQ(FieldsOf(Form()), (Fields{"2", "itm_bow 弓", "imod_rusty 生锈"}));

    QTest::keyClick(slotList, Qt::Key_Up);
    EXPECT_EQ(FieldsOf(Form()), (Fields{"1", "itm_axe 斧", "imod_sharp 锋利"}));

    // Two presses from row 0 pass row 1 and end on row 2, which is slot 3.
    QTest::keyClick(slotList, Qt::Key_Down);
    QTest::keyClick(slotList, Qt::Key_Down);
    // An empty slot reads as item 0.
    EXPECT_EQ(FieldsOf(Form()), (Fields{"3", "itm_no_item 无", "imod_plain 普通"}));

    // Both digits must join into one search: "4" alone would stop at slot 4, row 3.
    QTest::keyClicks(slotList, "42");
    EXPECT_EQ(slotList->ItemIndex(), 41);
    EXPECT_EQ(FieldsOf(Form()).slot, "42");

    EXPECT_TRUE(driver_->errors.empty());
}

// The double-click event alone, as the system sends it after the press and
// release of a first click.
void DoubleClickEventOn(editor::TListBox* list, int row) {
    // visualItemRect gives viewport coordinates, so the event must go to the viewport and not to
    // the list itself.
    const QPointF at = list->visualItemRect(list->item(row)).center();
    QMouseEvent event(QEvent::MouseButtonDblClick, at, list->viewport()->mapToGlobal(at),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &event);
}

TEST_F(SlotView, ADoubleClickOnAnotherRowChoosesItOnce) {
    Load();
    editor::TListBox* slotList = Form().ListBox2;
    QSignalSpy clicks(slotList, &editor::TListBox::Click);
    driver_->ClickRow(slotList, 0);
    ASSERT_EQ(clicks.count(), 1);

    DoubleClickEventOn(slotList, 1);
    EXPECT_EQ(slotList->ItemIndex(), 1);
    EXPECT_EQ(clicks.count(), 2);
    EXPECT_EQ(FieldsOf(Form()), (Fields{"2", "itm_bow 弓", "imod_rusty 生锈"}));

    DoubleClickEventOn(slotList, 1);  // the chosen row: nothing changes
    EXPECT_EQ(clicks.count(), 2);
}

TEST_F(SlotView, SelectionFromCodeShowsNothingButAClickOnItDoes) {
    Load();
    editor::TListBox* slotList = Form().ListBox2;

    // Row 0 is already current when the click below comes, so the click has to fill the fields
    // although the row does not change.
    slotList->SetItemIndex(1);
    slotList->setCurrentRow(0);
    EXPECT_EQ(FieldsOf(Form()), Fields{});

    driver_->ClickRow(slotList, 0);
    EXPECT_EQ(FieldsOf(Form()), (Fields{"1", "itm_axe 斧", "imod_sharp 锋利"}));
}

TEST_F(SlotView, UserCannotClearTheSlotSelection) {
    Load();
    editor::TListBox* slotList = Form().ListBox2;
    driver_->ClickRow(slotList, 4);
    // In Qt's single selection a Control-click on the selected row normally deselects it.
    driver_->ClickRow(slotList, 4, Qt::ControlModifier);
    EXPECT_EQ(slotList->ItemIndex(), 4);
    EXPECT_TRUE(driver_->errors.empty());
}

}  // namespace
