#pragma once

#include <string>

#include "catalog/modifier_names.h"
#include "cli/texts.h"
#include "platform/echoed_text.h"
#include "session/save_session.h"

namespace cli {

// An entry of the game's files as the command line prints it: with its
// control characters escaped; one that a number beyond its list does not
// name is shown as msg::kCliNotInList.
inline std::string Shown(const std::string* entry) {
    return entry ? platform::EscapedControls(*entry) : std::string(msg::kCliNotInList);
}

// A slot's modifier entry as it is shown for the slot's item.
inline std::string ShownModifier(const session::SlotView& v) {
    return v.modifierEntry ? catalog::ModifierEntryForItem(*v.modifierEntry, v.itemEntry)
                           : std::string(msg::kCliNotInList);
}

}  // namespace cli
