#pragma once

#include <string_view>

namespace catalog {

// Trimming removes bytes of value 32 or less: blanks, tabs, line ends and the
// other control characters. Bytes of multi-byte characters are never blank.
inline bool IsBlankByte(char c) { return static_cast<unsigned char>(c) <= 32; }

inline std::string_view TrimLeft(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && IsBlankByte(text[i])) ++i;
    return text.substr(i);
}

inline std::string_view Trim(std::string_view text) {
    text = TrimLeft(text);
    std::size_t n = text.size();
    while (n > 0 && IsBlankByte(text[n - 1])) --n;
    return text.substr(0, n);
}

}  // namespace catalog
