/*
 * Holds cli::JsonString to a table of texts and the quoted JSON each must become.
 */
#include "cli/json_text.h"

#include <gtest/gtest.h>

namespace {

TEST(JsonString, EscapesWhatJsonRequiresAndKeepsTheDocumentValidUtf8) {
    struct Case {
        std::string text;
        std::string json;
    };
    // The length 3 keeps the zero byte in "a\0b", where a bare literal would end. Each stray byte
    // becomes its own U+FFFD.
    const Case cases[] = {
        {"itm_axe 斧", "\"itm_axe 斧\""},
        {"a\"b\\c", "\"a\\\"b\\\\c\""},
        {"\r\n\t", "\"\\r\\n\\t\""},
        {std::string("\x01\x1f\x7f", 3), "\"\\u0001\\u001f\\u007f\""},
        {std::string("a\0b", 3), "\"a\\u0000b\""},
        {"\xB8\xAB", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},  // not UTF-8 (GBK bytes)
        {"\xE6\x96", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},  // cut short
        {"\xF0\x9F\x98\x80", "\"\xF0\x9F\x98\x80\""},
    };
    for (const auto& c : cases) EXPECT_EQ(cli::JsonString(c.text), c.json) << c.text;
}

}  // namespace
