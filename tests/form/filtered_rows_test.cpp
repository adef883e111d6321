#include "form/filtered_rows.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "form/widest_entries.h"

namespace {

using Rows = std::vector<std::size_t>;

std::vector<std::string> Texts(const form::ListRows& rows) {
    std::vector<std::string> texts;
    for (std::size_t row = 0; row < rows.Count(); ++row) texts.push_back(rows.Text(row));
    return texts;
}

Rows Sorted(Rows rows) {
    std::sort(rows.begin(), rows.end());
    return rows;
}

TEST(FilteredRows, ShowTheMatchingEntriesByTheirPositionsOrOneRowThatSaysNoneMatch) {
    const catalog::EntryList entries = {"itm_axe 斧", "itm_sword 剑", "itm_long_sword 长剑",
                                        "itm_shield 盾"};
    const struct {
        const char* filter;
        std::vector<std::string> texts;
        Rows positions;
        bool nothing;
    } cases[] = {
        {"", entries, {0, 1, 2, 3}, false},
        {"剑", {"itm_sword 剑", "itm_long_sword 长剑"}, {1, 2}, false},
        {"zzz", {"无匹配"}, {}, true},
    };
    form::FilteredRows rows("无匹配");
    EXPECT_EQ(rows.Count(), 0u);  // no list yet: no row, not even the one that says so
    rows.SetList(entries, form::FilteredRows::Prepare(entries));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filter);
        rows.Filter(c.filter);
        EXPECT_EQ(Texts(rows), c.texts);
        EXPECT_EQ(rows.Positions(), c.positions);
        EXPECT_EQ(rows.MatchesNothing(), c.nothing);
        for (std::size_t row = 0; row < c.positions.size(); ++row) {
            const int position = static_cast<int>(c.positions[row]);
            EXPECT_EQ(rows.PositionOfRow(static_cast<int>(row)), position);
            EXPECT_EQ(rows.RowOfPosition(position), static_cast<int>(row));
        }
        EXPECT_EQ(rows.PositionOfRow(static_cast<int>(c.positions.size())), -1);
        EXPECT_EQ(rows.PositionOfRow(-1), -1);
    }
    rows.Filter("剑");
    EXPECT_EQ(rows.RowOfPosition(0), -1);  // hidden by the filter
    EXPECT_EQ(rows.RowOfPosition(-1), -1);
}

// The guesses of the widths are taken once per list: what a filter shows
// and what a new list holds must still give the widest of the rows shown.
TEST(FilteredRows, TheWidestRowsAreThoseOfTheRowsShownOfTheListNowHeld) {
    catalog::EntryList first(200, "itm_sword_000 短剑");
    first[5] = "itm_axe_with_a_very_long_name 斧";  // the widest, but no sword
    first[150] = "itm_sword_150 非常长的剑";
    catalog::EntryList second(200, "itm_sword_000 短剑");
    second[10] = "itm_sword_010 非常非常非常长的剑";

    form::FilteredRows rows("无匹配");
    rows.SetList(first, form::FilteredRows::Prepare(first));
    // Of rows as wide as each other, either may be taken.
    const auto guesses = [&first](const Rows& widest) {
        Rows cells;
        for (const std::size_t row : widest) cells.push_back(form::WidthInCells(first[row]));
        return Sorted(cells);
    };
    EXPECT_EQ(guesses(rows.WidestRows(form::kWidestToMeasure)),
              guesses(form::WidestEntries(form::TextRows(first))));
    rows.Filter("sword");
    const Rows widest = rows.WidestRows(1);
    ASSERT_EQ(widest.size(), 1u);
    EXPECT_EQ(rows.PositionOfRow(static_cast<int>(widest[0])), 150);

    rows.SetList(second, form::FilteredRows::Prepare(second));
    rows.Filter("sword");
    EXPECT_EQ(rows.WidestRows(1), Rows{10});
    rows.Filter("非常非常");
    EXPECT_EQ(rows.WidestRows(5), Rows{0});  // the one row shown
    rows.Filter("zzz");
    EXPECT_EQ(rows.WidestRows(5), Rows{0});  // the row that says nothing matched
}

}  // namespace
