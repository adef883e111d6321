#include <QStringList>
#include <QTimer>
#include <algorithm>
#include <iostream>
#include <optional>

#include "editor/editor_application.h"
#include "editor/unit1.h"
#include "editor/window_language.h"
#include "form/window_arguments.h"
#include "form/window_language.h"
#include "form/window_start.h"
#include "platform/environment.h"
#include "session/remembered_folders.h"

int main(int argc, char** argv) {
    form::WindowArguments arguments;
    int code = 0;
    // Help and version are answered before Qt, which needs a display. What
    // does not parse here may hold Qt's own options (-style, -platform),
    // which the application takes away; what is left is read again below.
    const std::vector<std::string> given = platform::Utf8Arguments(argc, argv);
    const bool qtOptions = std::any_of(given.begin(), given.end(), [](const std::string& arg) {
        return arg.size() > 1 && arg[0] == '-' && arg[1] != '-';
    });
    if (const std::optional<std::string> answer = form::AnswerWithoutWindow(given, arguments, code);
        answer && (code == 0 || !qtOptions)) {
        (code == 0 ? std::cout : std::cerr) << *answer;
        return code;
    }
    editor::EditorApplication application(argc, argv);
    std::vector<std::string> left;
    const QStringList qtLeft = application.arguments();
    for (qsizetype i = 1; i < qtLeft.size(); ++i) left.push_back(qtLeft[i].toStdString());
    if (const std::optional<std::string> answer =
            form::AnswerWithoutWindow(left, arguments, code)) {
        (code == 0 ? std::cout : std::cerr) << *answer;
        return code;
    }
    const form::WindowLanguage language = application.Language();
    editor::InstallQtTranslation(application, language);
    // Remembered on Linux only: on Windows the editor lives in the game's folder.
    form::WindowStart start(arguments, session::UsersRememberedFile());
    editor::TForm1 Form1(start.GameFolder(), language, start.Remembered());
    Form1.show();
    // Once the event loop runs, so that the window is painted behind the
    // dialogs that the start may open.
    QTimer::singleShot(0, &Form1, [&] { start.Begin(Form1.Form()); });
    return application.exec();
}
