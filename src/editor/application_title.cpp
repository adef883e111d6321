/*
 * Cuts the title out of the path by text search alone, so both separators count on every system.
 */
#include "editor/application_title.h"

#include <QCoreApplication>
#include <algorithm>

namespace editor {

QString ApplicationTitle(const QString& executablePath) {
    const qsizetype slash =
        std::max(executablePath.lastIndexOf(u'/'), executablePath.lastIndexOf(u'\\'));
    // Without a separator slash is -1, and mid(0) keeps the whole text.
    QString name = executablePath.mid(slash + 1);
    const qsizetype dot = name.indexOf(u'.');
    if (dot >= 0) name.truncate(dot);
    // A name such as ".exe" is empty by now, and at(0) below needs a character.
    if (name.isEmpty()) return name;
    // The first character may be a surrogate pair; it stays whole.
    const qsizetype first = name.at(0).isHighSurrogate() && name.size() > 1 ? 2 : 1;
    return name.left(first) + name.mid(first).toLower();
}

QString ApplicationTitle() { return ApplicationTitle(QCoreApplication::applicationFilePath()); }

}  // namespace editor
