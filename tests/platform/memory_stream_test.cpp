/*
 * Checks the bounds, the position and the failure behaviour of an in-memory byte stream. One test
 * runs a table of positions and counts, each on a fresh ten-byte stream, and compares the whole
 * content afterwards, so a stray byte anywhere shows. The other keeps a single stream through
 * failed and successful loads, so its steps depend on their order.
 */
#include "platform/memory_stream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "support/error_message.h"
#include "support/system_texts.h"
#include "support/temp_dir.h"

namespace {

using platform::MemoryStream;

MemoryStream StreamOf(std::vector<std::uint8_t> bytes) {
    MemoryStream s;
    s.Assign(bytes);
    return s;
}

struct Access {
    std::int64_t position;
    std::size_t count;
    bool inside;
};

// Writes are checked against the content wherever the position was set; a
// failed one changes nothing, and one that lands moves past what it wrote.
TEST(MemoryStream, WritesOnlyInsideTheContent) {
    // Ten bytes make 10 the last valid position, and only for a write of nothing. An empty write
    // is still refused at -1 and 11, 8 + 3 = 11 runs one byte past the end, and INT64_MAX + 1
    // would overflow a check that simply adds.
    const Access cases[] = {{0, 10, true},        {7, 3, true},   {10, 0, true},
                            {-1, 1, false},       {-1, 0, false}, {8, 3, false},
                            {10, 1, false},       {11, 0, false}, {INT64_MIN, 1, false},
                            {INT64_MAX, 1, false}};
    const std::vector<std::uint8_t> before = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "write of " << c.count << " at " << c.position);
        MemoryStream s = StreamOf(before);
        std::array<std::uint8_t, 16> buffer{};
        buffer.fill(0xEE);
        // A position outside the content must be accepted here; the error is expected from the
        // write.
        s.SetPosition(c.position);
        std::vector<std::uint8_t> expected = before;
        if (c.inside) {
            s.WriteBuffer(buffer.data(), c.count);
            std::fill_n(expected.begin() + c.position, c.count, 0xEE);
            // The next write goes behind this one, where it fits.
            if (c.position + static_cast<std::int64_t>(c.count) < 10) {
                const std::uint8_t next = 0xDD;
                s.WriteBuffer(&next, 1);
                expected[static_cast<std::size_t>(c.position) + c.count] = 0xDD;
            }
        } else {
            EXPECT_EQ(testsupport::MessageOf([&] { s.WriteBuffer(buffer.data(), c.count); }),
                      "Stream write error");
        }
        EXPECT_EQ(std::vector<std::uint8_t>(s.Bytes().begin(), s.Bytes().end()), expected);
    }
}

TEST(MemoryStream, LoadReplacesTheContentAndAFailedLoadKeepsIt) {
    testsupport::TempDir dir;
    MemoryStream s = StreamOf({1, 2, 3});
    // Moved off the start so that the one-byte write after the good load shows whether loading
    // resets it.
    s.SetPosition(2);

    const std::string missing = dir / "nothing.sav";
    EXPECT_EQ(testsupport::MessageOf([&] { s.LoadFromFile(missing); }),
              "Cannot open file \"" + missing + "\". " + testsupport::MissingFileText());
    ASSERT_EQ(s.Size(), 3);
    EXPECT_EQ(s.Bytes()[2], 3);

    EXPECT_EQ(testsupport::MessageOf([&] { s.LoadFromFile(dir.Path()); }),
              "Cannot open file \"" + dir.Path() + "\". " + testsupport::FolderAsFileText());

    // The explicit length keeps the leading NUL, which would otherwise end the literal as an empty
    // string.
    s.LoadFromFile(dir.Write("a.sav", std::string("\0xyz", 4)));
    ASSERT_EQ(s.Size(), 4);
    EXPECT_EQ(s.Bytes()[0], 0);
    EXPECT_EQ(s.Bytes()[3], 'z');
    // The position starts again at the start.
    s.WriteBuffer("w", 1);
    EXPECT_EQ(s.Bytes()[0], 'w');

    s.LoadFromFile(dir.Write("empty.sav", ""));
    EXPECT_EQ(s.Size(), 0);
}

}  // namespace
