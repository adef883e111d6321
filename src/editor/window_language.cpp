/*
 * Passes the first of the system's user interface languages to the form's language choice, and
 * installs Qt's base translation when the window is Chinese.
 */
#include "editor/window_language.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "form/window_language.h"

namespace editor {

form::WindowLanguage SystemWindowLanguage() {
    const QStringList system = QLocale::system().uiLanguages();
    // first() must not be called on an empty list.
    return form::SystemWindowLanguage(system.isEmpty() ? std::string()
                                                       : system.first().toStdString());
}

bool InstallQtTranslation(QCoreApplication& application, form::WindowLanguage language) {
    if (language != form::WindowLanguage::Chinese) return false;
    // Qt keeps only a pointer to an installed translator, so the application owns it as its
    // parent.
    auto* translator = new QTranslator(&application);
    if (!translator->load(QStringLiteral("qtbase_zh_CN"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return application.installTranslator(translator);
}

}  // namespace editor
