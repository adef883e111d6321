#include "cli/assignments.h"

#include "cli/arguments.h"
#include "platform/error.h"
#include "platform/int_text.h"
#include "savefile/slot_records.h"

namespace cli {
namespace {

bool AllDigits(const std::string& text) {
    if (text.empty() || text.size() > 9) return false;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

std::int32_t PositionIn(const catalog::EntryList& list, const std::string& ref, const char* what) {
    if (AllDigits(ref)) {
        const std::int32_t n = platform::StrToInt(ref);
        if (static_cast<std::size_t>(n) < list.size()) return n;
        std::string noun(what);
        noun[0] = static_cast<char>(noun[0] - 'a' + 'A');
        throw platform::Error(noun + " number " + ref + " is not in the " + what + " list" +
                              (list.empty() ? std::string(" (the list is empty)")
                                            : " (0 to " + std::to_string(list.size() - 1) + ")"));
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (catalog::IdentifierOf(list[i]) == ref) return static_cast<std::int32_t>(i);
    }
    throw platform::Error(std::string("No ") + what + " has the identifier '" + ref + "'");
}

}  // namespace

Assignment ResolveAssignment(const std::string& text, const catalog::Catalog& lists) {
    const std::size_t eq = text.find('=');
    if (eq == std::string::npos) throw UsageError{"'" + text + "' is not SLOT=ITEM[:MODIFIER]"};
    const std::string slotText = text.substr(0, eq);
    const std::string rest = text.substr(eq + 1);
    const std::size_t colon = rest.find(':');
    const std::string itemText = rest.substr(0, colon);
    const std::optional<std::string> modifierText =
        colon == std::string::npos ? std::nullopt : std::optional(rest.substr(colon + 1));
    if (slotText.empty() || itemText.empty() || (modifierText && modifierText->empty())) {
        throw UsageError{"'" + text + "' is not SLOT=ITEM[:MODIFIER]"};
    }

    Assignment a;
    if (!AllDigits(slotText) || platform::StrToInt(slotText) < 1 ||
        platform::StrToInt(slotText) > savefile::kSlotCount) {
        throw platform::Error("Slot " + slotText + " does not exist (1 to 96)");
    }
    a.slot = platform::StrToInt(slotText);
    a.item = PositionIn(lists.items, itemText, "item");
    savefile::CheckItemNumber(a.slot, a.item);
    if (modifierText) {
        a.modifier = PositionIn(lists.modifiers, *modifierText, "modifier");
        savefile::CheckModifierNumber(a.slot, *a.modifier);
    }
    return a;
}

}  // namespace cli
