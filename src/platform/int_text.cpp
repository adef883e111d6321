#include "platform/int_text.h"

#include <charconv>
#include <system_error>

#include "platform/error.h"
#include "platform/messages.h"

namespace platform {

std::int32_t StrToInt(std::string_view text) {
    // std::from_chars takes a minus but no plus; a plus before a minus stays
    // and fails there.
    std::string_view digits = text;
    if (digits.size() > 1 && digits[0] == '+' && digits[1] != '-') digits.remove_prefix(1);
    std::int32_t value = 0;
    const char* const end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, value);
    if (error != std::errc() || stop != end) throw Error(FormatMessage(msg::kNotAnInteger, text));
    return value;
}

std::string IntToStr(std::int64_t value) { return std::to_string(value); }

}  // namespace platform
