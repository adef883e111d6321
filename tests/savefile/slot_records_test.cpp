/*
 * Checks the block of 96 slot records, eight bytes each, that starts 856 bytes before the anchor
 * of a save. Single records are decoded and encoded first. Then whole tables are read from an
 * image into lists of numbers held as text, edited there and written back. The tests hold the
 * tables to two promises: bytes that no edit calls for stay as they were, and a refused read or
 * write leaves everything unchanged.
 */
#include "savefile/slot_records.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/error_message.h"

namespace {

using savefile::SlotRecord;
using savefile::SlotTables;
using testsupport::MessageOf;

constexpr std::int64_t kAnchor = 2000;
// The block starts at 2000 - 856 = 1144 and its 768 bytes end just before 1912.
constexpr std::size_t kBlockStart = kAnchor - 856;

// An image with a recognisable byte at every offset and `records` placed at
// the start of the slot block, slot 1 first.
savefile::SaveImage ImageWith(const std::vector<SlotRecord>& records, std::size_t size = 3000) {
    // The multiplier is odd, so the filler repeats only after 256 offsets and a write that lands a
    // few bytes off is noticed. The image must be long enough for the records given.
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i * 31 + 7);
    for (std::size_t r = 0; r < records.size(); ++r) {
        for (std::size_t b = 0; b < 8; ++b) bytes[kBlockStart + 8 * r + b] = records[r][b];
    }
    savefile::SaveImage image;
    image.Assign(bytes);
    return image;
}

// Slots count from 1, so slot 96 is read from 1144 + 8 * 95 = 1904. The bytes come from the image,
// not from the tables, and so show what was really written.
SlotRecord RecordAt(const savefile::SaveImage& image, int slot) {
    SlotRecord r;
    for (std::size_t b = 0; b < 8; ++b)
        r[b] = image.Bytes()[kBlockStart + 8 * static_cast<std::size_t>(slot - 1) + b];
    return r;
}

