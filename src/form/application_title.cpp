#include "form/application_title.h"

namespace form {

std::string ApplicationTitle(std::string_view executablePath, const LowerCase& lowerCase) {
    const std::size_t slash = executablePath.find_last_of("\\/");
    std::string_view name =
        slash == std::string_view::npos ? executablePath : executablePath.substr(slash + 1);
    name = name.substr(0, name.find('.'));
    if (name.empty()) return std::string();
    // The first character stays whole: its lead byte and the bytes that
    // continue it.
    std::size_t first = 1;
    while (first < name.size() && (static_cast<unsigned char>(name[first]) & 0xC0) == 0x80) {
        ++first;
    }
    return std::string(name.substr(0, first)) + lowerCase(name.substr(first));
}

}  // namespace form
