/*
 * Builds the slot list's texts, one row per slot, from the save and the window's wording. Show
 * remakes them all, passing each slot through SlotRowText, which takes names where the lists have
 * them and numbers elsewhere.
 */
#include "form/slot_rows.h"

#include "catalog/modifier_names.h"
#include "form/facts_line.h"
#include "platform/messages.h"

namespace form {
namespace {

// As wide as a digit in the fonts that have it, so that "4" stands under
// the "2" of "42".
constexpr char kFigureSpace[] = "\u2007";

// A null entry means the number has no name to show: in English, 1200 becomes "1200 (not in the
// list)".
std::string NameOrNumber(const std::string* entry, std::int32_t number, const WindowTexts& texts) {
    return entry ? EntryName(*entry) : platform::FormatMessage(texts.beyondList, number);
}

}  // namespace

std::string SlotRowText(const session::SlotView& slot, bool edited, const WindowTexts& texts) {
    // Slot 7 gets a figure space before its digit, slot 12 none, so both numbers take two cells.
    std::string row = slot.slot < 10 ? kFigureSpace : "";
    row.append(std::to_string(slot.slot)).append("  ");
    // The modifier is not looked at for an empty item, so such a row shows only the empty mark.
    if (slot.item == kEmptySlotItem) {
        row.append(texts.emptySlotRow);
    } else {
        row.append(NameOrNumber(slot.itemEntry, slot.item, texts));
        if (slot.modifier != 0) {
            // A modifier's name that holds the item's is shown filled in.
            const std::string modifier = NameOrNumber(slot.modifierEntry, slot.modifier, texts);
            row.append(texts.factsSeparator)
                .append(slot.modifierEntry
                            ? catalog::FillModifierName(
                                  modifier, slot.itemEntry
                                                ? EntryName(*slot.itemEntry)
                                                : std::string(catalog::kNoItemInModifierName))
                            : modifier);
        }
    }
    if (edited) row.append(texts.editedSlotMark);
    return row;
}

void SlotRows::Show(const session::SaveSession& save, const WindowTexts& texts) {
    texts_.clear();
    // Slot 1 goes into row 0.
    for (int slot = 1; slot <= savefile::kSlotCount; ++slot) {
        texts_.push_back(SlotRowText(save.Slot(slot), save.SlotIsEdited(slot), texts));
    }
}

}  // namespace form
