#pragma once

#include <QString>

namespace editor {

// The application's title, which captions every message box: the executable's
// file name up to its first ".", the first character as it stands and the
// rest in lower case ("C:\Games\InvEditor.exe" gives "Inveditor").
QString ApplicationTitle(const QString& executablePath);

// The title of the running program.
QString ApplicationTitle();

}  // namespace editor
