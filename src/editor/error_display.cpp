#include "editor/error_display.h"

#include <QMessageBox>
#include <QPushButton>

namespace editor {

std::string ErrorDisplayText(std::string_view message) {
    std::string text(message);
    // Bytes, not characters: the last byte of a multi-byte character always
    // sorts after ".", as its first byte does.
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text.push_back('.');
    return text;
}

void ShowErrorBox(QWidget* parent, const QString& caption, const QString& text) {
    QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::NoButton, parent);
    // Messages carry file names, which must never be read as markup.
    box.setTextFormat(Qt::PlainText);
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
}

}  // namespace editor
