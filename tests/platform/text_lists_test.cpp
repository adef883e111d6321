#include "platform/text_lists.h"

#include <gtest/gtest.h>

#include "support/error_message.h"
#include "support/system_texts.h"
#include "support/temp_dir.h"

namespace {

using platform::TextList;

struct SplitCase {
    const char* name;
    std::string bytes;
    TextList lines;
};

TEST(SplitTextLines, FollowsTheLineEndRules) {
    const SplitCase cases[] = {
        {"empty", "", {}},
        {"no line end", "abc", {"abc"}},
        {"crlf", "a\r\nb\r\n", {"a", "b"}},
        {"lone lf", "a\nb\n", {"a", "b"}},
        {"lone cr", "a\rb\r", {"a", "b"}},
        {"lf cr is two ends", "a\n\rb", {"a", "", "b"}},
        {"empty lines kept", "a\r\n\r\nb", {"a", "", "b"}},
        {"final end adds nothing", "a\r\n", {"a"}},
        {"only a line end", "\r\n", {""}},
        {"nul ends the text", std::string("a\r\nb\0c\r\nd", 9), {"a", "b"}},
        {"bytes kept", "\t x\xe6\x96\xa7 \r\n", {"\t x\xe6\x96\xa7 "}},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::SplitTextLines(c.bytes), c.lines) << c.name;
}

TEST(LoadTextList, LoadsAFileAndKeepsTheListWhenItCannotBeOpened) {
    testsupport::TempDir dir;
    TextList list{"kept"};
    const std::string missing = dir / "missing.txt";
    EXPECT_EQ(testsupport::MessageOf([&] { platform::LoadTextList(missing, list); }),
              "Cannot open file \"" + missing + "\". " + testsupport::MissingFileText());
    EXPECT_EQ(list, TextList{"kept"});

    platform::LoadTextList(dir.Write("a.txt", "x\ry\n"), list);
    EXPECT_EQ(list, (TextList{"x", "y"}));
}

}  // namespace
