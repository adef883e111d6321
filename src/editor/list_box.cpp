#include "editor/list_box.h"

#include <QCursor>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <algorithm>

#include "editor/list_model.h"
#include "form/look.h"
#include "platform/messages.h"

namespace editor {
namespace {

// Holds a pointer to the list's width, not a copy, so that a later MeasureExtent reaches the size
// hints without a new delegate.
class FixedHeightDelegate : public QStyledItemDelegate {
  public:
    FixedHeightDelegate(const int* width, QObject* parent)
        : QStyledItemDelegate(parent), width_(width) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(form::ListItemHeight(option.fontMetrics.height()));
        // Every entry is as wide as the widest: all sizes are taken from one.
        size.setWidth(std::max(size.width(), *width_));
        return size;
    }

  private:
    const int* width_;
};

}  // namespace

QString TListBoxItem::text() const { return list_->Entry(row_); }

QString TListBoxItem::toolTip() const { return list_->ToolTip(row_); }

TListBox::TListBox(QWidget* parent) : QListView(parent), model_(new ListModel(this)) {
    setModel(model_);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // All entries are one line of one font, so their sizes need not be measured one by one.
    setUniformItemSizes(true);
    setTextElideMode(Qt::ElideNone);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setItemDelegate(new FixedHeightDelegate(&scrollWidth_, this));
    model_->SetGreyColour(palette().color(QPalette::Disabled, QPalette::Text));
    // A scroll puts another row under the pointer, whose tip it shows.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { RetipUnderPointer(); });
    // Sideways only where a row is wider than the list.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void TListBox::RetipUnderPointer() {
    if (!QToolTip::isVisible()) return;
    const QPoint at = viewport()->mapFromGlobal(QCursor::pos());
    if (!viewport()->rect().contains(at)) return;
    const QModelIndex row = indexAt(at);
    const QString tip = row.isValid() ? row.data(Qt::ToolTipRole).toString() : QString();
    if (tip.isEmpty()) {
        QToolTip::hideText();
    } else {
        QToolTip::showText(QCursor::pos(), tip, viewport());
    }
}

int TListBox::ItemIndex() const {
    // Asks for the selection, not the current index: after clearSelection Qt may still have a
    // current row although nothing is selected.
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.first().row();
}

void TListBox::SetItemIndex(int index) {
    if (index < 0) {
        clearSelection();
        return;
    }
    if (index < count()) {
        // Moves the current index and the selection together, so the arrow keys go on from this
        // row. A row at or past the count never gets here and leaves the selection alone.
        selectionModel()->setCurrentIndex(model_->index(index),
                                          QItemSelectionModel::ClearAndSelect);
    }
}

void TListBox::ScrollTo(int index) {
    if (index >= 0 && index < count()) scrollTo(model_->index(index));
}

int TListBox::count() const { return model_->rowCount(); }

QRect TListBox::visualItemRect(const TListBoxItem& item) const {
    return visualRect(model_->index(item.row()));
}

QString TListBox::Entry(int index) const {
    // Tested before the model is asked, because the model answers a bad row with an empty value,
    // which would pass for an empty entry.
    if (index < 0 || index >= count()) platform::ThrowListIndexOutOfBounds(index);
    return model_->index(index).data().toString();
}

QString TListBox::ToolTip(int index) const {
    return model_->index(index).data(Qt::ToolTipRole).toString();
}

void TListBox::SetRows(const form::ListRows& rows) {
    model_->SetRows(rows);
    MeasureExtent();
    RetipUnderPointer();
}

void TListBox::SetEntries(const std::vector<std::string>& entries) {
    model_->SetEntries(entries);
    MeasureExtent();
    RetipUnderPointer();
}

void TListBox::MeasureExtent() {
    const QFontMetrics metrics(font());
    // The margins that the style puts on both sides of an entry's text.
    const int margins = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1);
    const form::ListRows& rows = model_->Rows();
    // Each row's width is its text's advance plus both margins: with a style margin of 2, a text
    // of 100 pixels counts as 100 + 2 * (2 + 1) = 106.
    scrollWidth_ = form::ListExtent(rows, [&](std::size_t i) {
        return metrics.horizontalAdvance(QString::fromStdString(rows.Text(i))) + margins;
    });
}

void TListBox::SetToolTips(const std::vector<std::string>& tips) {
    model_->SetToolTips(tips);
    RetipUnderPointer();
}

void TListBox::RepaintRows() {
    model_->RowsLookChanged();
    MeasureExtent();
    RetipUnderPointer();
}

bool TListBox::Grey(int index) const {
    // The model gives a foreground colour for grey rows only, so having one is the answer; a row
    // outside the list gives false.
    return model_->index(index).data(Qt::ForegroundRole).isValid();
}

void TListBox::ClickIfChanged(int before) {
    if (ItemIndex() != before) emit Click();
}

void TListBox::mousePressEvent(QMouseEvent* event) {
    const int before = ItemIndex();
    QListView::mousePressEvent(event);
    // A press on an entry is a click even when that entry was already chosen.
    if (event->button() == Qt::LeftButton && indexAt(event->position().toPoint()).isValid() &&
        ItemIndex() >= 0) {
        // Returns after this signal, so that a press which also changed the selection does not
        // fire a second Click below.
        emit Click();
        return;
    }
    ClickIfChanged(before);
}

void TListBox::mouseMoveEvent(QMouseEvent* event) {
    const int before = ItemIndex();
    QListView::mouseMoveEvent(event);
    ClickIfChanged(before);
}

void TListBox::mouseReleaseEvent(QMouseEvent* event) {
    const int before = ItemIndex();
    QListView::mouseReleaseEvent(event);
    ClickIfChanged(before);
}

void TListBox::keyPressEvent(QKeyEvent* event) {
    // Arrows and paging arrive here; the window takes Enter and typed
    // characters first (form::CommandForKey).
    const int before = ItemIndex();
    QListView::keyPressEvent(event);
    ClickIfChanged(before);
}

void TListBox::keyboardSearch(const QString&) {
    // The form chooses by typed prefix (form::CommandForKey).
}

QItemSelectionModel::SelectionFlags TListBox::selectionCommand(const QModelIndex& index,
                                                               const QEvent* event) const {
    // A press beside the entries or a Ctrl+press on the chosen one would
    // clear the selection; a list box keeps it.
    if (!index.isValid()) return QItemSelectionModel::NoUpdate;
    const QItemSelectionModel::SelectionFlags flags = QListView::selectionCommand(index, event);
    // Covers what is left after the test above: a command that would take the chosen row out of
    // the selection becomes no change at all.
    if (flags & (QItemSelectionModel::Deselect | QItemSelectionModel::Toggle)) {
        return QItemSelectionModel::NoUpdate;
    }
    return flags;
}

}  // namespace editor
