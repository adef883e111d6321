#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPalette>
#include <QSignalSpy>
#include <QTest>

#include "form_driver.h"
#include "support/demo_game.h"
#include "support/temp_dir.h"

namespace {

using editortest::Entries;
using editortest::FormDriver;

constexpr int kBuckler = 23;
constexpr int kShields = 7;  // 盾牌 in the type choice

// The type choice, the check box, the grey rows and the facts line reach
// the form and show what it decides, on the demo game; what each decides
// is the form's, tested with a fake view.
class FactsWiring : public ::testing::Test {
  protected:
    void SetUp() override {
        game_ = testsupport::CopyDemoGame(dir_, "game", "cns");
        driver_ = std::make_unique<FormDriver>(game_);
        driver_->PressLoad(testsupport::DemoSave(game_));
        ASSERT_TRUE(driver_->errors.empty());
        Form().show();
    }
    editor::TForm1& Form() { return driver_->Form(); }

    testsupport::TempDir dir_;
    std::string game_;
    std::unique_ptr<FormDriver> driver_;
};

TEST_F(FactsWiring, PickingATypeNarrowsTheItemList) {
    QComboBox* types = Form().TypeChoice;
    EXPECT_TRUE(types->isVisible());
    ASSERT_EQ(types->count(), 22);
    EXPECT_EQ(types->itemText(kShields), "盾牌 (2)");
    EXPECT_EQ(types->currentIndex(), 0);
    // The player steps the closed choice down to the shields.
    types->setFocus();
    types->setCurrentIndex(kShields - 1);
    QTest::keyClick(types, Qt::Key_Down);
    EXPECT_EQ(types->currentIndex(), kShields);
    EXPECT_EQ(Entries(Form().ListBox1),
              (std::vector<std::string>{"itm_buckler 小圆盾", "itm_kite_shield 鸢盾"}));
    // The item's tip is its facts.
    EXPECT_EQ(Form().ListBox1->ToolTip(1).toStdString(),
              "鸢盾 · 盾牌 · 价格 290 · 重量 4 · 耐久 460 · 护甲 14 · 速度 82 · 尺寸 90");
}

TEST_F(FactsWiring, AHighlightedItemGreysTheModifiersItDoesNotGetAndTheCheckBoxHidesThem) {
    editor::TListBox* modifiers = Form().ListBox3;
    driver_->ClickRow(modifiers, 1);
    // The rows are drawn again, not set again: the count, the highlight and
    // the scroll stay.
    QSignalSpy redrawn(modifiers->model(), &QAbstractItemModel::dataChanged);
    QSignalSpy reset(modifiers->model(), &QAbstractItemModel::modelReset);
    driver_->ClickRow(Form().ListBox1, kBuckler);
    EXPECT_EQ(redrawn.count(), 1);
    EXPECT_EQ(reset.count(), 0);
    EXPECT_TRUE(Form().FactsLine->text().startsWith("开裂的 小圆盾 · 盾牌 · 价格 80 × 0.5 = 40"))
        << Form().FactsLine->text().toStdString();
    const QColor grey = modifiers->palette().color(QPalette::Disabled, QPalette::Text);
    EXPECT_EQ(modifiers->model()->index(2, 0).data(Qt::ForegroundRole).value<QColor>(), grey);
    EXPECT_TRUE(modifiers->Grey(2));   // rusty
    EXPECT_FALSE(modifiers->Grey(1));  // cracked
    EXPECT_FALSE(modifiers->model()->index(1, 0).data(Qt::ForegroundRole).isValid());
    EXPECT_EQ(modifiers->ItemIndex(), 1);  // the repaint kept the highlight

    QTest::mouseClick(Form().OnlyAllowedBox, Qt::LeftButton);
    EXPECT_TRUE(Form().OnlyAllowedBox->isChecked());
    EXPECT_EQ(modifiers->count(), 6);
    EXPECT_EQ(modifiers->ItemIndex(), 1);
    QTest::mouseClick(Form().OnlyAllowedBox, Qt::LeftButton);
    EXPECT_EQ(modifiers->count(), 30);
}

TEST_F(FactsWiring, AFactsLineWiderThanTheWindowBreaksOntoASecondLine) {
    driver_->ClickRow(Form().ListBox1, kBuckler);
    QLabel* facts = Form().FactsLine;
    const QString whole = facts->text();
    const int line = facts->fontMetrics().height();
    // Two lines high: half the width holds it on two lines, nothing hidden.
    facts->resize(facts->fontMetrics().horizontalAdvance(whole) * 3 / 5, 2 * line + 2);
    facts->repaint();
    EXPECT_EQ(facts->text(), whole);
    EXPECT_TRUE(facts->toolTip().isEmpty());
    // Where even two lines do not hold it, hovering shows it whole.
    facts->resize(facts->fontMetrics().horizontalAdvance(whole) / 4, 2 * line + 2);
    facts->repaint();
    EXPECT_EQ(facts->toolTip(), whole);
}

}  // namespace
