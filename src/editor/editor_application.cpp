#include "editor/editor_application.h"

#include <exception>

#include "editor/application_icon.h"
#include "editor/application_title.h"
#include "editor/error_display.h"
#include "editor/window_language.h"
#include "form/editor_form.h"
#include "form/failure_text.h"
#include "form/typed_prefix.h"

namespace editor {

EditorApplication::EditorApplication(int& argc, char** argv)
    : QApplication(argc, argv), language_(SystemWindowLanguage()) {
    // The type choice finds its entries by typed letters as Qt's own search
    // does; the letters make one prefix by the pause that the lists' typed
    // prefix takes.
    setKeyboardInputInterval(static_cast<int>(form::kTypedPrefixPause.count()));
    setWindowIcon(ApplicationIcon());
    // Names the desktop launcher, whose icon a Wayland desktop shows.
    setDesktopFileName(QStringLiteral("inveditor"));
}

bool EditorApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ShowErrorBox(activeWindow(), ApplicationTitle(),
                     QString::fromStdString(form::ErrorDisplayText(
                         form::FailureText(std::current_exception(), language_))));
    }
    return false;
}

}  // namespace editor
