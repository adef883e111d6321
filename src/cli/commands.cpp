#include "cli/commands.h"

#include <array>
#include <optional>

#include "cli/assignments.h"
#include "cli/json_text.h"
#include "platform/int_text.h"

namespace cli {
namespace {

const std::string* EntryAt(const catalog::EntryList& list, std::int64_t n) {
    return n >= 0 && static_cast<std::size_t>(n) < list.size() ? &list[static_cast<std::size_t>(n)]
                                                               : nullptr;
}

std::string JsonOrNull(const std::optional<std::string>& text) {
    return text ? JsonString(*text) : "null";
}

std::string JsonOrNull(const std::string* text) { return text ? JsonString(*text) : "null"; }

std::string Shown(const std::string* entry) { return entry ? *entry : "(not in the list)"; }

std::string PadRight(const std::string& text, std::size_t width) {
    const std::size_t w = DisplayWidth(text);
    return w >= width ? text : text + std::string(width - w, ' ');
}

std::string PadLeft(const std::string& text, std::size_t width) {
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

struct SlotView {
    std::int32_t item;
    std::int32_t modifier;
    const std::string* itemEntry;
    const std::string* modifierEntry;
};

SlotView ViewOf(const LoadedSave& save, int slot) {
    SlotView v;
    v.item = platform::StrToInt(save.tables.ItemNumbers()[slot]);
    v.modifier = platform::StrToInt(save.tables.ModifierNumbers()[slot]);
    v.itemEntry = EntryAt(save.catalog.items, v.item);
    v.modifierEntry = EntryAt(save.catalog.modifiers, v.modifier);
    return v;
}

}  // namespace

void PrintSlots(const LoadedSave& save, bool json, std::ostream& out) {
    if (json) {
        out << "{\"save\": " << JsonString(save.savePath)
            << ", \"anchor_offset\": " << save.anchorOffset
            << ", \"module\": " << JsonString(save.catalog.moduleName)
            << ", \"language\": " << JsonString(save.catalog.languageCode)
            << ", \"item_table\": " << JsonOrNull(save.catalog.itemTable)
            << ", \"modifier_table\": " << JsonOrNull(save.catalog.modifierTable)
            << ", \"slots\": [";
        for (int slot = 1; slot <= savefile::kSlotCount; ++slot) {
            const SlotView v = ViewOf(save, slot);
            out << (slot > 1 ? ", " : "") << "{\"slot\": " << slot << ", \"item\": " << v.item
                << ", \"item_entry\": " << JsonOrNull(v.itemEntry)
                << ", \"modifier\": " << v.modifier
                << ", \"modifier_entry\": " << JsonOrNull(v.modifierEntry) << "}";
        }
        out << "]}\n";
        return;
    }
    std::array<SlotView, savefile::kSlotCount> views;
    std::size_t itemWidth = DisplayWidth("item");
    for (int slot = 1; slot <= savefile::kSlotCount; ++slot) {
        views[slot - 1] = ViewOf(save, slot);
        itemWidth = std::max(itemWidth, DisplayWidth(Shown(views[slot - 1].itemEntry)));
    }
    out << "slot  " << PadLeft("item", 5) << "  " << PadRight("entry", itemWidth) << "  "
        << PadLeft("mod", 5) << "  entry\n";
    for (int slot = 1; slot <= savefile::kSlotCount; ++slot) {
        const SlotView& v = views[slot - 1];
        out << PadLeft(std::to_string(slot), 4) << "  " << PadLeft(std::to_string(v.item), 5)
            << "  " << PadRight(Shown(v.itemEntry), itemWidth) << "  "
            << PadLeft(std::to_string(v.modifier), 5) << "  " << Shown(v.modifierEntry) << "\n";
    }
}

void PrintList(const catalog::EntryList& list, bool json, std::ostream& out) {
    if (json) {
        out << "[";
        for (std::size_t i = 0; i < list.size(); ++i) {
            out << (i ? ", " : "") << "{\"number\": " << i << ", \"entry\": " << JsonString(list[i])
                << "}";
        }
        out << "]\n";
        return;
    }
    const std::size_t width = std::to_string(list.empty() ? 0 : list.size() - 1).size();
    for (std::size_t i = 0; i < list.size(); ++i) {
        out << PadLeft(std::to_string(i), width) << "  " << list[i] << "\n";
    }
}

void SetSlots(LoadedSave& save, const std::vector<AssignmentText>& assignments, std::ostream& out) {
    std::vector<Assignment> resolved;
    resolved.reserve(assignments.size());
    for (const AssignmentText& text : assignments) {
        resolved.push_back(ResolveAssignment(text, save.catalog));
    }
    std::array<SlotView, savefile::kSlotCount> before;
    for (int slot = 1; slot <= savefile::kSlotCount; ++slot) before[slot - 1] = ViewOf(save, slot);
    for (const Assignment& a : resolved) {
        save.tables.ItemNumbers()[a.slot] = platform::IntToStr(a.item);
        if (a.modifier) save.tables.ModifierNumbers()[a.slot] = platform::IntToStr(*a.modifier);
    }
    StoreSave(save);
    for (int slot = 1; slot <= savefile::kSlotCount; ++slot) {
        const SlotView now = ViewOf(save, slot);
        const SlotView& was = before[slot - 1];
        if (now.item == was.item && now.modifier == was.modifier) continue;
        out << "slot " << slot << ": item " << now.item << " " << Shown(now.itemEntry)
            << ", modifier " << now.modifier << " " << Shown(now.modifierEntry) << "\n";
    }
}

}  // namespace cli
