#pragma once

#include <QListView>
#include <QRect>
#include <QString>
#include <string>
#include <vector>

#include "form/view.h"

namespace editor {

class ListModel;
class TListBox;

// One row of a list box, looked at from outside: `list->item(i)->text()`.
class TListBoxItem {
  public:
    TListBoxItem(const TListBox* list, int row) : list_(list), row_(row) {}
    int row() const { return row_; }
    QString text() const;
    QString toolTip() const;
    const TListBoxItem* operator->() const { return this; }

  private:
    const TListBox* list_;
    int row_;
};

// A list box as the window uses it: unsorted, one selection at a time, and a
// click event for the user's choices only. `Click` fires when the user
// presses the mouse on an entry, or changes the selection by dragging or by
// keys. A typed character is no search of the list's own: the window takes
// it first, for the form's typed prefix, so that both windows choose by typed
// prefixes alike. A selection made
// from code fires nothing. The user cannot clear the selection, as with the
// list boxes players know. Only the rows on screen are ever drawn or read.
class TListBox : public QListView {
    Q_OBJECT

  public:
    explicit TListBox(QWidget* parent = nullptr);

    // The selected position, counting from 0, or -1 when nothing is selected.
    int ItemIndex() const;
    // Selects from code and fires nothing; ignored on an empty list, and -1
    // clears the selection.
    void SetItemIndex(int index);
    // Scrolls row `index` into view, where the list has it.
    void ScrollTo(int index);

    // As a list widget is looked at and driven from outside.
    int count() const;
    int currentRow() const { return currentIndex().row(); }
    void setCurrentRow(int row) { SetItemIndex(row); }
    TListBoxItem item(int row) const { return {this, row}; }
    QRect visualItemRect(const TListBoxItem& item) const;
    void scrollToItem(const TListBoxItem& item) { ScrollTo(item.row()); }

    // Entry `index`; fails with "List index out of bounds (<index>)" outside
    // 0 to count - 1.
    QString Entry(int index) const;
    // What hovering entry `index` shows; empty where nothing does.
    QString ToolTip(int index) const;

    // Replaces every entry with rows held elsewhere (see form::View::SetRows)
    // or with a copy of `entries`, UTF-8 texts. Entries are shown whole,
    // never cut with "…"; the list scrolls sideways as far as the window's
    // look says (form::ListExtent).
    void SetRows(const form::ListRows& rows);
    void SetEntries(const std::vector<std::string>& entries);

    // What hovering each entry shows, in entry order.
    void SetToolTips(const std::vector<std::string>& tips);
    // The rows given by SetRows look otherwise now: drawn again, the
    // selection and the scroll kept.
    void RepaintRows();
    // Whether entry `index` is drawn in the grey of disabled text.
    bool Grey(int index) const;

  signals:
    void Click();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyboardSearch(const QString& search) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;

  private:
    void ClickIfChanged(int before);
    // A tip on screen shows the row now under the pointer: after a scroll,
    // a filter or new rows, not the row that was there when it came up.
    void RetipUnderPointer();
    void MeasureExtent();

    ListModel* model_;
    int scrollWidth_ = 0;
};

}  // namespace editor
