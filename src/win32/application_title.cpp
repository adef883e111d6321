/*
 * Derives the program's title from the path of its executable. One overload does the text work on
 * a given path, and the other feeds it the running program's own.
 */
#include "win32/application_title.h"

#include "platform/executable_path.h"
#include "platform/native_file.h"
#include "platform/windows_api.h"

namespace win32 {

std::string ApplicationTitle(std::wstring_view executablePath) {
    const std::size_t slash = executablePath.find_last_of(L"\\/");
    std::wstring name(slash == std::wstring_view::npos ? executablePath
                                                       : executablePath.substr(slash + 1));
    // Without a "." find gives npos, and substr then keeps the whole name.
    name = name.substr(0, name.find(L'.'));
    // name[0] below needs a character.
    if (name.empty()) return std::string();
    // The first character may be a surrogate pair; it stays whole.
    const std::size_t first = IS_HIGH_SURROGATE(name[0]) && name.size() > 1 ? 2 : 1;
    if (name.size() > first) {
        CharLowerBuffW(name.data() + first, static_cast<DWORD>(name.size() - first));
    }
    return platform::Utf8(name);
}

std::string ApplicationTitle() {
    return ApplicationTitle(platform::Wide(platform::ExecutablePath()));
}

}  // namespace win32
