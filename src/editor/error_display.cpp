#include "editor/error_display.h"

#include "editor/message_dialog.h"

namespace editor {

std::string ErrorDisplayText(std::string_view message) {
    std::string text(message);
    // Bytes, not characters: the last byte of a multi-byte character always
    // sorts after ".", as its first byte does.
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text.push_back('.');
    return text;
}

void ShowErrorBox(QWidget* parent, const QString& caption, const QString& text) {
    ShowOkBox(BoxIcon::Stop, parent, caption, text);
}

}  // namespace editor
