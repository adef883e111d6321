#include "cli/commands.h"

#include <array>
#include <filesystem>
#include <optional>

#include "catalog/entry_filter.h"
#include "cli/assignments.h"
#include "cli/json_text.h"
#include "cli/texts.h"
#include "platform/backups.h"
#include "platform/messages.h"
#include "platform/native_file.h"

namespace cli {
namespace {

std::string JsonOrNull(const std::optional<std::string>& text) {
    return text ? JsonString(*text) : "null";
}

std::string JsonOrNull(const std::string* text) { return text ? JsonString(*text) : "null"; }

std::string Shown(const std::string* entry) {
    return entry ? *entry : std::string(msg::kCliNotInList);
}

std::string PadRight(const std::string& text, std::size_t width) {
    const std::size_t w = DisplayWidth(text);
    return w >= width ? text : text + std::string(width - w, ' ');
}

std::string PadLeft(const std::string& text, std::size_t width) {
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

}  // namespace

void PrintSlots(const session::SaveSession& save, bool json, std::ostream& out) {
    if (json) {
        out << "{\"save\": " << JsonString(save.SavePath())
            << ", \"anchor_offset\": " << save.AnchorOffset()
            << ", \"module\": " << JsonString(save.Catalog().moduleName)
            << ", \"language\": " << JsonString(save.Catalog().languageCode)
            << ", \"item_table\": " << JsonOrNull(save.Catalog().itemTable)
            << ", \"modifier_table\": " << JsonOrNull(save.Catalog().modifierTable)
            << ", \"slots\": [";
        for (int slot = 1; slot <= savefile::kSlotCount; ++slot) {
            const session::SlotView v = save.Slot(slot);
            out << (slot > 1 ? ", " : "") << "{\"slot\": " << slot << ", \"item\": " << v.item
                << ", \"item_entry\": " << JsonOrNull(v.itemEntry)
                << ", \"modifier\": " << v.modifier
                << ", \"modifier_entry\": " << JsonOrNull(v.modifierEntry) << "}";
        }
        out << "]}\n";
        return;
    }
    std::array<session::SlotView, savefile::kSlotCount> views;
    std::size_t itemWidth = DisplayWidth(msg::kCliItemColumn);
    for (int slot = 1; slot <= savefile::kSlotCount; ++slot) {
        views[slot - 1] = save.Slot(slot);
        itemWidth = std::max(itemWidth, DisplayWidth(Shown(views[slot - 1].itemEntry)));
    }
    out << msg::kCliSlotColumn << "  " << PadLeft(std::string(msg::kCliItemColumn), 5) << "  "
        << PadRight(std::string(msg::kCliEntryColumn), itemWidth) << "  "
        << PadLeft(std::string(msg::kCliModifierColumn), 5) << "  " << msg::kCliEntryColumn << "\n";
    for (int slot = 1; slot <= savefile::kSlotCount; ++slot) {
        const session::SlotView& v = views[slot - 1];
        out << PadLeft(std::to_string(slot), 4) << "  " << PadLeft(std::to_string(v.item), 5)
            << "  " << PadRight(Shown(v.itemEntry), itemWidth) << "  "
            << PadLeft(std::to_string(v.modifier), 5) << "  " << Shown(v.modifierEntry) << "\n";
    }
}

void PrintList(const catalog::EntryList& list, std::string_view filterText, bool json,
               std::ostream& out) {
    const std::vector<std::size_t> positions = catalog::MatchingPositions(list, filterText);
    if (json) {
        out << "[";
        for (const std::size_t i : positions) {
            out << (i != positions.front() ? ", " : "") << "{\"number\": " << i
                << ", \"entry\": " << JsonString(list[i]) << "}";
        }
        out << "]\n";
        return;
    }
    const std::size_t width = std::to_string(list.empty() ? 0 : list.size() - 1).size();
    for (const std::size_t i : positions) {
        out << PadLeft(std::to_string(i), width) << "  " << list[i] << "\n";
    }
}

void SetSlots(session::SaveSession& save, const std::vector<AssignmentText>& assignments,
              SetMode mode, std::ostream& out) {
    std::vector<Assignment> resolved;
    resolved.reserve(assignments.size());
    for (const AssignmentText& text : assignments) {
        resolved.push_back(ResolveAssignment(text, save.Catalog()));
    }
    std::array<session::SlotView, savefile::kSlotCount> before;
    for (int slot = 1; slot <= savefile::kSlotCount; ++slot) before[slot - 1] = save.Slot(slot);
    for (const Assignment& a : resolved) save.Assign(a.slot, a.item, a.modifier);
    const session::Stored stored =
        mode == SetMode::DryRun
            ? save.CheckStore()
            : save.Store(mode == SetMode::Store ? session::Backup::Keep : session::Backup::None);
    if (stored == session::Stored::NothingToWrite) {
        out << platform::FormatMessage(
                   mode == SetMode::DryRun ? msg::kCliNothingWouldChange : msg::kCliNothingChanged,
                   save.SavePath())
            << "\n";
        return;
    }
    for (int slot = 1; slot <= savefile::kSlotCount; ++slot) {
        const session::SlotView now = save.Slot(slot);
        const session::SlotView& was = before[slot - 1];
        if (now.item == was.item && now.modifier == was.modifier) continue;
        out << platform::FormatMessage(
                   mode == SetMode::DryRun ? msg::kCliSlotWouldChange : msg::kCliSlotChanged,
                   {std::to_string(slot), std::to_string(now.item), Shown(now.itemEntry),
                    std::to_string(now.modifier), Shown(now.modifierEntry)})
            << "\n";
    }
}

void PrintBackups(std::string_view savePath, bool json, std::ostream& out) {
    const std::vector<platform::BackupEntry> backups = platform::BackupEntriesOf(savePath);
    if (json) out << "[";
    bool first = true;
    for (const platform::BackupEntry& b : backups) {
        const std::string name = platform::Utf8Of(platform::FsPath(b.path).filename());
        if (json) {
            out << (first ? "" : ", ") << "{\"file\": " << JsonString(name)
                << ", \"time\": " << JsonString(b.localTime) << ", \"size\": " << b.size << "}";
        } else {
            out << name << "  " << b.localTime << "  " << b.size << "\n";
        }
        first = false;
    }
    if (json) out << "]\n";
}

}  // namespace cli
