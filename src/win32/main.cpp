#include <objbase.h>

#include <exception>

#include "form/editor_form.h"
#include "form/failure_text.h"
#include "form/window_arguments.h"
#include "form/window_start.h"
#include "platform/environment.h"
#include "win32/application_title.h"
#include "win32/dialogs.h"
#include "win32/system_language.h"
#include "win32/unit1.h"
#include "win32/windows_controls.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    // Asked for help or the version, or given what it does not take, the
    // program answers in a message box and opens no window.
    const form::WindowLanguage language = win32::SystemWindowLanguage();
    form::WindowArguments arguments;
    int code = 0;
    if (const std::optional<std::string> answer =
            form::AnswerWithoutWindow(platform::Utf8Arguments(0, nullptr), arguments, code,
                                      form::WindowsWindowUsage(language))) {
        (code == 0 ? win32::ShowMessageDialog : win32::ShowErrorBox)(
            nullptr, win32::ApplicationTitle(), *answer);
        return code;
    }
    // The file dialog hosts the shell's own components, which need COM; the
    // controls come from the common controls that the manifest names.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    code = 1;
    try {
        // The editor sits in the game's folder and finds every data file from
        // there, unless told another; it remembers nothing between runs.
        form::WindowStart start(arguments, std::nullopt);
        win32::TForm1 Form1(start.GameFolder(), language);
        Form1.Show();
        start.Begin(Form1.Form());
        code = win32::RunMessageLoop(Form1.Handle());
    } catch (...) {
        win32::ShowErrorBox(
            nullptr, win32::ApplicationTitle(),
            form::ErrorDisplayText(form::FailureText(std::current_exception(), language)));
    }
    if (SUCCEEDED(com)) CoUninitialize();
    return code;
}
