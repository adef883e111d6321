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

int ListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_->Count());
}

QVariant ListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const auto row = static_cast<std::size_t>(index.row());
    switch (role) {
        case Qt::DisplayRole:
            return QString::fromStdString(rows_->Text(row));
        case Qt::ToolTipRole:
            return row < tips_.size() ? QVariant(tips_[row]) : QVariant();
        default:
            return {};
    }
}

}  // namespace editor
