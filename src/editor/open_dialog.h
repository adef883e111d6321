#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <string>

class QWidget;

namespace editor {

// The file-open dialog of the window: one filter, one file, and the name of
// the file last chosen. Showing it goes through `Choose`, so that tests can
// answer in place of a user.
class TOpenDialog {
  public:
    // Shows a modal dialog with the filter, starting in `initialDir` (the
    // system's choice when empty), and returns the chosen file's path in
    // UTF-8, or nothing when the user cancels.
    using Chooser = std::function<std::optional<std::string>(
        QWidget* parent, const QString& nameFilter, const QString& initialDir)>;

    TOpenDialog();

    // True when a file was chosen; it is then the `FileName`. A cancel leaves
    // `FileName` as it was, empty before the first choice.
    bool Execute(QWidget* parent);

    // The filter as the dialog lists it: "存档 (*.sav)".
    QString NameFilter() const;

    QString FilterDescription;
    QString FilterPattern;
    QString InitialDir;
    std::string FileName;
    Chooser Choose;
};

// The real dialog. A typed name of a file that does not exist is accepted and
// no extension is added; nothing else is set (no title).
std::optional<std::string> ChooseFileToOpen(QWidget* parent, const QString& nameFilter,
                                            const QString& initialDir);

// The system's folder chooser, showing folders only; the chosen folder's path
// in UTF-8, or nothing when the user cancels.
using FolderChooser =
    std::function<std::optional<std::string>(QWidget* parent, const QString& caption)>;
std::optional<std::string> ChooseFolderToOpen(QWidget* parent, const QString& caption);

}  // namespace editor
