#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "savefile/block_locator.h"

namespace savefile {

inline constexpr int kSlotCount = 96;
inline constexpr std::int32_t kMaxItemNumber = 65279;    // byte 1 = 255 reads as 0
inline constexpr std::int32_t kMaxModifierNumber = 255;  // one byte

// One inventory slot as stored: bytes 0 and 1 the item number (little-endian;
// 255 255 255 255 in bytes 0 to 3 is the empty slot), byte 7 the modifier.
using SlotRecord = std::array<std::uint8_t, 8>;

// The 96 records in slot order, slot 1 first.
using SlotBlock = std::array<SlotRecord, kSlotCount>;

struct SlotNumbers {
    std::int32_t item = 0;
    std::int32_t modifier = 0;
    friend bool operator==(const SlotNumbers&, const SlotNumbers&) = default;
};

// The numbers that a record shows: 255 255 in bytes 0 and 1 is item 0, and a
// 255 in byte 1 alone is dropped.
SlotNumbers DecodeRecord(const SlotRecord& record);

// A record that holds the numbers, as the game writes a slot. Fails, naming
// the slot, when a number does not fit in the record.
SlotRecord EncodeRecord(int slot, SlotNumbers numbers);

// The record's bytes in hex, two lower-case digits each, in order; with a
// separator between them when one is given ("0d 00 00 00 05 00 00 0e").
std::string RecordHex(const SlotRecord& record, std::string_view separator = {});

// Fails with a message naming the slot and the number when it cannot be stored.
void CheckItemNumber(int slot, std::int64_t item);
void CheckModifierNumber(int slot, std::int64_t modifier);

// Texts indexed by slot number 1 to 96.
class SlotTexts {
  public:
    std::string& operator[](int slot);
    const std::string& operator[](int slot) const;

  private:
    std::array<std::string, kSlotCount> texts_;
};

// The slot block of the loaded save and the two tables that the editor reads
// and changes: `ItemNumbers` and `ModifierNumbers`, decimal texts per slot.
class SlotTables {
  public:
    // Copies the block out of the image at `anchorOffset` - 856 and fills the
    // tables. Fails with "Stream read error" when the block does not lie
    // wholly inside the image; the tables are then left as they were.
    void Read(const SaveImage& image, std::int64_t anchorOffset);
    // The same from the save's bytes wherever they are held.
    void Read(std::span<const std::uint8_t> bytes, std::int64_t anchorOffset);

    // Writes the tables back into the image where the block was read, and
    // takes the new block as the one on disk. A slot whose numbers are those
    // it was read with keeps its bytes exactly; a slot that keeps its item
    // keeps bytes 0 to 6 and takes the new modifier in byte 7; a slot with
    // another item is encoded afresh; a slot given a whole record (SetRecord)
    // is written as that record while it holds its numbers. Every table entry
    // is checked before anything is changed, so a failure leaves the block
    // and the image as they were.
    void Write(SaveImage& image, std::int64_t anchorOffset);

    // The steps of `Write`, for a caller that looks at the new block before
    // it goes into the image and whose file may still fail to take it: the
    // block that the tables encode to (fails on an entry that is no number or
    // does not fit), the writing of a block into the image where the block
    // was read, which leaves the baseline alone, and the taking of a block as
    // the baseline once it is on disk.
    SlotBlock Encoded() const;
    SlotRecord EncodedRecord(int slot) const;
    void WriteBlock(SaveImage& image, std::int64_t anchorOffset, const SlotBlock& block) const;
    void Landed(const SlotBlock& block);

    // Gives the slot numbers; a record given to it before is dropped.
    void SetNumbers(int slot, SlotNumbers numbers);

    // Gives the slot a whole record: the tables take its numbers, and the
    // slot is written as this record for as long as it holds them. For a
    // slot whose item keeps its identifier under another number, or takes
    // bytes 4 to 6 from elsewhere.
    void SetRecord(int slot, const SlotRecord& record);

    const SlotBlock& Block() const noexcept { return block_; }
    SlotTexts& ItemNumbers() noexcept { return itemNumbers_; }
    const SlotTexts& ItemNumbers() const noexcept { return itemNumbers_; }
    SlotTexts& ModifierNumbers() noexcept { return modifierNumbers_; }
    const SlotTexts& ModifierNumbers() const noexcept { return modifierNumbers_; }

  private:
    SlotBlock block_{};
    std::array<std::optional<SlotRecord>, kSlotCount> given_{};  // by SetRecord
    SlotTexts itemNumbers_;
    SlotTexts modifierNumbers_;
};

}  // namespace savefile
