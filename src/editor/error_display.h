#pragma once

#include <QString>
#include <string>
#include <string_view>

class QWidget;

namespace editor {

// The text that the error display shows for a message: the message, followed
// by "." when its last character sorts after "." ("Stream read error" gets
// one, "List index out of bounds (7)" and "Done." do not).
std::string ErrorDisplayText(std::string_view message);

// The error display's box: modal, stop icon, one "OK" button.
void ShowErrorBox(QWidget* parent, const QString& caption, const QString& text);

}  // namespace editor
