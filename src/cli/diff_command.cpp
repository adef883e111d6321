/*
 * Finds the file to compare a save with and prints the slots that differ. DiffPartner yields only
 * a path; PrintDifferences takes two sessions already opened and lets session::DiffSlots choose
 * the slots. For text, DifferenceText puts a slot's differences into one line, preferring item and
 * modifier numbers to raw bytes; for JSON, SideOf gives both sides in full.
 */
#include "cli/diff_command.h"

#include <algorithm>
#include <vector>

#include "cli/commands.h"
#include "cli/json_text.h"
#include "cli/shown_entry.h"
#include "cli/texts.h"
#include "platform/backups.h"
#include "platform/messages.h"
#include "platform/native_file.h"
#include "session/slot_diff.h"

namespace cli {

// A named file is sought beside the save first and then as given, so a file in the save's folder
// wins over one of the same name in the current folder.
std::string DiffPartner(std::string_view savePath, const std::optional<std::string>& other) {
    if (!other) {
        const std::vector<std::string> backups = platform::BackupsOf(platform::FullPath(savePath));
        if (backups.empty()) throw platform::NoBackups(platform::FullPath(savePath));
        // The backups come newest first.
        return backups.front();
    }
    std::string beside = BesideSave(savePath, *other);
    if (PathExists(beside)) return beside;
    if (PathExists(*other)) return *other;
    // The message names the path beside the save, though both places were tried.
    throw platform::Error(
        platform::FormatMessage(msg::kCliDoesNotExist, platform::FullPath(beside)));
}

namespace {

Json NumbersOf(const session::SlotView& v) { return {{"item", v.item}, {"modifier", v.modifier}}; }

// Bytes `from` to `to` of a record, as diff shows them: "00 11 00".
std::string BytesOf(const savefile::SlotRecord& record, std::size_t from, std::size_t to) {
    std::string text = savefile::RecordHex(record, " ");
    // Each byte takes two digits and a space, so bytes 4 to 6 start at 12 and span 3 * 3 - 1 = 8
    // characters, without the trailing space.
    return text.substr(from * 3, (to - from + 1) * 3 - 1);
}

// Both ends are included, hence the `to + 1`; `to` must be a valid index in both records.
bool SameBytes(const savefile::SlotRecord& a, const savefile::SlotRecord& b, std::size_t from,
               std::size_t to) {
    return std::equal(a.begin() + static_cast<std::ptrdiff_t>(from),
                      a.begin() + static_cast<std::ptrdiff_t>(to + 1),
                      b.begin() + static_cast<std::ptrdiff_t>(from));
}

// A slot that differs, as diff's line tells it: the numbers where they
// differ, and the bytes that no number shows where those do.
std::string DifferenceText(const session::SlotDifference& d) {
    std::vector<std::string> parts;
    const bool numbersDiffer = d.save.item != d.other.item || d.save.modifier != d.other.modifier;
    if (numbersDiffer) {
        // The save's four values come first, then the other's, in the order the message expects.
        // Bytes 0-3 are not shown as well, since the numbers already tell that they differ.
        parts.push_back(platform::FormatMessage(
            msg::kCliNumbersDiffer,
            {std::to_string(d.save.item), Shown(d.save.itemEntry), std::to_string(d.save.modifier),
             ShownModifier(d.save), std::to_string(d.other.item), Shown(d.other.itemEntry),
             std::to_string(d.other.modifier), ShownModifier(d.other)}));
    } else if (!SameBytes(d.saveRecord, d.otherRecord, 0, 3)) {
        // The same item, written otherwise (255 in byte 1, or an empty slot's 0s).
        parts.push_back(platform::FormatMessage(
            msg::kCliBytesDiffer,
            {"0-3", BytesOf(d.saveRecord, 0, 3), BytesOf(d.otherRecord, 0, 3)}));
    }
    // Checked apart from the numbers, so a slot can report both, joined by kCliDiffAnd.
    if (!SameBytes(d.saveRecord, d.otherRecord, 4, 6)) {
        parts.push_back(platform::FormatMessage(
            msg::kCliBytesDiffer,
            {"4-6", BytesOf(d.saveRecord, 4, 6), BytesOf(d.otherRecord, 4, 6)}));
    }
    std::string joined;
    for (const std::string& part : parts) {
        joined.append(joined.empty() ? "" : msg::kCliDiffAnd).append(part);
    }
    return platform::FormatMessage(msg::kCliSlotDiffers, {std::to_string(d.slot), joined});
}

Json SideOf(const session::SlotView& v, const savefile::SlotRecord& record) {
    Json side = NumbersOf(v);
    side["record"] = savefile::RecordHex(record);
    return side;
}

}  // namespace

void PrintDifferences(const session::SaveSession& save, const session::SaveSession& other,
                      bool json, std::ostream& out) {
    // The order of the sessions matters: the first becomes each difference's `save` side, the
    // second its `other`.
    const auto differences = session::DiffSlots(save, other);
    if (json) {
        Json slots = Json::array();
        for (const session::SlotDifference& d : differences) {
            slots.push_back({{"slot", d.slot},
                             {"save", SideOf(d.save, d.saveRecord)},
                             {"other", SideOf(d.other, d.otherRecord)}});
        }
        // Without differences this still prints an empty array, so a reader of the JSON always
        // gets a value.
        out << JsonLine(slots) << "\n";
        return;
    }
    for (const session::SlotDifference& d : differences) out << DifferenceText(d) << "\n";
}

}  // namespace cli
