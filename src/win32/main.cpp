#include <objbase.h>

#include <exception>

#include "catalog/folder_locations.h"
#include "form/editor_form.h"
#include "form/failure_text.h"
#include "platform/executable_path.h"
#include "win32/application_title.h"
#include "win32/dialogs.h"
#include "win32/system_language.h"
#include "win32/unit1.h"
#include "win32/windows_controls.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    // The file dialog hosts the shell's own components, which need COM; the
    // controls come from the common controls that the manifest names.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    int code = 1;
    const form::WindowLanguage language = win32::SystemWindowLanguage();
    try {
        // The editor sits in the game's folder and finds every data file from there.
        win32::TForm1 Form1(catalog::GameFolderOf(platform::ExecutablePath()), language);
        Form1.Show();
        code = win32::RunMessageLoop(Form1.Handle());
    } catch (...) {
        win32::ShowErrorBox(
            nullptr, win32::ApplicationTitle(),
            form::ErrorDisplayText(form::FailureText(std::current_exception(), language)));
    }
    if (SUCCEEDED(com)) CoUninitialize();
    return code;
}
