#include "editor/application_icon.h"

#include <QDirIterator>

namespace editor {

QIcon ApplicationIcon() {
    // The program carries the desktop's PNGs (packaging/icons/hicolor/), one
    // for each size; QIcon picks the one nearest to what is drawn.
    QIcon icon;
    QDirIterator images(QStringLiteral(":/icons"), {QStringLiteral("*.png")}, QDir::Files,
                        QDirIterator::Subdirectories);
    while (images.hasNext()) icon.addFile(images.next());
    return icon;
}

}  // namespace editor
