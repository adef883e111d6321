/*
 * Checks the window as it stands before a save is loaded: which controls are shown and enabled,
 * their texts, the order of the focus chain and the fonts. Each test opens a window on an empty
 * temporary folder, which is enough because nothing is loaded. The load button is the one button
 * enabled at this point.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "form_driver.h"
#include "support/temp_dir.h"

namespace {

using editortest::FormDriver;

TEST(EditorStart, WaitsWithOnlyTheLoadButton) {
    testsupport::TempDir dir;
    FormDriver driver(dir.Path() + "/");
    editor::TForm1& form = driver.Form();

    EXPECT_EQ(form.objectName(), "Form1");
    EXPECT_EQ(form.windowTitle(), "Form1");
    EXPECT_EQ(editortest::EnabledButtons(form), "1");
    // The casts give the list one element type, as list boxes and labels have different pointer
    // types.
    for (QWidget* hidden :
         {static_cast<QWidget*>(form.ListBox1), static_cast<QWidget*>(form.ListBox2),
          static_cast<QWidget*>(form.ListBox3), static_cast<QWidget*>(form.Label4)}) {
        EXPECT_FALSE(hidden->isVisible()) << hidden->objectName().toStdString();
    }
    for (QLineEdit* edit : {form.Edit1, form.Edit2, form.Edit3}) {
        EXPECT_TRUE(edit->isVisible());
        EXPECT_TRUE(edit->isReadOnly());
        EXPECT_TRUE(edit->text().isEmpty());
    }
    EXPECT_EQ(form.Label1->text(), "箱子号");
    EXPECT_EQ(form.Label2->text(), "物品");
    EXPECT_EQ(form.Label3->text(), "前缀");
    EXPECT_EQ(form.Label4->text(), "loading..");
    EXPECT_EQ(form.Button1->text(), "载入存档");
    EXPECT_EQ(form.Button2->text(), "修改");
    EXPECT_EQ(form.Button3->text(), "保存存档");
    // No file has been chosen yet.
    EXPECT_TRUE(form.OpenDialog1.FileName.empty());
    for (editor::TListBox* list : {form.ListBox1, form.ListBox2, form.ListBox3}) {
        EXPECT_EQ(list->horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
        EXPECT_EQ(list->selectionMode(), QAbstractItemView::SingleSelection);
    }
}

// Follows the chain itself instead of pressing Tab, because Tab passes over hidden and disabled
// controls and most of these are one or the other before a load. That is also why Button1 is in
// this table.
TEST(EditorStart, TabKeyVisitsTheControlsInReadingOrder) {
    testsupport::TempDir dir;
    FormDriver driver(dir.Path() + "/");
    editor::TForm1& form = driver.Form();
    const std::vector<QWidget*> order = {
        form.ListBox2,       form.ItemFilter,     form.TypeChoice, form.SortChoice, form.ListBox1,
        form.ModifierFilter, form.OnlyAllowedBox, form.ListBox3,   form.Edit1,      form.Edit2,
        form.Edit3,          form.Button2,        form.Button3,    form.Button1};
    // Walk the focus chain and keep only the controls of the table; labels
    // take no focus.
    std::vector<QWidget*> visited;
    QWidget* w = form.ListBox2;
    // The chain is a ring, so the walk ends when it is back at the slot list. The test comes after
    // the step; tested first, the loop would end before it began.
    do {
        if (std::find(order.begin(), order.end(), w) != order.end()) visited.push_back(w);
        w = w->nextInFocusChain();
    } while (w != form.ListBox2);
    EXPECT_EQ(visited, order);
}

TEST(EditorStart, ControlsShowTheFontsOfTheirKind) {
    testsupport::TempDir dir;
    FormDriver driver(dir.Path() + "/");
    editor::TForm1& form = driver.Form();
    const struct {
        QWidget* control;
        const char* family;
        int pixels;
    } cases[] = {
        {form.ListBox1, "宋体", 13},
        {form.ListBox3, "宋体", 13},
        {form.Label4, "宋体", 24},
        {form.ListBox2, "宋体", 13},
        {form.ItemFilter, "MS Sans Serif", 11},
        {form.Button3, "MS Sans Serif", 11},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control->objectName().toStdString());
        // QFont::family() returns the family asked for, not the one found, so the test does not
        // need these fonts installed.
        EXPECT_EQ(c.control->font().family(), QString::fromUtf8(c.family));
        EXPECT_EQ(c.control->font().pixelSize(), c.pixels);
    }
}

}  // namespace
