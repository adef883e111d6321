#include "form/look.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "form/layout.h"

namespace {

using form::Control;

// Ten pixels a byte: a stand-in for a font that the test can reckon with.
int TenPerByte(const std::vector<std::string>& entries, std::size_t i) {
    return static_cast<int>(entries[i].size()) * 10;
}

TEST(ListExtent, ScrollsOverTheWidestEntryWithRoomAfterItAndNoFurther) {
    // The widths are measured at the DPI; the room scales. A list as wide as
    // its extent shows no horizontal scroll bar.
    const struct {
        std::vector<std::string> entries;
        int dpi;
        int extent;
    } cases[] = {
        {{}, 96, 8},
        {{"1", "96"}, 96, 28},
        {{std::string(49, 'a')}, 96, 498},
        {{std::string(50, 'a'), "b"}, 96, 508},
        {{"b", std::string(70, 'a'), std::string(60, 'c')}, 96, 708},
        {{}, 144, 12},
        {{std::string(70, 'a')}, 144, 712},
        {{std::string(80, 'a')}, 192, 816},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.entries.size() << " at " << c.dpi);
        EXPECT_EQ(form::ListExtent(
                      c.entries, [&c](std::size_t i) { return TenPerByte(c.entries, i); }, c.dpi),
                  c.extent);
    }
}

TEST(Look, FontsAndRowsScaleWithTheDpi) {
    const struct {
        int dpi;
        int formFont, listFont, loadingFont;
        // A row is as high as its font needs but not below a floor that scales: 13 at 96 DPI, 19.5
        // rounded up to 20 at 144, and 26 at 192. There the floor also beats the font of 22.
        int rowForSmallFont;  // a font that needs 10 pixels
        int rowForTallFont;   // a font that needs 22
    } cases[] = {
        {96, 11, 13, 24, 13, 22},
        {144, 17, 20, 36, 20, 22},
        {192, 22, 26, 48, 26, 26},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dpi);
        EXPECT_EQ(form::FaceOf(form::Font::Form, c.dpi).pixelHeight, c.formFont);
        EXPECT_EQ(form::FaceOf(form::Font::List, c.dpi).pixelHeight, c.listFont);
        EXPECT_EQ(form::FaceOf(form::Font::Loading, c.dpi).pixelHeight, c.loadingFont);
        EXPECT_EQ(form::ListItemHeight(10, c.dpi), c.rowForSmallFont);
        EXPECT_EQ(form::ListItemHeight(22, c.dpi), c.rowForTallFont);
    }
    EXPECT_EQ(form::FaceOf(form::Font::List, 144).family, form::FaceOf(form::Font::List).family);
}

TEST(ListExtent, MeasuresOnlyTheEntriesThatMayBeTheWidestOfTenThousand) {
    std::vector<std::string> entries(10000, "itm_sword_00000 短剑");
    entries[7321] = "itm_sword_07321 非常非常长的剑";
    std::set<std::size_t> measured;
    // No DPI is passed, so the room is the 8 of 96 DPI and the result 900 + 8 = 908.
    const int extent = form::ListExtent(entries, [&](std::size_t i) {
        measured.insert(i);
        // Wider than the guess by cells would say, to prove the measure counts.
        return i == 7321 ? 900 : 400;
    });
    EXPECT_EQ(extent, 908);
    // The set holds distinct indices, so this bounds the entries measured, not the calls.
    EXPECT_LE(measured.size(), 64u);
    EXPECT_EQ(measured.count(7321), 1u);
}

TEST(TabOrder, VisitsEveryControlThatTakesKeysOnceAndTheButtonsAsTheyStand) {
    const std::set<Control> stops(form::kTabOrder.begin(), form::kTabOrder.end());
    EXPECT_EQ(stops.size(), form::kTabOrder.size());
    constexpr Control kLabels[] = {Control::Label1, Control::Label2,   Control::Label3,
                                   Control::Label4, Control::SaveName, Control::FactsLine};
    for (Control label : kLabels) EXPECT_FALSE(form::IsTabStop(label)) << static_cast<int>(label);
    EXPECT_EQ(stops.size() + std::size(kLabels), static_cast<std::size_t>(form::kControlCount));
    // The buttons come last, top to bottom and then left to right, at any size.
    for (const auto& [width, height] :
         {std::pair{form::kFirstWindow.width, form::kFirstWindow.height}, std::pair{1600, 1000}}) {
        const auto at = form::LayoutFor(width, height);
        const auto place = [&at](Control c) {
            const form::Rect& r = at[static_cast<std::size_t>(c)];
            return std::pair{r.top, r.left};
        };
        const std::vector<Control> buttons(form::kTabOrder.end() - 3, form::kTabOrder.end());
        EXPECT_TRUE(std::is_sorted(buttons.begin(), buttons.end(),
                                   [&](Control a, Control b) { return place(a) < place(b); }));
        EXPECT_EQ(std::set<Control>(buttons.begin(), buttons.end()),
                  (std::set<Control>{Control::Button1, Control::Button2, Control::Button3}));
    }
}

}  // namespace
