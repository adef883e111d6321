/*
 * Turns the slot block of a save image into editable item and modifier numbers, kept as text, and
 * back into bytes. Reading copies the block and fills the texts; writing encodes each slot, puts
 * the block back at the same distance before the anchor, and makes it the new state to compare
 * with. A slot whose numbers did not change keeps its bytes exactly. Slots count from 1, the
 * records behind them from 0.
 */
#include "savefile/slot_records.h"

#include <cstring>

#include "platform/error.h"
#include "platform/int_text.h"
#include "platform/messages.h"

namespace savefile {
namespace {

std::size_t IndexOf(int slot) {
    if (slot < 1 || slot > kSlotCount) {
        throw platform::SlotDoesNotExist(std::to_string(slot));
    }
    return static_cast<std::size_t>(slot - 1);
}

}  // namespace

SlotNumbers DecodeRecord(const SlotRecord& record) {
    std::uint8_t low = record[0];
    std::uint8_t high = record[1];
    // Two bytes of 255 mean no item and read as 0. A high byte of 255 alone counts as 0, so 7, 255
    // gives 7; otherwise 44, 1 gives 44 + 256 * 1 = 300.
    if (high == 255 && low == 255) low = high = 0;
    if (high == 255) high = 0;
    return SlotNumbers{low + 256 * high, record[7]};
}

std::string RecordHex(const SlotRecord& record, std::string_view separator) {
    constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (std::size_t i = 0; i < record.size(); ++i) {
        if (i > 0) text.append(separator);
        // The high half comes first: 175 gives "af".
        text.push_back(kDigits[record[i] >> 4]);
        text.push_back(kDigits[record[i] & 15]);
    }
    return text;
}

void CheckItemNumber(int slot, std::int64_t item) {
    if (item < 0 || item > kMaxItemNumber) {
        throw platform::NumberCannotBeStored(slot, "item", item, kMaxItemNumber);
    }
}

void CheckModifierNumber(int slot, std::int64_t modifier) {
    if (modifier < 0 || modifier > kMaxModifierNumber) {
        throw platform::NumberCannotBeStored(slot, "modifier", modifier, kMaxModifierNumber);
    }
}

SlotRecord EncodeRecord(int slot, SlotNumbers numbers) {
    CheckItemNumber(slot, numbers.item);
    CheckModifierNumber(slot, numbers.modifier);
    SlotRecord record{};
    record[0] = static_cast<std::uint8_t>(numbers.item & 0xFF);
    record[1] = static_cast<std::uint8_t>((numbers.item / 256) & 0xFF);
    record[7] = static_cast<std::uint8_t>(numbers.modifier);
    // Item 0 is stored as four bytes of 255, which DecodeRecord reads as 0 again; the modifier in
    // byte 7 stays.
    if (record[0] == 0 && record[1] == 0) record[0] = record[1] = record[2] = record[3] = 255;
    return record;
}

std::string& SlotTexts::operator[](int slot) { return texts_[IndexOf(slot)]; }

const std::string& SlotTexts::operator[](int slot) const { return texts_[IndexOf(slot)]; }

void SlotTables::Read(const SaveImage& image, std::int64_t anchorOffset) {
    Read(image.Bytes(), anchorOffset);
}

void SlotTables::Read(std::span<const std::uint8_t> bytes, std::int64_t anchorOffset) {
    const std::int64_t start = anchorOffset - kBlockBeforeAnchor;
    // The whole block must lie inside the bytes: an anchor offset of 856 puts it at 0, and 855
    // fails. The check precedes any change, so a failure here leaves the tables as they were.
    if (start < 0 || start + kBlockLength > static_cast<std::int64_t>(bytes.size())) {
        platform::ThrowStreamReadError();
    }
    std::memcpy(block_.data(), bytes.data() + start, sizeof(block_));
    given_ = {};
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        const SlotNumbers numbers = DecodeRecord(block_[IndexOf(slot)]);
        itemNumbers_[slot] = platform::IntToStr(numbers.item);
        modifierNumbers_[slot] = platform::IntToStr(numbers.modifier);
    }
}

SlotRecord SlotTables::EncodedRecord(int slot) const {
    // A record's own bytes say what it was read (or last written) with: an
    // encoded record decodes to the numbers it was encoded from.
    const std::size_t i = IndexOf(slot);
    SlotNumbers numbers;
    numbers.modifier = platform::StrToInt(modifierNumbers_[slot]);
    numbers.item = platform::StrToInt(itemNumbers_[slot]);
    // A record set whole counts only while the texts still say its numbers; a text edited
    // afterwards overrules it.
    if (given_[i] && DecodeRecord(*given_[i]) == numbers) return *given_[i];
    const SlotNumbers was = DecodeRecord(block_[i]);
    // Returned as it is, not encoded anew: 7, 255 decodes to 7 but would be encoded as 7, 0.
    if (numbers == was) return block_[i];
    // A new item starts from a cleared record, so nothing of the old item's other bytes carries
    // over.
    if (numbers.item != was.item) return EncodeRecord(slot, numbers);
    // The bytes beside the item number (a stack's size, a wear) are the
    // item's own; a new modifier leaves them as they are.
    CheckModifierNumber(slot, numbers.modifier);
    SlotRecord record = block_[i];
    record[7] = static_cast<std::uint8_t>(numbers.modifier);
    return record;
}

SlotBlock SlotTables::Encoded() const {
    SlotBlock block;
    for (int slot = 1; slot <= kSlotCount; ++slot) block[IndexOf(slot)] = EncodedRecord(slot);
    return block;
}

void SlotTables::WriteBlock(SaveImage& image, std::int64_t anchorOffset,
                            const SlotBlock& block) const {
    image.SetPosition(anchorOffset - kBlockBeforeAnchor);
    image.WriteBuffer(block.data(), sizeof(block));
}

void SlotTables::Landed(const SlotBlock& block) {
    block_ = block;
    given_ = {};
}

void SlotTables::SetNumbers(int slot, SlotNumbers numbers) {
    const std::size_t i = IndexOf(slot);
    itemNumbers_[slot] = platform::IntToStr(numbers.item);
    modifierNumbers_[slot] = platform::IntToStr(numbers.modifier);
    // Otherwise a record set earlier with these same numbers would still be written, with its
    // other bytes.
    given_[i].reset();
}

void SlotTables::SetRecord(int slot, const SlotRecord& record) {
    SetNumbers(slot, DecodeRecord(record));
    // Stored after SetNumbers, which clears this entry.
    given_[IndexOf(slot)] = record;
}

void SlotTables::Write(SaveImage& image, std::int64_t anchorOffset) {
    // Each slot is encoded before the image is touched, so a number out of range throws with the
    // image unchanged.
    const SlotBlock block = Encoded();
    WriteBlock(image, anchorOffset, block);
    // Only after the write does the block become the state that later edits are compared with.
    Landed(block);
}

}  // namespace savefile
