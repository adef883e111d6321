/*
 * Pins how text is cut into lines, both by the reader that takes a file in chunks and by the
 * loader that fills a whole list. The first two tests write each case to a file and read it again
 * with several chunk sizes, expecting the same lines each time. The last one checks what happens
 * to a list that already has content.
 */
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

TEST(TextFileLines, FollowsTheLineEndRules) {
    // A line end closes a line rather than opening another, so "a\r\n" gives one line and "\r\n"
    // one empty line. The NUL case passes its length, 9, to get the bytes behind the NUL into the
    // file; "b" before it is still a line.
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
    testsupport::TempDir dir;
    for (const auto& c : cases) {
        // A file read a chunk at a time, a line end or a NUL falling at the
        // edge of a chunk, gives the same lines.
        const std::string path = dir.Write("lines.txt", c.bytes);
        // With chunks of 2, "a\r\nb\r\n" arrives as "a\r", "\nb", "\r\n", so the first CR LF is
        // split and must still count as one end.
        for (const std::size_t chunk : {1, 2, 3, 4096}) {
            platform::TextFileLines file(path, chunk);
            TextList read;
            for (std::string_view line; file.Next(line);) read.emplace_back(line);
            EXPECT_EQ(read, c.lines) << c.name << ", chunks of " << chunk;
        }
    }
}

// A skipped start goes before the lines are cut, wherever the chunks end.
TEST(TextFileLines, SkipsALeadingPrefixOnlyWhenTheFileBeginsWithIt) {
    const SplitCase cases[] = {
        {"prefix alone", "<>", {}},
        {"prefix then a line end", "<>\r\n", {""}},
        {"prefix then lines", "<>a\nb", {"a", "b"}},
        {"prefix cut short", "<", {"<"}},
        {"prefix later kept", "a<>\n<>", {"a<>", "<>"}},
        {"empty", "", {}},
    };
    testsupport::TempDir dir;
    for (const auto& c : cases) {
        const std::string path = dir.Write("lines.txt", c.bytes);
        for (const std::size_t chunk : {1, 2, 4096}) {
            platform::TextFileLines file(path, chunk);
            // Called before the first Next; with chunks of 1 the two-byte prefix spans two reads.
            file.SkipLeading("<>");
            TextList read;
            for (std::string_view line; file.Next(line);) read.emplace_back(line);
            EXPECT_EQ(read, c.lines) << c.name << ", chunks of " << chunk;
        }
    }
}

TEST(LoadTextList, LoadsAFileAndKeepsTheListWhenItCannotBeOpened) {
    testsupport::TempDir dir;
    // Starts filled, so that the failed load shows the list kept and the good one shows it
    // replaced, not added to.
    TextList list{"kept"};
    const std::string missing = dir / "missing.txt";
    EXPECT_EQ(testsupport::MessageOf([&] { platform::LoadTextList(missing, list); }),
              "Cannot open file \"" + missing + "\". " + testsupport::MissingFileText());
    EXPECT_EQ(list, TextList{"kept"});

    platform::LoadTextList(dir.Write("a.txt", "x\ry\n"), list);
    EXPECT_EQ(list, (TextList{"x", "y"}));
}

}  // namespace
