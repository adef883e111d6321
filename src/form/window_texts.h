#pragma once

#include <string_view>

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
    std::string_view unsavedMark;      // after the save's name while edits are not saved
    std::string_view closeQuestion;    // closing with edits not saved
    std::string_view closeSave;
    std::string_view closeDontSave;
    std::string_view closeCancel;
    std::string_view beyondList;    // a slot's hint for a number beyond its list: "%d"
    std::string_view filterHint;    // shown in an empty filter box
    std::string_view noMatch;       // in a list's place when its filter matches nothing
    std::string_view noItemChosen;  // modify with no item for a slot whose item is not listed
};

const WindowTexts& WindowTextsIn(WindowLanguage language);

}  // namespace form
