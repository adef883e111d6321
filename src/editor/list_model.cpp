/*
 * Answers a Qt view's questions about rows that stay in a form::ListRows, turning a row's UTF-8
 * text into a QString when the view asks for it. New rows reset the model and drop the tips set by
 * hand, so tips have to be set after the rows they belong to.
 */
#include "editor/list_model.h"

namespace editor {

void ListModel::SetRows(const form::ListRows& rows) {
    beginResetModel();
    rows_ = &rows;
    tips_.clear();
    endResetModel();
}

void ListModel::SetEntries(const std::vector<std::string>& entries) {
    beginResetModel();
    owned_ = entries;
    rows_ = &ownRows_;
    tips_.clear();
    endResetModel();
}

void ListModel::SetToolTips(const std::vector<std::string>& tips) {
    tips_.clear();
    tips_.reserve(tips.size());
    for (const std::string& tip : tips) tips_.push_back(QString::fromStdString(tip));
    if (rowCount() > 0) emit dataChanged(index(0), index(rowCount() - 1), {Qt::ToolTipRole});
}

void ListModel::RowsLookChanged() {
    if (rowCount() > 0) {
        emit dataChanged(index(0), index(rowCount() - 1),
                         {Qt::DisplayRole, Qt::ForegroundRole, Qt::ToolTipRole});
    }
}

int ListModel::rowCount(const QModelIndex& parent) const {
    // An entry has no children, so a valid parent counts 0 rows.
    return parent.isValid() ? 0 : static_cast<int>(rows_->Count());
}

QVariant ListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const auto row = static_cast<std::size_t>(index.row());
    switch (role) {
        case Qt::DisplayRole:
            return QString::fromStdString(rows_->Text(row));
        case Qt::ToolTipRole: {
            // With 2 tips set for 5 rows, rows 0 and 1 show those, even an empty one, and rows 2
            // to 4 show their own.
            if (row < tips_.size()) return tips_[row];
            const std::string tip = rows_->Tip(row);
            return tip.empty() ? QVariant() : QVariant(QString::fromStdString(tip));
        }
        case Qt::ForegroundRole:
            // A selected row is drawn as selected all the same: the style
            // takes the highlighted text's colour there.
            return rows_->Grey(row) ? QVariant(grey_) : QVariant();
        default:
            return {};
    }
}

}  // namespace editor
