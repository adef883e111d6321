#include "editor/open_dialog.h"

#include <QFileDialog>
#include <QStringList>
#include <utility>

namespace editor {

TOpenDialog::TOpenDialog() : Choose(ChooseFileToOpen) {}

bool TOpenDialog::Execute(QWidget* parent) {
    std::optional<std::string> chosen = Choose(parent, NameFilter());
    if (!chosen) return false;
    FileName = std::move(*chosen);
    return true;
}

QString TOpenDialog::NameFilter() const {
    return FilterDescription + QStringLiteral(" (") + FilterPattern + QStringLiteral(")");
}

std::optional<std::string> ChooseFileToOpen(QWidget* parent, const QString& nameFilter) {
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(nameFilter);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty()) return std::nullopt;
    return files.first().toStdString();
}

}  // namespace editor
