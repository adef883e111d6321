/*
 * Checks that the list box stays lazy on 100000 rows, by counting how often it asks its row source
 * for a text, first when the rows are set and then after a jump to the end.
 */
#include "editor/list_box.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QScrollBar>
#include <QSignalSpy>

namespace {

// A long list that counts how often its texts are read.
class CountedRows : public form::ListRows {
  public:
    // count must be above kWidest, because that row is lengthened here.
    explicit CountedRows(std::size_t count) {
        for (std::size_t row = 0; row < count; ++row)
            texts_.push_back("itm_" + std::to_string(row));
        texts_[kWidest] += " 一把非常非常非常非常非常非常非常非常长的剑";
    }
    std::size_t Count() const override { return texts_.size(); }
    const std::string& Text(std::size_t row) const override {
        ++reads;
        return texts_[row];
    }
    // Naming the widest rows lets the list find its scroll width without measuring all the texts.
    std::vector<std::size_t> WidestRows(std::size_t) const override { return {0, kWidest}; }

    static constexpr std::size_t kWidest = 77777;
    mutable std::size_t reads = 0;

  private:
    std::vector<std::string> texts_;
};

TEST(EditorListBox, ReadsOnlyTheRowsOnScreenAndTheWidestOnes) {
    editor::TListBox list;
    list.resize(313, 401);
    list.show();
    QSignalSpy clicks(&list, &editor::TListBox::Click);
    const CountedRows rows(100000);

    list.SetRows(rows);
    QApplication::processEvents();  // lays the list out
    list.repaint();

    EXPECT_EQ(list.count(), 100000);
    EXPECT_LT(rows.reads, 1000u);
    const int widest =
        QFontMetrics(list.font()).horizontalAdvance(list.Entry(CountedRows::kWidest));
    EXPECT_GE(list.horizontalScrollBar()->maximum() + list.viewport()->width(), widest);

    // Counted from here, so the jump has its own limit of 1000 reads.
    const std::size_t before = rows.reads;
    list.SetItemIndex(99998);
    list.ScrollTo(99998);
    list.repaint();
    EXPECT_EQ(list.ItemIndex(), 99998);
    EXPECT_EQ(list.item(99999)->text(), "itm_99999");
    EXPECT_LT(rows.reads - before, 1000u);
    // Moving the highlight from code must not look like a user's click.
    EXPECT_EQ(clicks.count(), 0);
}

}  // namespace
