#include "form/layout.h"

#include <gtest/gtest.h>

namespace {

using form::Control;
using form::Rect;

Rect At(const std::array<Rect, form::kControlCount>& layout, Control c) {
    return layout[static_cast<std::size_t>(c)];
}

TEST(Layout, AtTheFirstSizeEveryControlStandsAsDrawnOneFilterRowLower) {
    const auto layout = form::LayoutFor(form::kFirstWindow.width, form::kFirstWindow.height);
    // The window as drawn, 540 high; the filter row adds 24, the facts line
    // below the fields 24 more.
    EXPECT_EQ(form::kFirstWindow, (Rect{209, 179, 783, 540 + 24 + 24}));
    const struct {
        Control control;
        Rect drawn;
    } cases[] = {
        {Control::Label1, {16, 424, 65, 25}},     {Control::Label2, {16, 448, 65, 25}},
        {Control::Label3, {16, 472, 65, 25}},     {Control::Label4, {640, 256, 108, 24}},
        {Control::ListBox1, {64, 16, 313, 401}},  {Control::ListBox2, {16, 16, 41, 401}},
        {Control::Button1, {648, 456, 113, 41}},  {Control::Button2, {504, 448, 97, 49}},
        {Control::ListBox3, {384, 16, 193, 401}}, {Control::Edit1, {88, 424, 385, 21}},
        {Control::Edit2, {88, 448, 385, 21}},     {Control::Edit3, {88, 472, 385, 21}},
        {Control::Button3, {640, 344, 121, 57}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.control));
        Rect lower = c.drawn;
        lower.top += 24;
        EXPECT_EQ(At(layout, c.control), lower);
    }
    // Each filter box starts at its list, in the row above it; the type
    // choice ends the item list's row, and the check box stands right of the
    // modifier filter, clear of the save's name.
    for (auto [filter, list] : {std::pair{Control::ItemFilter, Control::ListBox1},
                                std::pair{Control::ModifierFilter, Control::ListBox3}}) {
        EXPECT_EQ(At(layout, filter).left, At(layout, list).left);
        EXPECT_LE(At(layout, filter).top + At(layout, filter).height, At(layout, list).top);
        EXPECT_GE(At(layout, filter).top, 0);
    }
    const Rect items = At(layout, Control::ListBox1);
    const Rect choice = At(layout, Control::TypeChoice);
    EXPECT_EQ(At(layout, Control::ModifierFilter).width, At(layout, Control::ListBox3).width);
    EXPECT_LT(At(layout, Control::ItemFilter).left + At(layout, Control::ItemFilter).width,
              choice.left);
    EXPECT_EQ(choice.left + choice.width, items.left + items.width);
    EXPECT_EQ(choice.top, At(layout, Control::ItemFilter).top);
    const Rect check = At(layout, Control::OnlyAllowedBox);
    const Rect modifierFilter = At(layout, Control::ModifierFilter);
    EXPECT_EQ(check.top, modifierFilter.top);
    EXPECT_GT(check.left, modifierFilter.left + modifierFilter.width);
    EXPECT_LE(check.top + check.height, At(layout, Control::SaveName).top);
    // The facts line lies below the fields and the buttons, inside the window.
    const Rect facts = At(layout, Control::FactsLine);
    for (Control above : {Control::Edit3, Control::Button1, Control::Button2}) {
        EXPECT_GE(facts.top, At(layout, above).top + At(layout, above).height);
    }
    EXPECT_LE(facts.top + facts.height, form::kFirstWindow.height - 24);
}

