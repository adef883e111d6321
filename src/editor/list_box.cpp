#include "editor/list_box.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QStyledItemDelegate>
#include <algorithm>

#include "form/look.h"
#include "platform/messages.h"

namespace editor {
namespace {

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

TListBox::TListBox(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSortingEnabled(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // All entries are one line of one font, so their sizes need not be measured one by one.
    setUniformItemSizes(true);
    setTextElideMode(Qt::ElideNone);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setItemDelegate(new FixedHeightDelegate(&scrollWidth_, this));
}

int TListBox::ItemIndex() const {
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.first().row();
}

void TListBox::SetItemIndex(int index) {
    if (index < 0) {
        clearSelection();
        return;
    }
    if (index < count()) setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
}

QString TListBox::Entry(int index) const {
    if (index < 0 || index >= count()) platform::ThrowListIndexOutOfBounds(index);
    return item(index)->text();
}

void TListBox::SetEntries(const std::vector<std::string>& entries) {
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(entries.size()));
    const QFontMetrics metrics(font());
    for (const std::string& entry : entries) texts.append(QString::fromStdString(entry));
    // The margins that the style puts on both sides of an entry's text.
    const int margins = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1);
    scrollWidth_ = form::ListExtent(entries, [&](std::size_t i) {
        return metrics.horizontalAdvance(texts[static_cast<qsizetype>(i)]) + margins;
    });
    clear();
    addItems(texts);
}

void TListBox::SetToolTips(const std::vector<std::string>& tips) {
    const int n = std::min(count(), static_cast<int>(tips.size()));
    for (int i = 0; i < n; ++i) {
        item(i)->setToolTip(QString::fromStdString(tips[static_cast<std::size_t>(i)]));
    }
}

void TListBox::ClickIfChanged(int before) {
    if (ItemIndex() != before) emit Click();
}

void TListBox::mousePressEvent(QMouseEvent* event) {
    const int before = ItemIndex();
    QListWidget::mousePressEvent(event);
    // A press on an entry is a click even when that entry was already chosen.
    if (event->button() == Qt::LeftButton && itemAt(event->position().toPoint()) != nullptr &&
        ItemIndex() >= 0) {
        emit Click();
        return;
    }
    ClickIfChanged(before);
}

void TListBox::mouseMoveEvent(QMouseEvent* event) {
    const int before = ItemIndex();
    QListWidget::mouseMoveEvent(event);
    ClickIfChanged(before);
}

void TListBox::mouseReleaseEvent(QMouseEvent* event) {
    const int before = ItemIndex();
    QListWidget::mouseReleaseEvent(event);
    ClickIfChanged(before);
}

void TListBox::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        emit Enter();
        return;
    }
    const QString text = event->text();
    const bool typed =
        !text.isEmpty() && text.at(0).isPrint() &&
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (typed) {
        emit Typed(text);
        return;
    }
    // Arrows and paging arrive here.
    const int before = ItemIndex();
    QListWidget::keyPressEvent(event);
    ClickIfChanged(before);
}

void TListBox::keyboardSearch(const QString&) {
    // The form chooses by typed prefix; see Typed.
}

QItemSelectionModel::SelectionFlags TListBox::selectionCommand(const QModelIndex& index,
                                                               const QEvent* event) const {
    // A press beside the entries or a Ctrl+press on the chosen one would
    // clear the selection; a list box keeps it.
    if (!index.isValid()) return QItemSelectionModel::NoUpdate;
    const QItemSelectionModel::SelectionFlags flags = QListWidget::selectionCommand(index, event);
    if (flags & (QItemSelectionModel::Deselect | QItemSelectionModel::Toggle)) {
        return QItemSelectionModel::NoUpdate;
    }
    return flags;
}

}  // namespace editor
