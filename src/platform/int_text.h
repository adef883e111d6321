#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// Strict conversion of a decimal text: an optional sign and at least one digit,
// nothing else, within the range of a 32-bit signed integer. Anything else
// (the empty text included) fails with "'<text>' is not a valid integer value".
std::int32_t StrToInt(std::string_view text);

std::string IntToStr(std::int64_t value);

}  // namespace platform
