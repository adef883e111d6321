/*
 * Builds one box on the stack and runs its modal loop, so a call returns only once the user has
 * closed the box.
 */
#include "editor/message_dialog.h"

#include <QMessageBox>
#include <QPushButton>

namespace editor {

void ShowOkBox(BoxIcon icon, QWidget* parent, const QString& caption, const QString& text) {
    QMessageBox box(icon == BoxIcon::Stop ? QMessageBox::Critical : QMessageBox::NoIcon, caption,
                    text, QMessageBox::NoButton, parent);
    // Messages carry file names, which must never be read as markup.
    box.setTextFormat(Qt::PlainText);
    // Added with a text of its own, since a standard button takes its label from Qt's translation.
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
}

void ShowMessageDialog(QWidget* parent, const QString& caption, const QString& text) {
    ShowOkBox(BoxIcon::None, parent, caption, text);
}

}  // namespace editor
