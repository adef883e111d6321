/*
 * Turns a key press into a command in two steps: first the key with its modifiers and the focused
 * control, then the character it typed. A case that does not apply breaks out to the second step,
 * so a plain Z in a list is still typed.
 */
#include "form/keys.h"

namespace form {
namespace {

bool IsFilter(std::optional<Control> c) {
    return c == Control::ItemFilter || c == Control::ModifierFilter;
}

bool IsChooser(std::optional<Control> c) {
    return c == Control::ListBox1 || c == Control::ListBox3;
}

// C0 controls, DEL and the C1 controls (U+0080 to U+009F, two bytes in UTF-8).
bool IsControlCharacter(std::string_view text) {
    // Needs a non-empty text; CommandForKey tests for that before it calls.
    const auto first = static_cast<unsigned char>(text[0]);
    if (first < 0x20 || first == 0x7F) return true;
    // U+0085 is C2 85 and counts; the no-break space U+00A0 is C2 A0, just past the range, and
    // does not.
    return first == 0xC2 && text.size() > 1 && static_cast<unsigned char>(text[1]) <= 0x9F;
}

}  // namespace

Command CommandForKey(std::optional<Control> focus, const KeyPress& press) {
    const KeyModifiers& m = press.modifiers;
    switch (press.key) {
        case Key::Z:
        case Key::Y:
            if (m.control && !m.alt && !IsFilter(focus)) {
                if (press.key == Key::Z) return m.shift ? Command::Redo : Command::Undo;
                return m.shift ? Command::None : Command::Redo;
            }
            break;
        case Key::Escape:
            if (IsFilter(focus)) return Command::ClearFilter;
            break;
        case Key::Down:
            if (IsFilter(focus)) return Command::IntoList;
            break;
        case Key::Enter:
            if (IsChooser(focus)) return Command::Modify;
            break;
        case Key::Other:
            break;
    }
    if (press.text.empty() || !(IsChooser(focus) || focus == Control::ListBox2) || m.control ||
        m.alt || m.meta || IsControlCharacter(press.text)) {
        return Command::None;
    }
    return Command::TypeInList;
}

}  // namespace form
