/*
 * Walks both names in step, one decoded character at a time, so spellings of different byte length
 * can still match.
 */
#include "platform/name_case.h"

#include <utf8proc.h>

#include "platform/unicode_text.h"

namespace platform {

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        const char32_t x = NextCharacter(a, i);
        const char32_t y = NextCharacter(b, j);
        if (x == y) continue;
        // Values from kBrokenByte up match only an equal value, caught above, and never reach the
        // case mapping.
        if (x >= kBrokenByte || y >= kBrokenByte) return false;
        if (utf8proc_toupper(static_cast<utf8proc_int32_t>(x)) !=
            utf8proc_toupper(static_cast<utf8proc_int32_t>(y))) {
            return false;
        }
    }
    return i == a.size() && j == b.size();
}

}  // namespace platform
