/*
 * Converts between decimal text and integers. StrToInt gathers the digits as a positive 64-bit
 * number, applies the sign last and then checks the 32-bit range.
 */
#include "platform/int_text.h"

#include <limits>

#include "platform/error.h"
#include "platform/messages.h"

namespace platform {

std::int32_t StrToInt(std::string_view text) {
    std::string_view digits = text;
    bool negative = false;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    std::int64_t value = 0;
    bool ok = !digits.empty();
    for (const char c : digits) {
        if (c < '0' || c > '9') {
            ok = false;
            break;
        }
        value = value * 10 + (c - '0');
        // One more than the largest positive value is let through, so that "-2147483648" works;
        // without the minus sign the check after the loop refuses it. Stopping here also keeps
        // long digit strings from overflowing 64 bits.
        if (value > std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1) {
            ok = false;
            break;
        }
    }
    if (negative) value = -value;
    if (!ok || value > std::numeric_limits<std::int32_t>::max() ||
        value < std::numeric_limits<std::int32_t>::min()) {
        throw Error(FormatMessage(msg::kNotAnInteger, text));
    }
    return static_cast<std::int32_t>(value);
}

std::string IntToStr(std::int64_t value) { return std::to_string(value); }

}  // namespace platform
