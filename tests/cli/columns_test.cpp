/*
 * Checks how cells are cut, padded and sized in terminal columns rather than bytes, each case
 * pairing an input with its exact result.
 */
#include "cli/columns.h"

#include <gtest/gtest.h>

namespace {

TEST(Columns, ATextCutToItsColumnsEndsInAnEllipsis) {
    // The ellipsis takes a column itself: at width 9, eight remain, which "itm_axe " fills.
    const struct {
        std::string text;
        std::size_t width;
        std::string cut;
    } cases[] = {
        {"itm_axe 斧", 10, "itm_axe 斧"},
        {"itm_axe 斧", 9, "itm_axe …"},  // a wide character is not split
        {"itm_axe 斧头", 10, "itm_axe …"},
        {"itm_axe", 4, "itm…"},
        {"长剑长剑", 5, "长剑…"},
        {"a\xFF\xFF", 2, "a…"},
        {"itm_axe", 1, "…"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cli::CutToWidth(c.text, c.width), c.cut) << c.text << " " << c.width;
    }
    EXPECT_EQ(cli::PadRight("斧", 4), "斧  ");
    EXPECT_EQ(cli::PadLeft("斧", 4), "  斧");
}

TEST(Columns, WhatDoesNotFitIsSharedWithTheNarrowColumnsWhole) {
    // A column below the equal share keeps its width, so 20 leaves 40 of 60. A width stays at
    // least 1, even with no room.
    const struct {
        std::vector<std::size_t> wanted;
        std::size_t room;
        std::vector<std::size_t> widths;
    } cases[] = {
        {{20, 30}, 60, {20, 30}}, {{20, 60}, 60, {20, 40}}, {{50, 60}, 60, {30, 30}},
        {{50, 60}, 61, {30, 31}}, {{70}, 60, {60}},         {{10, 10}, 0, {1, 1}},
    };
    for (const auto& c : cases) EXPECT_EQ(cli::ShareWidths(c.wanted, c.room), c.widths);
}

}  // namespace
