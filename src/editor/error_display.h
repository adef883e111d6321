#pragma once

#include <QString>
#include <string>
#include <string_view>

class QWidget;

namespace editor {

// The error display's box: modal, stop icon, one "OK" button.
void ShowErrorBox(QWidget* parent, const QString& caption, const QString& text);

}  // namespace editor
