#pragma once

// What the keys mean in the window, once for both toolkits: each view tells
// which key was pressed where, and runs the command that it gets back.

#include <optional>
#include <string_view>

#include "form/view.h"

namespace form {

// The keys that mean something in the window; every other key is Other.
enum class Key { Other, Escape, Down, Enter, Z, Y };

struct KeyModifiers {
    bool control = false;
    bool shift = false;
    bool alt = false;
    bool meta = false;  // the Windows or Super key
};

struct KeyPress {
    Key key = Key::Other;
    KeyModifiers modifiers;
    std::string_view text;  // the character that the key typed, if any (UTF-8)
};

enum class Command {
    None,         // the control takes the key as its own
    Undo,         // EditorForm::Undo
    Redo,         // EditorForm::Redo
    ClearFilter,  // EditorForm::FilterEscape
    IntoList,     // EditorForm::FilterDown
    Modify,       // EditorForm::ListEnter
    TypeInList,   // EditorForm::ListTyped, with the character
};

// The command for a key pressed in `focus`, the control that has the
// keyboard (none: the window itself). Ctrl+Z undoes, Ctrl+Y and Ctrl+Shift+Z
// redo, anywhere but in a filter box, whose text has an undo of its own;
// Escape clears a filter box and Down moves from it into its list; Enter in
// the item or the modifier list presses modify. Otherwise a character typed
// in a list without Ctrl, Alt or the Windows key, other than a control
// character, goes to the typed prefix.
Command CommandForKey(std::optional<Control> focus, const KeyPress& press);

}  // namespace form
