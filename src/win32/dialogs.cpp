/*
 * Puts the window's questions to the user through modal system dialogs and turns each outcome into
 * a plain value. Texts go in as UTF-16 made from UTF-8, and chosen paths come back as UTF-8. A
 * cancel and a failed dialog end in the same answer: nothing from the file and folder pickers, -1
 * from the menu, Cancel from the close question. TOpenDialog keeps the filter and start folder and
 * reaches the file dialog through its Choose function.
 */
#include "win32/dialogs.h"

#include <commdlg.h>
#include <shobjidl.h>

#include <iterator>
#include <utility>

#include "platform/native_file.h"
#include "win32/windows_controls.h"

namespace win32 {

void ShowErrorBox(HWND owner, const std::string& caption, const std::string& text) {
    MessageBoxW(owner, platform::Wide(text).c_str(), platform::Wide(caption).c_str(),
                MB_OK | MB_ICONSTOP);
}

void ShowMessageDialog(HWND owner, const std::string& caption, const std::string& text) {
    MessageBoxW(owner, platform::Wide(text).c_str(), platform::Wide(caption).c_str(), MB_OK);
}

form::CloseAnswer AskCloseQuestion(HWND owner, const std::string& caption, const std::string& text,
                                   const std::string& save, const std::string& dontSave,
                                   const std::string& cancel) {
    const std::wstring wideCaption = platform::Wide(caption);
    const std::wstring wideText = platform::Wide(text);
    // Looked up, not linked: only the common controls that the program's
    // manifest asks for have it, and a program without them must still start.
    using TaskDialogFunction = HRESULT(WINAPI*)(const TASKDIALOGCONFIG*, int*, int*, BOOL*);
    HMODULE controls = GetModuleHandleW(L"comctl32.dll");
    // GetModuleHandleW loads nothing, so a null module or a missing export both lead to the
    // message box below.
    auto* taskDialog = controls ? reinterpret_cast<TaskDialogFunction>(reinterpret_cast<void*>(
                                      GetProcAddress(controls, "TaskDialogIndirect")))
                                : nullptr;
    if (taskDialog) {
        const std::wstring saveText = platform::Wide(save);
        const std::wstring dontSaveText = platform::Wide(dontSave);
        const std::wstring cancelText = platform::Wide(cancel);
        // The buttons only point at the three wide strings, which must therefore live until the
        // dialog returns. Their ids are what comes back in `pressed`.
        const TASKDIALOG_BUTTON buttons[] = {{IDYES, saveText.c_str()},
                                             {IDNO, dontSaveText.c_str()},
                                             {IDCANCEL, cancelText.c_str()}};
        TASKDIALOGCONFIG config{};
        config.cbSize = sizeof config;
        config.hwndParent = owner;
        // Esc and the close box answer cancel.
        config.dwFlags = TDF_ALLOW_DIALOG_CANCELLATION | TDF_POSITION_RELATIVE_TO_WINDOW;
        config.pszWindowTitle = wideCaption.c_str();
        config.pszContent = wideText.c_str();
        config.cButtons = static_cast<UINT>(std::size(buttons));
        config.pButtons = buttons;
        // Enter saves, unless the focus has moved to another button.
        config.nDefaultButton = IDYES;
        int pressed = IDCANCEL;
        // A task dialog that fails to open falls through to the message box, so the question is
        // still asked.
        if (SUCCEEDED(taskDialog(&config, &pressed, nullptr, nullptr))) {
            if (pressed == IDYES) return form::CloseAnswer::Save;
            if (pressed == IDNO) return form::CloseAnswer::DontSave;
            return form::CloseAnswer::Cancel;
        }
    }
    switch (MessageBoxW(owner, wideText.c_str(), wideCaption.c_str(),
                        MB_YESNOCANCEL | MB_ICONQUESTION)) {
        case IDYES:
            return form::CloseAnswer::Save;
        case IDNO:
            return form::CloseAnswer::DontSave;
        // Takes in IDCANCEL and also 0, which MessageBoxW returns when it fails: without a clear
        // answer the window stays open.
        default:
            return form::CloseAnswer::Cancel;
    }
}

TOpenDialog::TOpenDialog() : Choose(ChooseFileToOpen) {}

bool TOpenDialog::Execute(HWND owner) {
    // Description "Saves" and pattern "*.sav" become Saves NUL *.sav NUL; the terminator that
    // c_str() supplies is the further NUL that closes the list.
    std::wstring filter = platform::Wide(FilterDescription);
    filter.push_back(L'\0');
    filter += platform::Wide(FilterPattern);
    filter.push_back(L'\0');
    std::optional<std::string> chosen = Choose(owner, filter, platform::Wide(InitialDir));
    // Leaves before FileName is touched, so the earlier choice survives a cancel.
    if (!chosen) return false;
    FileName = std::move(*chosen);
    return true;
}

std::optional<std::string> ChooseFileToOpen(HWND owner, const std::wstring& filter,
                                            const std::wstring& initialDir) {
    // Room for the longest path the system names, so that no folder is too deep.
    std::wstring file(32768, L'\0');
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    // The list ends with an empty entry: one NUL more than the last entry's.
    dialog.lpstrFilter = filter.c_str();
    dialog.nFilterIndex = 1;
    // The buffer starts as all NULs, so the name field opens empty; the dialog writes the chosen
    // path over it.
    dialog.lpstrFile = file.data();
    dialog.nMaxFile = static_cast<DWORD>(file.size());
    if (!initialDir.empty()) dialog.lpstrInitialDir = initialDir.c_str();
    dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_ENABLESIZING;
    if (!GetOpenFileNameW(&dialog)) return std::nullopt;
    // c_str() stops at the path's own NUL; the whole string would bring all 32768 characters
    // along.
    return platform::Utf8(file.c_str());
}

std::optional<std::string> ChooseFolderToOpen(HWND owner, const std::string& caption) {
    IFileOpenDialog* dialog = nullptr;
    if (FAILED(CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER,
                                IID_PPV_ARGS(&dialog)))) {
        return std::nullopt;
    }
    std::optional<std::string> chosen;
    DWORD options = 0;
    const std::wstring title = platform::Wide(caption);
    // The default options are read first so that the two flags add to them. Show reports a cancel
    // as a failure, which ends the chain with `chosen` still empty. FOS_FORCEFILESYSTEM keeps out
    // items that have no path for GetDisplayName to give.
    if (SUCCEEDED(dialog->GetOptions(&options)) &&
        SUCCEEDED(dialog->SetOptions(options | FOS_PICKFOLDERS | FOS_FORCEFILESYSTEM)) &&
        SUCCEEDED(dialog->SetTitle(title.c_str())) && SUCCEEDED(dialog->Show(owner))) {
        IShellItem* item = nullptr;
        if (SUCCEEDED(dialog->GetResult(&item))) {
            wchar_t* path = nullptr;
            if (SUCCEEDED(item->GetDisplayName(SIGDN_FILESYSPATH, &path))) {
                chosen = platform::Utf8(path);
                // The path is the caller's to free, with COM's allocator; the item and the dialog
                // are each released once.
                CoTaskMemFree(path);
            }
            item->Release();
        }
    }
    dialog->Release();
    return chosen;
}

int PopUpMenu(HWND owner, POINT at, const std::vector<form::MenuEntry>& entries) {
    HMENU menu = CreatePopupMenu();
    if (!menu) return -1;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const form::MenuEntry& entry = entries[i];
        // The keys stand right of the text, as in every menu of the system.
        const std::wstring text =
            platform::Wide(entry.keys.empty() ? entry.text : entry.text + "\t" + entry.keys);
        // Ids start at 1 because TrackPopupMenu returns 0 when nothing is chosen. The first entry
        // has id 1 and comes back as 0; a dismissed menu gives 0 and comes back as -1.
        AppendMenuW(menu, MF_STRING | (entry.enabled ? 0 : MF_GRAYED), i + 1, text.c_str());
    }
    const int chosen = static_cast<int>(TrackPopupMenu(
        menu, TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON, at.x, at.y, 0, owner, nullptr));
    DestroyMenu(menu);
    return chosen - 1;
}

}  // namespace win32
