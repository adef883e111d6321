#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace editor {

// A modal message box as the window shows it. The window holds its boxes as
// such functions so that tests can take their place and no modal window opens.
using MessageBoxFunction =
    std::function<void(QWidget* parent, const QString& caption, const QString& text)>;

// The message dialog: modal, centred on its parent, no icon, one "OK" button
// that answers Enter and Esc.
void ShowMessageDialog(QWidget* parent, const QString& caption, const QString& text);

}  // namespace editor
