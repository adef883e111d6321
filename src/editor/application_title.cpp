/*
 * Hands the executable's path to the form's title rule, with Qt's lower-casing as the callback.
 */
#include "editor/application_title.h"

#include <QCoreApplication>

#include "form/application_title.h"

namespace editor {

std::string LowerCase(std::string_view text) {
    // The size goes along because a string_view need not end in a null.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))
        .toLower()
        .toStdString();
}

QString ApplicationTitle() {
    return QString::fromStdString(
        form::ApplicationTitle(QCoreApplication::applicationFilePath().toStdString(), &LowerCase));
}

}  // namespace editor
