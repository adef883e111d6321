/*
 * Passes the call on to ShowOkBox with the stop icon fixed.
 */
#include "editor/error_display.h"

#include "editor/message_dialog.h"

namespace editor {

void ShowErrorBox(QWidget* parent, const QString& caption, const QString& text) {
    ShowOkBox(BoxIcon::Stop, parent, caption, text);
}

}  // namespace editor
