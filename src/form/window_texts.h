#pragma once

#include <array>
#include <string_view>

#include "catalog/entry_facts.h"
#include "catalog/item_order.h"
#include "form/window_language.h"

namespace form {

// The window's own words, in each language it speaks.
struct WindowTexts {
    std::string_view caption;
    std::string_view slotLabel;      // beside the slot field
    std::string_view itemLabel;      // beside the item field
    std::string_view modifierLabel;  // beside the modifier field
    std::string_view loading;
    std::string_view loadButton;
    std::string_view modifyButton;
    std::string_view saveButton;
    std::string_view saveFilesFilter;  // the file dialog's description of *.sav
    std::string_view saved;            // after a save that landed
    // A second line after `saved` when the save had other names (hard links).
    std::string_view otherNamesKeepOld;
    std::string_view unsavedMark;    // after the save's name while edits are not saved
    std::string_view closeQuestion;  // closing with edits not saved
    std::string_view closeSave;
    std::string_view closeDontSave;
    std::string_view closeCancel;
    std::string_view beyondList;        // a slot's hint for a number beyond its list: "%d"
    std::string_view filterHint;        // shown in an empty filter box
    std::string_view noMatch;           // in a list's place when its filter matches nothing
    std::string_view noItemChosen;      // modify with no item for a slot whose item is not listed
    std::string_view chooseGameFolder;  // the folder chooser's caption
    std::string_view notAGameFolder;    // a chosen folder without Modules: "%s", the folder
    std::string_view moduleChanged;     // after a load: the module is not the one last written

    // What the facts of an item and a modifier are called.
    std::array<std::string_view, catalog::kItemTypeCount> typeNames;  // by catalog::ItemType
    std::string_view allTypes;              // the type choice's entry for every type
    std::string_view typeWithCount;         // a type in the type choice: "%s (%d)"
    std::string_view onlyAllowedModifiers;  // the check box beside the modifier filter
    std::string_view factsSeparator;        // between the parts of the facts line
    std::string_view price;                 // "%d"
    std::string_view priceWithFactor;       // price, factor, price with the modifier
    std::string_view weight;
    std::string_view swing;  // "%d", the points of a damage
    std::string_view thrust;
    std::array<std::string_view, 3> otherDamageKind;  // "%s": a damage unlike its attack's usual
    std::string_view speed;
    std::string_view missileSpeed;
    std::string_view length;
    std::string_view difficulty;
    std::string_view stack;
    std::string_view hitPoints;
    std::string_view armor;  // of a shield or a horse
    std::string_view size;   // of a shield
    std::string_view headArmor;
    std::string_view bodyArmor;
    std::string_view legArmor;
    std::string_view notAllowed;  // the item does not get the modifier

    // The slot list's rows and the facts of an empty slot.
    std::string_view emptySlotRow;    // in place of the item of an empty slot
    std::string_view editedSlotMark;  // after a slot's row while its edit is not saved
    std::string_view emptySlot;       // the facts line of an empty slot
    // Loading another save with edits not saved.
    std::string_view reloadQuestion;
    // The slot list's menu; the keys are the same in every language.
    std::string_view undo;
    std::string_view redo;
    std::string_view emptyThisSlot;
    // The item list's order, by catalog::ItemSortKey.
    std::array<std::string_view, catalog::kItemSortKeyCount> sortNames;
};

const WindowTexts& WindowTextsIn(WindowLanguage language);

}  // namespace form
