/*
 * Reads environment and arguments through the wide Windows calls and converts them to UTF-8.
 */
#include "platform/environment.h"
#include "platform/native_file.h"
#include "platform/windows_api.h"
// clang-format off
#include <shellapi.h>  // after <windows.h>
// clang-format on

namespace platform {

std::optional<std::string> EnvironmentValue(std::string_view name) {
    const std::wstring wideName = Wide(name);
    // This size counts the terminating null: 0 means no value, 1 an empty one.
    const DWORD size = GetEnvironmentVariableW(wideName.c_str(), nullptr, 0);
    if (size <= 1) return std::nullopt;
    std::wstring value(size, L'\0');
    const DWORD n = GetEnvironmentVariableW(wideName.c_str(), value.data(), size);
    // On success n leaves out the null, so n >= size means the value grew between the two calls.
    if (n == 0 || n >= size) return std::nullopt;
    value.resize(n);
    return Utf8(value);
}

std::vector<std::string> Utf8Arguments(int argc, char** argv) {
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    // Falls back to the narrow arguments when the split fails.
    if (wide == nullptr) return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
    std::vector<std::string> args;
    for (int i = 1; i < count; ++i) args.push_back(Utf8(wide[i]));
    LocalFree(wide);
    return args;
}

}  // namespace platform
