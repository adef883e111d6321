/*
 * Checks that a memory stream lets its position be set anywhere but moves bytes only within its
 * content, and what a load from a file does to content and position. StreamOf supplies streams
 * with known bytes. Failures are compared by their message text.
 */
#include "platform/memory_stream.h"

#include <gtest/gtest.h>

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

// Reads and writes are checked against the content wherever the position was
// set; a failed one moves nothing.
TEST(MemoryStream, ReadsAndWritesOnlyInsideTheContent) {
    // At position 7, 3 bytes end exactly at the size of 10; at 8 they would reach 11. A count of 0
    // passes at 10 but not at -1 or 11, so the position counts even when nothing moves. INT64_MAX
    // with 1 must fail too, though adding the two would overflow.
    const Access cases[] = {{0, 10, true},        {7, 3, true},   {10, 0, true},
                            {-1, 1, false},       {-1, 0, false}, {8, 3, false},
                            {10, 1, false},       {11, 0, false}, {INT64_MIN, 1, false},
                            {INT64_MAX, 1, false}};
    for (const auto& c : cases) {
        MemoryStream s = StreamOf({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
        std::array<std::uint8_t, 16> buffer{};
        s.SetPosition(c.position);
        EXPECT_EQ(s.Position(), c.position);
        if (c.inside) {
            s.ReadBuffer(buffer.data(), c.count);
            EXPECT_EQ(s.Position(), c.position + static_cast<std::int64_t>(c.count));
            if (c.count) {
                // Each content byte equals its own offset, so the first byte read tells where the
                // read began.
                EXPECT_EQ(buffer[0], c.position);
            }
            s.SetPosition(c.position);
            // 0xEE is not among the content bytes 0 to 9, so finding it proves the write.
            buffer.fill(0xEE);
            s.WriteBuffer(buffer.data(), c.count);
            if (c.count) {
                EXPECT_EQ(s.Bytes()[static_cast<std::size_t>(c.position)], 0xEE);
            }
        } else {
            EXPECT_EQ(testsupport::MessageOf([&] { s.ReadBuffer(buffer.data(), c.count); }),
                      "Stream read error")
                << "read at " << c.position;
            EXPECT_EQ(testsupport::MessageOf([&] { s.WriteBuffer(buffer.data(), c.count); }),
                      "Stream write error")
                << "write at " << c.position;
            EXPECT_EQ(s.Position(), c.position);
        }
        EXPECT_EQ(s.Size(), 10);
    }
}

TEST(MemoryStream, LoadReplacesTheContentAndAFailedLoadKeepsIt) {
    testsupport::TempDir dir;
    MemoryStream s = StreamOf({1, 2, 3});
    // Moved off the start so that the 0 checked after the load shows a rewind.
    s.SetPosition(2);

    const std::string missing = dir / "nothing.sav";
    EXPECT_EQ(testsupport::MessageOf([&] { s.LoadFromFile(missing); }),
              "Cannot open file \"" + missing + "\". " + testsupport::MissingFileText());
    ASSERT_EQ(s.Size(), 3);
    EXPECT_EQ(s.Bytes()[2], 3);

    EXPECT_EQ(testsupport::MessageOf([&] { s.LoadFromFile(dir.Path()); }),
              "Cannot open file \"" + dir.Path() + "\". " + testsupport::FolderAsFileText());

    // The explicit length keeps the leading zero byte; without it the string would be empty.
    s.LoadFromFile(dir.Write("a.sav", std::string("\0xyz", 4)));
    ASSERT_EQ(s.Size(), 4);
    EXPECT_EQ(s.Bytes()[0], 0);
    EXPECT_EQ(s.Bytes()[3], 'z');
    EXPECT_EQ(s.Position(), 0);

    s.LoadFromFile(dir.Write("empty.sav", ""));
    EXPECT_EQ(s.Size(), 0);
}

}  // namespace
