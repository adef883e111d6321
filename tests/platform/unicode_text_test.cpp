#include "platform/unicode_text.h"

#include <gtest/gtest.h>

namespace {

TEST(DisplayWidth, CountsTheColumnsATerminalGives) {
    struct Case {
        const char* text;
        std::size_t width;
    };
    const Case cases[] = {
        {"", 0},
        {"itm_sword", 9},
        {"长剑", 4},
        {"itm_club 木 棒", 14},
        {"Übungsaxt", 9},
        {"Epe\xCC\x81"
         "e",
         4},  // a combining mark takes no column
        {"한국", 4},
        {"ｓ", 2},    // full-width Latin
        {"a\tb", 2},  // a control character takes none
        {"\xFF"
         "a",
         2},              // a broken byte shows as one replacement character
        {"\xE5\x89", 1},  // a character cut short is one broken part
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::DisplayWidth(c.text), c.width) << "'" << c.text << "'";
    }
}

}  // namespace
