/*
 * Passes the setting and the system's language to the form, which chooses, and loads Qt's
 * translation for Chinese alone.
 */
#include "editor/window_language.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "form/window_language.h"

namespace editor {

form::WindowLanguage SystemWindowLanguage() {
    const QByteArray chosen = qgetenv(form::kLanguageSetting);
    const QStringList system = QLocale::system().uiLanguages();
    // The system's preferred language comes first; an empty list gives an empty tag.
    const QByteArray tag = system.isEmpty() ? QByteArray() : system.first().toUtf8();
    return form::ChooseWindowLanguage(std::string_view(chosen.constData(), chosen.size()),
                                      std::string_view(tag.constData(), tag.size()));
}

bool InstallQtTranslation(QCoreApplication& application, form::WindowLanguage language) {
    if (language != form::WindowLanguage::Chinese) return false;
    // installTranslator takes no ownership, so the application, as parent, keeps it alive and
    // deletes it.
    auto* translator = new QTranslator(&application);
    if (!translator->load(QStringLiteral("qtbase_zh_CN"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // Otherwise it would stay, unused, until the application ends.
        delete translator;
        return false;
    }
    return application.installTranslator(translator);
}

}  // namespace editor
