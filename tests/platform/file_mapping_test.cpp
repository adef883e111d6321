/*
 * Maps files of several sizes and compares the mapped bytes with an ordinary read, then checks
 * which error kind a failed map reports. The failures reuse a mapping that already holds a file,
 * so that they also show what becomes of it.
 */
#include "platform/file_mapping.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace {

using Kind = platform::OsError::Kind;

TEST(MappedFile, HoldsTheFilesBytesOrFailsAsAReadWould) {
    testsupport::TempDir dir;
    // That is 196,625 bytes: 48 pages of 4096 and 17 bytes more, so a view rounded up to whole
    // pages would not compare equal.
    std::vector<std::uint8_t> large(3 * 65536 + 17);
    for (std::size_t i = 0; i < large.size(); ++i) large[i] = static_cast<std::uint8_t>(i * 7);
    const std::vector<std::uint8_t> small = {'a', 'b', 0, 'c'};
    for (const std::string& file : {dir.Write("small.sav", small), dir.Write("empty.sav", ""),
                                    dir.Write("large.sav", large)}) {
        platform::MappedFile mapped;
        platform::OsError error;
        ASSERT_TRUE(platform::MappedFile::Map(file, mapped, error)) << file;
        const std::vector<std::uint8_t> expected = testsupport::ReadBytes(file);
        EXPECT_EQ(std::vector<std::uint8_t>(mapped.Bytes().begin(), mapped.Bytes().end()), expected)
            << file;
        // A moved mapping keeps its bytes.
        const platform::MappedFile moved = std::move(mapped);
        EXPECT_EQ(std::vector<std::uint8_t>(moved.Bytes().begin(), moved.Bytes().end()), expected);
    }

    struct Failure {
        std::string path;
        Kind kind;
    };
    for (const Failure& f : {Failure{dir / "none.sav", Kind::FileNotFound},
                             Failure{dir / "nofolder/none.sav", Kind::PathNotFound},
                             Failure{dir.Path(), Kind::AccessDenied}}) {
        platform::MappedFile mapped;
        platform::OsError error;
        // Four bytes are mapped first, so that a failed call which cleared its output would show
        // in the size below.
        ASSERT_TRUE(platform::MappedFile::Map(dir / "small.sav", mapped, error));
        EXPECT_FALSE(platform::MappedFile::Map(f.path, mapped, error)) << f.path;
        EXPECT_EQ(error.kind, f.kind) << f.path;
        EXPECT_EQ(mapped.Bytes().size(), 4u) << "a failed map leaves what was mapped";
    }
}

}  // namespace
