/*
 * Checks the mapping from a key press to a command as one table. A row gives the focused control,
 * the key, the held modifiers and the text that the press produces, and CommandForKey must return
 * the row's command from these alone. The rows do not depend on each other, so a new rule needs
 * only another row, placed under the comment that covers it.
 */
#include "form/keys.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using form::Command;
using form::CommandForKey;
using form::Control;
using form::Key;
using form::KeyModifiers;

constexpr KeyModifiers kNone{};
// Designators must follow the order in which KeyModifiers declares its members; those left out
// keep their defaults.
constexpr KeyModifiers kCtrl{.control = true};
constexpr KeyModifiers kCtrlShift{.control = true, .shift = true};
constexpr KeyModifiers kCtrlAlt{.control = true, .alt = true};
constexpr KeyModifiers kShift{.shift = true};

TEST(CommandForKey, GivesEachKeyItsMeaningWhereItIsPressed) {
    struct Case {
        // Empty when no control has the focus, as when the window itself takes the key.
        std::optional<Control> focus;
        Key key;
        KeyModifiers modifiers;
        // One character may take several bytes, as the Chinese one does. U+0085 and U+00A0 begin
        // with the same byte in UTF-8, yet only the second counts as typed, so the whole character
        // has to be judged.
        const char* text;
        Command command;
    } cases[] = {
        // Undo and redo anywhere but in a filter box, the window itself too.
        {Control::ListBox1, Key::Z, kCtrl, "", Command::Undo},
        {Control::Button2, Key::Z, kCtrlShift, "", Command::Redo},
        {Control::Edit2, Key::Y, kCtrl, "", Command::Redo},
        {std::nullopt, Key::Z, kCtrl, "", Command::Undo},
        {Control::ListBox2, Key::Y, kCtrlShift, "", Command::None},
        {Control::ListBox2, Key::Z, kCtrlAlt, "", Command::None},
        {Control::ListBox2, Key::Z, kNone, "", Command::None},
        {Control::ItemFilter, Key::Z, kCtrl, "", Command::None},
        {Control::ModifierFilter, Key::Y, kCtrl, "", Command::None},
        // The filters' own keys, whatever is held with them.
        {Control::ItemFilter, Key::Escape, kNone, "", Command::ClearFilter},
        {Control::ModifierFilter, Key::Down, kShift, "", Command::IntoList},
        {Control::ListBox1, Key::Escape, kNone, "", Command::None},
        {Control::ListBox1, Key::Down, kNone, "", Command::None},
        // Enter modifies from the item and the modifier list only.
        {Control::ListBox1, Key::Enter, kNone, "", Command::Modify},
        {Control::ListBox3, Key::Enter, kNone, "", Command::Modify},
        {Control::ListBox2, Key::Enter, kNone, "", Command::None},
        {Control::ItemFilter, Key::Enter, kNone, "", Command::None},
        // Characters typed in any of the three lists, a letter of a
        // shortcut too.
        {Control::ListBox1, Key::Other, kNone, "a", Command::TypeInList},
        {Control::ListBox1, Key::Z, kNone, "z", Command::TypeInList},
        {Control::ListBox2, Key::Y, kShift, "Y", Command::TypeInList},
        {Control::ListBox2, Key::Other, kShift, "9", Command::TypeInList},
        {Control::ListBox2, Key::Enter, kNone, "\r", Command::None},
        {Control::ItemFilter, Key::Escape, kNone, "\x1b", Command::ClearFilter},
        {Control::ListBox3, Key::Other, kNone, "锋", Command::TypeInList},
        {Control::ListBox3, Key::Other, kNone, " ", Command::TypeInList},
        {Control::ListBox1, Key::Other, kNone, "\u00a0", Command::TypeInList},
        {Control::ListBox1, Key::Other, kCtrl, "a", Command::None},
        {Control::ListBox1, Key::Other, KeyModifiers{.alt = true}, "a", Command::None},
        {Control::ListBox1, Key::Other, KeyModifiers{.meta = true}, "a", Command::None},
        {Control::ListBox1, Key::Other, kNone, "\t", Command::None},
        {Control::ListBox1, Key::Other, kNone, "\x7f", Command::None},
        {Control::ListBox1, Key::Other, kNone, "\u0085", Command::None},
        {Control::ListBox1, Key::Other, kNone, "", Command::None},
        {Control::ItemFilter, Key::Other, kNone, "a", Command::None},
        {Control::ListBox1, Key::Other, kCtrl, "", Command::None},
        {Control::ListBox1, Key::Z, kCtrl, "\x1a", Command::Undo},
    };
    for (const Case& c : cases) {
        // Control values start at 0, so -1 in the trace can only mean that nothing had the focus.
        // Rows often share focus and key, which is why the text is printed too; the modifiers are
        // not, so compare the command as well when looking for a failed row.
        SCOPED_TRACE(testing::Message() << "focus " << (c.focus ? static_cast<int>(*c.focus) : -1)
                                        << ", key " << static_cast<int>(c.key) << " " << c.text);
        EXPECT_EQ(CommandForKey(c.focus, {c.key, c.modifiers, c.text}), c.command);
    }
}

}  // namespace
