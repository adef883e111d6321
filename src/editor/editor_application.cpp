#include "editor/editor_application.h"

#include <exception>

#include "editor/application_icon.h"
#include "editor/application_title.h"
#include "editor/error_display.h"
#include "editor/window_language.h"
#include "form/editor_form.h"
#include "form/failure_text.h"

namespace editor {

namespace {
// Keys typed within this many milliseconds make one prefix in a list box.
constexpr int kKeyboardInputInterval = 500;
}  // namespace

EditorApplication::EditorApplication(int& argc, char** argv)
    : QApplication(argc, argv), language_(SystemWindowLanguage()) {
    setKeyboardInputInterval(kKeyboardInputInterval);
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