TEST(Layout, AtAnotherDpiTheFirstSizeIsTheDrawnLayoutScaled) {
    const auto drawn = form::LayoutFor(form::kFirstWindow.width, form::kFirstWindow.height);
    for (int dpi : {120, 144, 192}) {
        SCOPED_TRACE(dpi);
        const Rect first = form::ScaledToDpi(form::kFirstWindow, dpi);
        const auto scaled = form::LayoutFor(first.width, first.height, dpi);
        for (int c = 0; c < form::kControlCount; ++c) {
            SCOPED_TRACE(c);
            EXPECT_EQ(At(scaled, static_cast<Control>(c)),
                      form::ScaledToDpi(At(drawn, static_cast<Control>(c)), dpi));
        }
        // Smaller than its first size lays out as the first size.
        EXPECT_EQ(form::LayoutFor(first.width - 100, first.height - 1, dpi), scaled);
    }
    // The load button at 150 %: one and a half times its place and size.
    const Rect first = form::ScaledToDpi(form::kFirstWindow, 144);
    EXPECT_EQ(first, (Rect{314, 269, 1174, 882}));
    EXPECT_EQ(At(form::LayoutFor(first.width, first.height, 144), Control::Button1),
              (Rect{972, 720, 170, 62}));
}

// The room beyond the first size is in pixels at any DPI: the lists take all
// of it, not a scaled share.
TEST(Layout, ALargerWindowGrowsTheListsAndKeepsTheRestBesideThem) {
    for (int dpi : {96, 144}) {
        SCOPED_TRACE(dpi);
        const Rect size = form::ScaledToDpi(form::kFirstWindow, dpi);
        const auto first = form::LayoutFor(size.width, size.height, dpi);
        const auto large = form::LayoutFor(size.width + 500, size.height + 300, dpi);
        for (Control list : {Control::ListBox1, Control::ListBox2, Control::ListBox3}) {
            EXPECT_EQ(At(large, list).height, At(first, list).height + 300);
        }
        EXPECT_EQ(At(large, Control::ListBox1).width + At(large, Control::ListBox3).width,
                  At(first, Control::ListBox1).width + At(first, Control::ListBox3).width + 500);
        for (Control moved : {Control::Button1, Control::Button2, Control::Button3}) {
            EXPECT_EQ(At(large, moved).left, At(first, moved).left + 500);
            EXPECT_EQ(At(large, moved).top, At(first, moved).top + 300);
        }
        // The facts line stays below the fields and takes the new width.
        EXPECT_EQ(At(large, Control::FactsLine).top, At(first, Control::FactsLine).top + 300);
        EXPECT_EQ(At(large, Control::FactsLine).width, At(first, Control::FactsLine).width + 500);
        // The type choice keeps its size at the item list's right edge.
        const Rect items = At(large, Control::ListBox1);
        const Rect choice = At(large, Control::TypeChoice);
        EXPECT_EQ(choice.width, At(first, Control::TypeChoice).width);
        EXPECT_EQ(choice.left + choice.width, items.left + items.width);
        // The lists never overlap.
        EXPECT_LE(At(large, Control::ListBox1).left + At(large, Control::ListBox1).width,
                  At(large, Control::ListBox3).left);
    }
    // Smaller than the first size lays out as the first size.
    EXPECT_EQ(form::LayoutFor(300, 200),
              form::LayoutFor(form::kFirstWindow.width, form::kFirstWindow.height));
}

TEST(Layout, TheWindowIsMovedInsideTheScreenWhereItFits) {
    const struct {
        Rect window;
        Rect available;
        Rect placed;
    } cases[] = {
        {{209, 179, 783, 564}, {0, 0, 1920, 1040}, {209, 179, 783, 564}},
        // 1280x800 at 125 %: 1024x640 with a task bar.
        {{209, 179, 783, 564}, {0, 0, 1024, 610}, {209, 46, 783, 564}},
        {{900, 179, 783, 564}, {0, 0, 1024, 768}, {241, 179, 783, 564}},
        // Larger than the screen: its top left corner stays on it.
        {{209, 179, 783, 564}, {0, 0, 640, 480}, {0, 0, 783, 564}},
    };
    for (const auto& c : cases) EXPECT_EQ(form::FitOnScreen(c.window, c.available), c.placed);
}

}  // namespace
