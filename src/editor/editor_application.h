#pragma once

#include <QApplication>

#include "form/window_language.h"

namespace editor {

// The application object of the editor. Every handler of the window guards
// itself; `notify` is only the last net for an error that escapes anyway, so
// that it is shown, in the window's language, instead of ending the program
// inside Qt.
class EditorApplication : public QApplication {
  public:
    EditorApplication(int& argc, char** argv);

    // The language of the window and of the application's messages: the
    // system's, as the player may choose it.
    form::WindowLanguage Language() const noexcept { return language_; }

    bool notify(QObject* receiver, QEvent* event) override;

  private:
    form::WindowLanguage language_;
};

}  // namespace editor
