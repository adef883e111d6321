#include <gtest/gtest.h>

#include "form_harness.h"

namespace {

using form::Control;
using form::MenuEntry;
using formtest::FormHarness;

constexpr int kUndo = 0;
constexpr int kRedo = 1;
constexpr int kEmpty = 2;

std::vector<MenuEntry> Menu(bool undo, bool redo, bool empty) {
    return {{"撤销", "Ctrl+Z", undo}, {"重做", "Ctrl+Y", redo}, {"清空此格", "", empty}};
}

// Opens the slot list's menu over a row and picks an entry (-1: none).
const std::vector<MenuEntry>& OpenMenu(FormHarness& h, int row, int pick) {
    h.view.menuAnswer = pick;
    h.form.SlotListMenu(row);
    EXPECT_EQ(h.view.menus.back().at, Control::ListBox2);
    return h.view.menus.back().entries;
}

TEST(FormSlotMenu, UndoRedoAndEmptyTheSlotLikeTheirKeysGreyedWhereTheyDoNothing) {
    FormHarness h;
    ASSERT_TRUE(h.Load());

    // Over an empty slot, nothing to do yet; the row is chosen first.
    EXPECT_EQ(OpenMenu(h, 2, -1), Menu(false, false, false));
    EXPECT_EQ(h.view.Text(Control::Edit1), "3");

    EXPECT_EQ(OpenMenu(h, 0, kEmpty), Menu(false, false, true));
    EXPECT_EQ(h.Numbers(1), std::make_pair(0, 0));
    EXPECT_EQ(h.view.Fields(),
              (std::vector<std::string>{"1", "itm_no_item 无", "imod_plain 普通"}));
    EXPECT_EQ(h.view.Text(Control::FactsLine), "空格");
    EXPECT_TRUE(h.form.Session()->SlotIsEdited(1));

    // A greyed entry does nothing even when picked.
    EXPECT_EQ(OpenMenu(h, 0, kRedo), Menu(true, false, false));
    EXPECT_EQ(h.Numbers(1), std::make_pair(0, 0));
    EXPECT_EQ(OpenMenu(h, 0, kUndo), Menu(true, false, false));
    EXPECT_EQ(h.Numbers(1), std::make_pair(1, 1));
    // By keys, over no row: the chosen slot stays chosen.
    EXPECT_EQ(OpenMenu(h, -1, kRedo), Menu(false, true, true));
    EXPECT_EQ(h.Numbers(1), std::make_pair(0, 0));
    EXPECT_EQ(h.view.ItemIndex(Control::ListBox2), 0);

    // A save ends the run: nothing more to undo or empty.
    h.form.Button3Click();
    ASSERT_EQ(h.view.messages.size(), 1u);
    EXPECT_EQ(OpenMenu(h, 1, kEmpty), Menu(false, false, false));
    EXPECT_EQ(h.Numbers(2), std::make_pair(2, 2));
}

TEST(FormSlotMenu, SpeaksTheWindowsLanguageAndWaitsForALoad) {
    FormHarness h({}, form::WindowLanguage::English);
    h.form.SlotListMenu(0);
    EXPECT_TRUE(h.view.menus.empty());
    ASSERT_TRUE(h.Load());
    EXPECT_EQ(OpenMenu(h, 0, -1), (std::vector<MenuEntry>{{"Undo", "Ctrl+Z", false},
                                                          {"Redo", "Ctrl+Y", false},
                                                          {"Empty this slot", "", true}}));
}

}  // namespace
