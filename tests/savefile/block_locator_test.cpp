#include "savefile/block_locator.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/error_message.h"
#include "support/temp_dir.h"

namespace {

using savefile::FindAnchorIn;

// A file of `size` bytes of filler in which no three-byte run of the anchor
// occurs, with the anchor written at size - 24 and at each extra offset.
std::vector<std::uint8_t> SaveWithAnchorAt(std::size_t size, std::vector<std::size_t> extra) {
    // The size must be at least 24, or size - 24 wraps around. The filler holds only 0 to 6, so it
    // cannot supply any of the three anchor bytes.
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i % 7);
    extra.push_back(size - 24);
    for (std::size_t at : extra) {
        bytes[at] = 0xA1;
        bytes[at + 1] = 0xB2;
        bytes[at + 2] = 0xC3;
    }
    return bytes;
}

TEST(FindAnchorIn, GivesTheFirstOccurrenceOfTheThreeBytes) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        std::int64_t anchor;
    };
    std::vector<std::uint8_t> partial = SaveWithAnchorAt(5000, {});
    partial[100] = 0xA1;  // the first byte alone, and the first two, are no match
    partial[200] = 0xA1;
    partial[201] = 0xB2;
    std::vector<std::uint8_t> overlapping(30, 0x55);  // anchor 55 55 55 at offset 0
    const Case cases[] = {
        {"only its own place", SaveWithAnchorAt(5000, {}), 5000 - 24},
        {"an earlier occurrence wins", SaveWithAnchorAt(5000, {1000, 3000}), 1000},
        {"at the very start", SaveWithAnchorAt(5000, {0}), 0},
        {"partial matches skipped", partial, 5000 - 24},
        {"runs of one byte", overlapping, 0},
        {"exactly 24 bytes", std::vector<std::uint8_t>(24, 9), 0},
        // 4977 places to search, 2488 for the first of two parts: an anchor
        // that begins in one part and ends in the next, or begins the next.
        {"across two parts' border", SaveWithAnchorAt(5000, {2487, 4000}), 2487},
        {"at the second part's start", SaveWithAnchorAt(5000, {2488, 4000}), 2488},
        {"in a later part than an earlier one", SaveWithAnchorAt(5000, {3000, 1200}), 1200},
    };
    // However many parts are searched at once, even more than there are places.
    for (const unsigned parts : {0U, 1U, 2U, 3U, 7U, 100U}) {
        for (const auto& c : cases) {
            EXPECT_EQ(FindAnchorIn(c.bytes, parts), c.anchor)
                << c.name << ", " << parts << " parts";
        }
    }
}

TEST(FindAnchorIn, FailsWhenTheFileIsTooShortForAnAnchor) {
    // 23 is the longest size that fails; with 24 bytes the anchor starts at offset 0.
    for (std::size_t size : {0u, 1u, 23u}) {
        const std::vector<std::uint8_t> bytes(size, 1);
        EXPECT_EQ(testsupport::MessageOf([&] { FindAnchorIn(bytes); }), "Stream read error")
            << size;
    }
}

TEST(FindBlockAnchor, LoadsTheFileOrReturnsZeroAndKeepsTheImage) {
    testsupport::TempDir dir;
    savefile::SaveImage image;
    const std::vector<std::uint8_t> held = {1, 2, 3};
    image.Assign(held);

    // A missing file and a folder both give 0 without an exception, and the three bytes already
    // held stay in the image.
    EXPECT_EQ(savefile::FindBlockAnchor(image, dir / "missing.sav"), 0);
    EXPECT_EQ(savefile::FindBlockAnchor(image, ""), 0);
    EXPECT_EQ(savefile::FindBlockAnchor(image, dir.Path()), 0);
    EXPECT_EQ(image.Size(), 3);

    const auto bytes = SaveWithAnchorAt(4096, {2000});
    EXPECT_EQ(savefile::FindBlockAnchor(image, dir.Write("s.sav", bytes)), 2000);
    EXPECT_EQ(image.Size(), 4096);
}

}  // namespace

namespace {

// The file read in pieces finds what the search of the whole image finds:
// an anchor inside a piece, one whose bytes straddle the end of a piece, and
// the anchor's own place in files of one piece, of several, and of the least
// size; a file too short fails as the search does.
TEST(LoadAndFindAnchor, FindsWhatTheWholeImageGivesWhereverThePiecesEnd) {
    constexpr std::size_t kPiece = std::size_t{256} << 10;
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    const Case cases[] = {
        {"inside the first piece", SaveWithAnchorAt(3 * kPiece, {1000})},
        {"straddling a piece's end by one byte", SaveWithAnchorAt(3 * kPiece, {kPiece - 2})},
        {"straddling a piece's end by two bytes", SaveWithAnchorAt(3 * kPiece, {kPiece - 1})},
        {"at a piece's start", SaveWithAnchorAt(3 * kPiece, {2 * kPiece})},
        {"only its own place, several pieces", SaveWithAnchorAt(2 * kPiece + 5, {})},
        {"only its own place, one piece", SaveWithAnchorAt(4096, {})},
        {"exactly 24 bytes", std::vector<std::uint8_t>(24, 9)},
    };
    testsupport::TempDir dir;
    for (const Case& c : cases) {
        savefile::SaveImage image;
        EXPECT_EQ(savefile::LoadAndFindAnchor(image, dir.Write("s.sav", c.bytes)),
                  FindAnchorIn(c.bytes))
            << c.name;
        EXPECT_EQ(std::vector<std::uint8_t>(image.Bytes().begin(), image.Bytes().end()), c.bytes)
            << c.name;
    }

    savefile::SaveImage image;
    image.Assign(std::vector<std::uint8_t>{1, 2, 3});
    EXPECT_EQ(testsupport::MessageOf([&] {
                  savefile::LoadAndFindAnchor(image, dir / "missing.sav");
              }).rfind("Cannot open file", 0),
              0u);
    EXPECT_EQ(image.Size(), 3) << "a file that cannot be opened leaves the image";
    EXPECT_EQ(testsupport::MessageOf([&] {
                  savefile::LoadAndFindAnchor(image,
                                              dir.Write("short.sav", "23 bytes, too short.."));
              }),
              "Stream read error");
}

}  // namespace
