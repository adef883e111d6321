/*
 * Pops up the slot list's menu, which can undo, redo or empty the highlighted slot. SlotListMenu
 * moves the highlight to the row asked for before it builds the entries, because CanEmptySlot and
 * EmptySlot both read that highlight.
 */
#include "form/editor_form.h"

// The slot list's menu and the emptying of a slot that it offers.
namespace form {

bool EditorForm::CanEmptySlot() const {
    // Rows count from 0 and slots from 1, so row 0 is slot 1; no selection, -1, is refused here.
    const int k = view_.ItemIndex(Control::ListBox2);
    if (!MayModify() || k < 0 || k >= savefile::kSlotCount) return false;
    const session::SlotView slot = session_->Slot(k + 1);
    return slot.item != 0 || slot.modifier != 0;
}

void EditorForm::EmptySlot() {
    if (!CanEmptySlot()) return;
    Guarded([this] {
        const session::SlotView before = session_->Slot(view_.ItemIndex(Control::ListBox2) + 1);
        // The step pairs the old contents with {0, 0}, so they must be read before GiveSlot
        // replaces them.
        steps_.Add({before.slot, {before.item, before.modifier}, {0, 0}});
        GiveSlot(before.slot, {0, 0});
    });
}

void EditorForm::SlotListMenu(int row) {
    if (!session_) return;
    if (row >= 0 && row < savefile::kSlotCount && row != view_.ItemIndex(Control::ListBox2)) {
        view_.SetItemIndex(Control::ListBox2, row);
        ListBox2Click();
    }
    const std::vector<MenuEntry> entries = {
        {std::string(texts_.undo), "Ctrl+Z", CanUndo()},
        {std::string(texts_.redo), "Ctrl+Y", CanRedo()},
        {std::string(texts_.emptyThisSlot), "", CanEmptySlot()},
    };
    const int chosen = view_.ChooseFromMenu(Control::ListBox2, entries);
    if (chosen < 0 || static_cast<std::size_t>(chosen) >= entries.size() ||
        !entries[static_cast<std::size_t>(chosen)].enabled) {
        return;
    }
    // These numbers are positions in `entries`: reordering the menu means changing them too.
    if (chosen == 0) {
        Undo();
    } else if (chosen == 1) {
        Redo();
    } else {
        EmptySlot();
    }
}

}  // namespace form
