#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "catalog/catalog.h"
#include "platform/memory_stream.h"
#include "platform/text_lists.h"
#include "savefile/slot_records.h"

// The load's rules in their most direct form, kept here only as the yardstick
// that the product's load is measured against: the anchor search reads three
// bytes through the image's position at every offset, the name tables are
// split by their position-counting scans, and every entry is compared with
// every table line. The product never calls any of it. Event pumping is left
// out, so the figures are a lower bound on what the direct form costs.
namespace bench::literal {

// The first offset at which the three bytes found 24 bytes before the end of
// the loaded image occur, trying every offset from 0 with a positioned
// three-byte read.
std::int64_t FindAnchor(platform::MemoryStream& image);

// UTF-8 into the display text: sequences of one to three bytes are kept, a
// leading byte-order mark becomes "?", and a malformed or four-byte sequence
// anywhere empties the whole text.
std::string DecodeTable(std::span<const std::uint8_t> bytes);

// The scans of the decoded text by character positions from 1, with B the
// decoded length taken before a leading "?" is dropped. The item scan skips
// the five positions after each CR and keeps the odd lines; the modifier scan
// stops at B - 2. Text after the last CR is never kept.
platform::TextList SplitItemTable(std::string text);
platform::TextList SplitModifierTable(std::string text);

// For every entry, every line in turn: when the trimmed line's text before
// its first "|" equals the trimmed entry, the text after the "|" is appended
// to the entry.
void JoinNames(catalog::EntryList& entries, const platform::TextList& lines);

// The whole load done the direct way, with the product's own steps where the
// rules are linear anyway (reading files, the block, the definition lists).
struct Load {
    platform::MemoryStream image;
    std::int64_t anchorOffset = 0;
    savefile::SlotTables tables;
    catalog::EntryList items;
    catalog::EntryList modifiers;
};
Load LoadSave(const std::string& gameFolder, const std::string& savePath);

}  // namespace bench::literal
