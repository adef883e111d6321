// The save image, the anchor search and the slot block, read and written back.
//
// Input: the bytes of a save file, followed by a trailer of kTrailer bytes
// that says which slots to change and to what (inputs shorter than the
// trailer are a save alone). Properties:
// - the anchor is the first occurrence of the three bytes at size - 24;
// - the block reads exactly when it lies inside the image, and its numbers
//   are those of the record bytes;
// - writing unchanged tables leaves the image byte-identical;
// - a write never changes the image's length, never touches a byte outside
//   the records of changed slots, and a changed slot decodes back to what was
//   set; a refused write changes nothing.

#include <array>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "platform/int_text.h"
#include "platform/messages.h"
#include "savefile/block_locator.h"
#include "savefile/slot_records.h"

namespace {

using savefile::kBlockBeforeAnchor;
using savefile::kBlockLength;
using savefile::kSlotCount;

constexpr std::size_t kTrailer = 16;  // four edits of four bytes

struct Edit {
    int slot;  // 1 to 96
    bool setItem;
    bool setModifier;
    std::string text;  // what is written into the table(s)
};

// Texts a user, a script or a damaged state could put into a table.
std::string TextFor(std::uint8_t choice, std::uint16_t value) {
    switch (choice % 10) {
        case 0:
            return "";
        case 1:
            return "-" + std::to_string(value);
        case 2:
            return "+" + std::to_string(value);
        case 3:
            return "000" + std::to_string(value);
        case 4:
            return std::to_string(value) + "x";
        case 5:
            return std::to_string(70000 + value);  // above the item range
        case 6:
            return std::to_string(value % 300);  // around the modifier range
        case 7:
            return "99999999999";  // above 32 bits
        case 8:
            return " " + std::to_string(value);
        default:
            return std::to_string(value);
    }
}

std::vector<Edit> EditsOf(std::span<const std::uint8_t> trailer) {
    std::vector<Edit> edits;
    for (std::size_t at = 0; at + 4 <= trailer.size(); at += 4) {
        const std::uint8_t kind = trailer[at + 1];
        const int what = kind & 3;  // 0: none, 1: item, 2: modifier, 3: both
        if (what == 0) continue;
        const auto value = static_cast<std::uint16_t>(trailer[at + 2] | (trailer[at + 3] << 8));
        edits.push_back({trailer[at] % kSlotCount + 1, (what & 1) != 0, (what & 2) != 0,
                         TextFor(static_cast<std::uint8_t>(kind >> 2), value)});
    }
    return edits;
}

// The first offset of the anchor, found the slow and obvious way.
std::int64_t FirstAnchorByScan(std::span<const std::uint8_t> b) {
    const std::size_t source = b.size() - 24;
    for (std::size_t i = 0; i + 3 <= b.size(); ++i) {
        if (b[i] == b[source] && b[i + 1] == b[source + 1] && b[i + 2] == b[source + 2]) {
            return static_cast<std::int64_t>(i);
        }
    }
    return -1;
}

savefile::SlotNumbers NumbersOfRecordBytes(const std::uint8_t* r) {
    const bool empty = r[0] == 255 && r[1] == 255;
    const int low = empty ? 0 : r[0];
    const int high = r[1] == 255 ? 0 : r[1];
    return {low + 256 * high, r[7]};
}

bool StrictInt(const std::string& text, std::int64_t& value) {
    return fuzzsupport::ErrorOf([&] { value = platform::StrToInt(text); }).empty();
}

void CheckSlotBlock(std::span<const std::uint8_t> save, std::span<const std::uint8_t> trailer) {
    // The image as the load makes it: through the file.
    const std::string path = fuzzsupport::ScratchPath("slot.sav");
    fuzzsupport::WriteFile(path, save);
    savefile::SaveImage image;
    std::int64_t anchor = -1;
    const std::string loadError =
        fuzzsupport::ErrorOf([&] { anchor = savefile::FindBlockAnchor(image, path); });
    FUZZ_CHECK(image.Size() == static_cast<std::int64_t>(save.size()), "loaded size");
    FUZZ_CHECK(std::equal(save.begin(), save.end(), image.Bytes().begin()), "loaded bytes");
    if (save.size() < 24) {
        FUZZ_CHECK(loadError == platform::msg::kStreamRead, loadError);
        return;
    }
    FUZZ_CHECK(loadError.empty(), loadError);
    FUZZ_CHECK(anchor == FirstAnchorByScan(save), std::to_string(anchor));
    FUZZ_CHECK(savefile::FindAnchorIn(save) == anchor, "the search over bytes differs");

    savefile::SlotTables tables;
    const std::string readError = fuzzsupport::ErrorOf([&] { tables.Read(image, anchor); });
    const std::int64_t start = anchor - kBlockBeforeAnchor;
    if (start < 0) {
        FUZZ_CHECK(readError == platform::msg::kStreamRead, readError);
        return;
    }
    FUZZ_CHECK(start + kBlockLength <= image.Size(), "the block end lies past the anchor");
    FUZZ_CHECK(readError.empty(), readError);
    const std::uint8_t* block = save.data() + start;
    for (int s = 1; s <= kSlotCount; ++s) {
        const savefile::SlotNumbers n = NumbersOfRecordBytes(block + 8 * (s - 1));
        FUZZ_CHECK(tables.ItemNumbers()[s] == std::to_string(n.item), tables.ItemNumbers()[s]);
        FUZZ_CHECK(tables.ModifierNumbers()[s] == std::to_string(n.modifier),
                   tables.ModifierNumbers()[s]);
    }

    // Unchanged tables: not one byte moves.
    tables.Write(image, anchor);
    FUZZ_CHECK(image.Size() == static_cast<std::int64_t>(save.size()), "size after write");
    FUZZ_CHECK(std::equal(save.begin(), save.end(), image.Bytes().begin()),
               "an unchanged write changed bytes");

    // Changed tables.
    std::array<savefile::SlotNumbers, kSlotCount> read{};
    for (int s = 1; s <= kSlotCount; ++s) read[s - 1] = NumbersOfRecordBytes(block + 8 * (s - 1));
    bool valid = true;
    for (const Edit& e : EditsOf(trailer)) {
        if (e.setItem) tables.ItemNumbers()[e.slot] = e.text;
        if (e.setModifier) tables.ModifierNumbers()[e.slot] = e.text;
    }
    std::array<savefile::SlotNumbers, kSlotCount> wanted{};
    for (int s = 1; s <= kSlotCount; ++s) {
        std::int64_t item = 0;
        std::int64_t modifier = 0;
        const bool ok = StrictInt(tables.ItemNumbers()[s], item) &&
                        StrictInt(tables.ModifierNumbers()[s], modifier);
        const bool fits = ok && item >= 0 && item <= savefile::kMaxItemNumber && modifier >= 0 &&
                          modifier <= savefile::kMaxModifierNumber;
        // A slot set back to the numbers it was read with is no change, even
        // when those numbers could not be encoded afresh.
        const bool same = ok && item == read[s - 1].item && modifier == read[s - 1].modifier;
        valid = valid && (fits || same);
        if (ok) {
            wanted[s - 1] = {static_cast<std::int32_t>(item), static_cast<std::int32_t>(modifier)};
        }
    }

    const std::vector<std::uint8_t> before(image.Bytes().begin(), image.Bytes().end());
    const std::string writeError = fuzzsupport::ErrorOf([&] { tables.Write(image, anchor); });
    FUZZ_CHECK(image.Size() == static_cast<std::int64_t>(save.size()), "size after write");
    if (!valid) {
        FUZZ_CHECK(!writeError.empty(), "a number that cannot be stored was written");
        FUZZ_CHECK(std::equal(before.begin(), before.end(), image.Bytes().begin()),
                   "a refused write changed bytes");
        return;
    }
    FUZZ_CHECK(writeError.empty(), writeError);
    const auto after = image.Bytes();
    for (std::int64_t i = 0; i < image.Size(); ++i) {
        const bool inBlock = i >= start && i < start + kBlockLength;
        const bool changedSlot = inBlock && wanted[static_cast<std::size_t>((i - start) / 8)] !=
                                                read[static_cast<std::size_t>((i - start) / 8)];
        if (!changedSlot) {
            FUZZ_CHECK(after[static_cast<std::size_t>(i)] == save[static_cast<std::size_t>(i)],
                       "byte " + std::to_string(i) + " outside the changed records moved");
        }
    }
    for (int s = 1; s <= kSlotCount; ++s) {
        const std::uint8_t* r = after.data() + start + 8 * (s - 1);
        const savefile::SlotNumbers n = NumbersOfRecordBytes(r);
        FUZZ_CHECK(n == wanted[s - 1], "slot " + std::to_string(s) + " reads back otherwise");
        const std::uint8_t* was = save.data() + start + 8 * (s - 1);
        if (wanted[s - 1].item == read[s - 1].item && wanted[s - 1] != read[s - 1]) {
            // Only the modifier changed: the rest of the record is the player's.
            FUZZ_CHECK(std::equal(r, r + 7, was), "bytes 0 to 6 of a record whose item stays");
        } else if (wanted[s - 1] != read[s - 1]) {
            FUZZ_CHECK(r[4] == 0 && r[5] == 0 && r[6] == 0, "bytes 4 to 6 of a changed record");
            const bool empty = wanted[s - 1].item == 0;
            FUZZ_CHECK(empty == (r[0] == 255 && r[1] == 255 && r[2] == 255 && r[3] == 255),
                       "the empty slot's bytes");
            if (!empty) FUZZ_CHECK(r[2] == 0 && r[3] == 0, "bytes 2 and 3 of an item");
        }
    }

    // The bytes of the anchor stay, so the anchor can only move earlier (new
    // record bytes may hold its three bytes).
    FUZZ_CHECK(savefile::FindAnchorIn(after) <= anchor, "the anchor moved later");

    // A fresh read gives what was set, and writing again changes nothing.
    savefile::SlotTables again;
    again.Read(image, anchor);
    for (int s = 1; s <= kSlotCount; ++s) {
        FUZZ_CHECK(again.ItemNumbers()[s] == std::to_string(wanted[s - 1].item), "re-read item");
        FUZZ_CHECK(again.ModifierNumbers()[s] == std::to_string(wanted[s - 1].modifier),
                   "re-read modifier");
    }
    const std::vector<std::uint8_t> written(after.begin(), after.end());
    tables.Write(image, anchor);
    FUZZ_CHECK(std::equal(written.begin(), written.end(), image.Bytes().begin()),
               "a second write changed bytes");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> input(data, size);
    if (size < kTrailer) {
        CheckSlotBlock(input, {});
    } else {
        CheckSlotBlock(input.first(size - kTrailer), input.last(kTrailer));
    }
    return 0;
}