TEST(DecodeRecord, AppliesThe255Rules) {
    struct Case {
        SlotRecord record;
        std::int32_t item, modifier;
    };
    // The item is byte 0 plus 256 times byte 1: 5 and 1 give 261, 255 and 254 give 65279. A 255 in
    // byte 1 adds nothing, so 18 and 255 give 18, and 255 in both means no item. The modifier is
    // byte 7, and bytes 2 to 6 have no say.
    const Case cases[] = {
        {{255, 255, 255, 255, 0, 0, 0, 9}, 0, 9},     {{5, 1, 7, 7, 7, 7, 7, 3}, 261, 3},
        {{18, 255, 0, 0, 0, 0, 0, 0}, 18, 0},         {{0, 0, 0, 0, 0, 0, 0, 0}, 0, 0},
        {{255, 254, 0, 0, 0, 0, 0, 255}, 65279, 255}, {{255, 255, 0, 0, 0, 0, 0, 1}, 0, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(savefile::DecodeRecord(c.record), (savefile::SlotNumbers{c.item, c.modifier}));
    }
}

TEST(EncodeRecord, WritesTheItemAsA32BitNumberAndEmptyAsMinusOne) {
    struct Case {
        std::int32_t item, modifier;
        SlotRecord record;
    };
    // Item 0 fills the first four bytes with 255, while any other item goes low byte first: 261 is
    // 5 and 1. Bytes 4 to 6 come out as 0.
    const Case cases[] = {
        {0, 9, {255, 255, 255, 255, 0, 0, 0, 9}},     {261, 3, {5, 1, 0, 0, 0, 0, 0, 3}},
        {18, 0, {18, 0, 0, 0, 0, 0, 0, 0}},           {256, 0, {0, 1, 0, 0, 0, 0, 0, 0}},
        {65279, 200, {255, 254, 0, 0, 0, 0, 0, 200}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(savefile::EncodeRecord(1, {c.item, c.modifier}), c.record) << c.item;
    }
}

TEST(SlotTables, ReadsTheNumbersAndWritesUntouchedSlotsBackByteForByte) {
    // Encoding afresh would alter some of these: the sevens of slot 2 would turn to 0, and the
    // zeros of slot 4 to 255 in the first four bytes. An unchanged image therefore shows that the
    // write kept the records as read.
    const std::vector<SlotRecord> records = {{255, 255, 255, 255, 0, 0, 0, 9},
                                             {5, 1, 7, 7, 7, 7, 7, 3},
                                             {18, 255, 0, 0, 0, 0, 0, 0},
                                             {0, 0, 0, 0, 0, 0, 0, 0}};
    savefile::SaveImage image = ImageWith(records);
    const std::vector<std::uint8_t> before(image.Bytes().begin(), image.Bytes().end());

    SlotTables tables;
    tables.Read(image, kAnchor);
    // The lists are indexed by slot number, so entry 1 belongs to slot 1.
    EXPECT_EQ(tables.ItemNumbers()[1], "0");
    EXPECT_EQ(tables.ModifierNumbers()[1], "9");
    EXPECT_EQ(tables.ItemNumbers()[2], "261");
    EXPECT_EQ(tables.ModifierNumbers()[2], "3");
    EXPECT_EQ(tables.ItemNumbers()[3], "18");
    EXPECT_EQ(tables.ItemNumbers()[4], "0");

    tables.Write(image, kAnchor);
    EXPECT_EQ(std::vector<std::uint8_t>(image.Bytes().begin(), image.Bytes().end()), before);
}

TEST(SlotTables, EncodesOnlyTheSlotsWhoseNumbersChanged) {
    savefile::SaveImage image = ImageWith({{5, 1, 7, 7, 7, 7, 7, 3},
                                           {18, 255, 1, 2, 3, 4, 5, 6},
                                           {9, 0, 9, 9, 9, 9, 9, 1},
                                           {255, 255, 255, 255, 23, 0, 4, 2}});
    const std::vector<std::uint8_t> before(image.Bytes().begin(), image.Bytes().end());
    SlotTables tables;
    tables.Read(image, kAnchor);
    // A change is judged by the number, not by the assignment. Slot 96 holds filler, and its item
    // becomes 256 while its modifier is left alone.
    tables.ItemNumbers()[1] = "0";      // emptied
    tables.ModifierNumbers()[2] = "7";  // only the modifier
    tables.ItemNumbers()[3] = "9";      // set to what it was: unchanged
    tables.ModifierNumbers()[4] = "8";  // only the modifier of an empty slot
    tables.ItemNumbers()[96] = "256";

    tables.Write(image, kAnchor);

    EXPECT_EQ(RecordAt(image, 1), (SlotRecord{255, 255, 255, 255, 0, 0, 0, 3}));
    // A slot that keeps its item keeps the bytes beside it, 255 in byte 1 too.
    EXPECT_EQ(RecordAt(image, 2), (SlotRecord{18, 255, 1, 2, 3, 4, 5, 7}));
    EXPECT_EQ(RecordAt(image, 3), (SlotRecord{9, 0, 9, 9, 9, 9, 9, 1}));
    EXPECT_EQ(RecordAt(image, 4), (SlotRecord{255, 255, 255, 255, 23, 0, 4, 8}));
    // Item 256 is stored as 0 and 1; the last byte is the filler's own at offset 1911, since the
    // modifier was not edited.
    EXPECT_EQ(RecordAt(image, 96), (SlotRecord{0, 1, 0, 0, 0, 0, 0, before[kBlockStart + 767]}));
    // The first 32 bytes of the block are slots 1 to 4 and bytes 760 to 767 are slot 96.
    // Everything else, other slots and the bytes around the block included, must match.
    for (std::size_t i = 0; i < before.size(); ++i) {
        const bool inChangedRecord = (i >= kBlockStart && i < kBlockStart + 32) ||
                                     (i >= kBlockStart + 760 && i < kBlockStart + 768);
        if (!inChangedRecord) {
            ASSERT_EQ(image.Bytes()[i], before[i]) << "offset " << i;
        }
    }
    EXPECT_EQ(image.Size(), static_cast<std::int64_t>(before.size()));

    // After the write, the written records are what a further write keeps.
    tables.Write(image, kAnchor);
    EXPECT_EQ(RecordAt(image, 2), (SlotRecord{18, 255, 1, 2, 3, 4, 5, 7}));
    // Another item is the item's bytes alone, whatever the record held.
    tables.ItemNumbers()[2] = "19";
    // The new item clears the 255 and the 1 to 5 that the modifier edit had kept, but modifier 7
    // stays.
    tables.Write(image, kAnchor);
    EXPECT_EQ(RecordAt(image, 2), (SlotRecord{19, 0, 0, 0, 0, 0, 0, 7}));
}

TEST(SlotTables, RefusesNumbersThatARecordCannotHoldAndChangesNothing) {
    struct Case {
        int slot;
        const char* item;
        const char* modifier;
        std::string message;
    };
    // 65280 would need 255 in byte 1, which decoding counts as 0, so 65279 is the highest item
    // that reads back. The modifier has one byte, hence 255.
    const Case cases[] = {
        {5, "65280", "0", "Slot 5: item number 65280 cannot be stored (0 to 65279)"},
        {6, "-1", "0", "Slot 6: item number -1 cannot be stored (0 to 65279)"},
        {7, "1", "256", "Slot 7: modifier number 256 cannot be stored (0 to 255)"},
        {8, "1", "-3", "Slot 8: modifier number -3 cannot be stored (0 to 255)"},
        {9, "x", "0", "'x' is not a valid integer value"},
        {10, "1", "", "'' is not a valid integer value"},
    };
    for (const auto& c : cases) {
        savefile::SaveImage image = ImageWith({});
        const std::vector<std::uint8_t> before(image.Bytes().begin(), image.Bytes().end());
        SlotTables tables;
        tables.Read(image, kAnchor);
        const auto blockBefore = tables.Block();
        tables.ItemNumbers()[1] = "42";  // a valid change before the bad one
        tables.ItemNumbers()[c.slot] = c.item;
        tables.ModifierNumbers()[c.slot] = c.modifier;
        // Slot 1 comes before the bad slot, so finding neither the image nor the held block
        // changed shows that nothing is stored until all the edits have passed.
        EXPECT_EQ(MessageOf([&] { tables.Write(image, kAnchor); }), c.message);
        EXPECT_EQ(std::vector<std::uint8_t>(image.Bytes().begin(), image.Bytes().end()), before);
        EXPECT_EQ(tables.Block(), blockBefore);
    }
}

TEST(SlotTables, ReadFailsWhenTheBlockIsNotWhollyInsideTheImage) {
    struct Case {
        std::int64_t anchor;
        std::size_t size;
    };
    // Anchors 0, 855 and -5 put the start of the block before offset 0, at -1 for 855. The third
    // case has a valid start but an image one byte too short.
    const Case cases[] = {{0, 3000}, {855, 3000}, {kAnchor, kBlockStart + 767}, {-5, 3000}};
    for (const auto& c : cases) {
        savefile::SaveImage image = ImageWith({}, c.size);
        SlotTables tables;
        tables.ItemNumbers()[1] = "kept";
        EXPECT_EQ(MessageOf([&] { tables.Read(image, c.anchor); }), "Stream read error");
        // The entry survives because a failed read leaves the lists alone.
        EXPECT_EQ(tables.ItemNumbers()[1], "kept");
    }
    savefile::SaveImage exact = ImageWith({}, kBlockStart + 768);
    SlotTables tables;
    tables.Read(exact, kAnchor);  // a block that ends at the image's end is inside
    EXPECT_FALSE(tables.ItemNumbers()[96].empty());
}

}  // namespace
