#include "catalog/folder_locations.h"
#include "editor/editor_application.h"
#include "editor/unit1.h"
#include "editor/window_language.h"
#include "form/window_language.h"
#include "platform/executable_path.h"

int main(int argc, char** argv) {
    editor::EditorApplication application(argc, argv);
    const form::WindowLanguage language = application.Language();
    editor::InstallQtTranslation(application, language);
    // The editor sits in the game's folder and finds every data file from there.
    editor::TForm1 Form1(catalog::GameFolderOf(platform::ExecutablePath()), language);
    Form1.show();
    return application.exec();
}
