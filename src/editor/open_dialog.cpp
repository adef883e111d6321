/*
 * Keeps the dialog's settings and last answer in TOpenDialog, while the function in Choose does
 * the showing. The two free functions wrap Qt's dialogs and turn a cancel into an empty optional.
 */
#include "editor/open_dialog.h"

#include <QFileDialog>
#include <QStringList>
#include <utility>

namespace editor {

TOpenDialog::TOpenDialog() : Choose(ChooseFileToOpen) {}

bool TOpenDialog::Execute(QWidget* parent) {
    std::optional<std::string> chosen = Choose(parent, NameFilter(), InitialDir);
    // Leaves before FileName is touched, which is what keeps the earlier choice after a cancel.
    if (!chosen) return false;
    FileName = std::move(*chosen);
    return true;
}

QString TOpenDialog::NameFilter() const {
    return FilterDescription + QStringLiteral(" (") + FilterPattern + QStringLiteral(")");
}

std::optional<std::string> ChooseFileToOpen(QWidget* parent, const QString& nameFilter,
                                            const QString& initialDir) {
    QFileDialog dialog(parent, QString(), initialDir);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // ExistingFile would refuse a typed name that is not on disk.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(nameFilter);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty()) return std::nullopt;
    return files.first().toStdString();
}

std::optional<std::string> ChooseFolderToOpen(QWidget* parent, const QString& caption) {
    const QString folder = QFileDialog::getExistingDirectory(parent, caption);
    // Qt reports a cancelled folder choice as an empty string.
    if (folder.isEmpty()) return std::nullopt;
    return folder.toStdString();
}

}  // namespace editor
