/*
 * Derives the program's title from the executable's path, lending the form's rule a system
 * lower-casing function.
 */
#include "win32/application_title.h"

#include "form/application_title.h"
#include "platform/executable_path.h"
#include "platform/native_file.h"
#include "platform/windows_api.h"

namespace win32 {

std::string LowerCase(std::string_view text) {
    std::wstring wide = platform::Wide(text);
    // Lowers in place, by explicit length rather than up to a NUL.
    if (!wide.empty()) CharLowerBuffW(wide.data(), static_cast<DWORD>(wide.size()));
    return platform::Utf8(wide);
}

std::string ApplicationTitle() {
    return form::ApplicationTitle(platform::ExecutablePath(), &LowerCase);
}

}  // namespace win32
