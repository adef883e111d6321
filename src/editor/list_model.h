#pragma once

#include <QAbstractListModel>
#include <QColor>
#include <QString>
#include <string>
#include <vector>

#include "form/view.h"

namespace editor {

// The rows of a list box as Qt's views ask for them: each row's text is read
// from the rows it was given as the row is drawn, so that a list of 100,000
// entries costs no more to show than the rows on screen.
class ListModel : public QAbstractListModel {
    Q_OBJECT

  public:
    explicit ListModel(QObject* parent = nullptr) : QAbstractListModel(parent) {}

    // Rows held elsewhere, read until the next SetRows or SetEntries.
    void SetRows(const form::ListRows& rows);
    // Rows of its own, a copy of `entries`.
    void SetEntries(const std::vector<std::string>& entries);
    // What hovering each row shows, in row order; these win over the rows'
    // own tips until the next SetRows or SetEntries.
    void SetToolTips(const std::vector<std::string>& tips);
    // The rows look otherwise (grey, tips), their count unchanged.
    void RowsLookChanged();
    // The colour of the rows that the form greys.
    void SetGreyColour(const QColor& grey) { grey_ = grey; }

    const form::ListRows& Rows() const { return *rows_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

  private:
    std::vector<std::string> owned_;
    form::TextRows ownRows_{owned_};
    const form::ListRows* rows_ = &ownRows_;
    std::vector<QString> tips_;
    QColor grey_;
};

}  // namespace editor
