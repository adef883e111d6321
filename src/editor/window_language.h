#pragma once

#include <QCoreApplication>

#include "form/window_language.h"

namespace editor {

// The window's language on this system: the player's INVEDITOR_LANG, else
// the language of the system's user interface.
form::WindowLanguage SystemWindowLanguage();

// Lets Qt's own dialogs and buttons speak Chinese when the window does: Qt's
// translation for it comes with the system's Qt. False when none is found,
// which leaves them in English.
bool InstallQtTranslation(QCoreApplication& application, form::WindowLanguage language);

}  // namespace editor
