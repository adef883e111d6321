#include "win32/system_language.h"

#include <string>

#include "form/window_language.h"
#include "platform/native_file.h"
#include "platform/windows_api.h"

namespace win32 {
namespace {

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
    return form::SystemWindowLanguage(UserInterfaceLanguage());
}

}  // namespace win32
