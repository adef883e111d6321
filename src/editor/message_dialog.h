#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace editor {

// A modal message box as the window shows it. The window holds its boxes as
// such functions so that tests can take their place and no modal window opens.
using MessageBoxFunction =
    std::function<void(QWidget* parent, const QString& caption, const QString& text)>;

// A modal box centred on its parent, with one "OK" button that answers Enter
// and Esc: what the message dialog and the error display both show.
enum class BoxIcon { None, Stop };
void ShowOkBox(BoxIcon icon, QWidget* parent, const QString& caption, const QString& text);

// The message dialog: the box without an icon.
void ShowMessageDialog(QWidget* parent, const QString& caption, const QString& text);

}  // namespace editor
