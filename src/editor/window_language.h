#pragma once

#include <QCoreApplication>

#include "platform/messages.h"

namespace editor {

// The window's language on this system: the player's INVEDITOR_LANG, else
// the language of the system's user interface.
platform::WindowLanguage SystemWindowLanguage();

// Lets Qt's own dialogs and buttons speak Chinese when the window does: Qt's
// translation for it comes with the system's Qt. False when none is found,
// which leaves them in English.
bool InstallQtTranslation(QCoreApplication& application, platform::WindowLanguage language);

}  // namespace editor
