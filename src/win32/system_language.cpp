#include "win32/system_language.h"

#include <string>

#include "form/window_language.h"
#include "platform/native_file.h"
#include "platform/windows_api.h"

namespace win32 {
namespace {

std::string Setting(const wchar_t* name) {
    std::wstring value(64, L'\0');
    const DWORD n = GetEnvironmentVariableW(name, value.data(), static_cast<DWORD>(value.size()));
    // Longer values name no language the window knows.
    if (n == 0 || n >= value.size()) return std::string();
    value.resize(n);
    return platform::Utf8(value);
}

// The user interface language as a tag such as "zh-CN"; empty when the
// system does not name it.
std::string UserInterfaceLanguage() {
    wchar_t tag[LOCALE_NAME_MAX_LENGTH] = {};
    const LCID locale = MAKELCID(GetUserDefaultUILanguage(), SORT_DEFAULT);
    if (LCIDToLocaleName(locale, tag, LOCALE_NAME_MAX_LENGTH, 0) <= 0) return std::string();
    return platform::Utf8(tag);
}

}  // namespace

form::WindowLanguage SystemWindowLanguage() {
    const std::wstring name = platform::Wide(form::kLanguageSetting);
    return form::ChooseWindowLanguage(Setting(name.c_str()), UserInterfaceLanguage());
}

}  // namespace win32
