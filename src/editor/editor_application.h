#pragma once

#include <QApplication>

namespace editor {

// The application object of the editor. Every handler of the window guards
// itself; `notify` is only the last net for an error that escapes anyway, so
// that it is shown instead of ending the program inside Qt.
class EditorApplication : public QApplication {
  public:
    EditorApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace editor
