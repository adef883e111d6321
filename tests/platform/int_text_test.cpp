/*
 * Checks that StrToInt takes an optional sign and decimal digits within the 32-bit range, and
 * refuses other text with an error that quotes it.
 */
#include "platform/int_text.h"

#include <gtest/gtest.h>

#include "support/error_message.h"

namespace {

struct Valid {
    const char* text;
    std::int32_t value;
};

TEST(StrToInt, AcceptsPlainDecimalsWithinRange) {
    // The lowest value is written as -2147483647 - 1 because 2147483648 alone does not fit a
    // 32-bit int.
    const Valid cases[] = {
        {"0", 0},    {"7", 7},   {"65279", 65279},           {"-1", -1},
        {"+12", 12}, {"007", 7}, {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1}};
    for (const auto& c : cases) EXPECT_EQ(platform::StrToInt(c.text), c.value) << c.text;
}

TEST(StrToInt, RejectsEverythingElseWithTheTextInTheMessage) {
    const char* cases[] = {"",    " 1",         "1 ",          "-",
                           "+",   "1.5",        "0x10",        "abc",
                           "12a", "2147483648", "-2147483649", "99999999999999999999",
                           "+-5", "-+5",        "++5",         "--5"};
    for (const char* text : cases) {
        // Empty text is quoted like the rest, as ''.
        EXPECT_EQ(testsupport::MessageOf([&] { platform::StrToInt(text); }),
                  std::string("'") + text + "' is not a valid integer value");
    }
}

}  // namespace
