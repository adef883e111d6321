/*
 * Checks which entries WidestEntries picks as likely the widest on screen, by counting cells and
 * not bytes, first on small tables and then on ten thousand entries.
 */
#include "form/widest_entries.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Positions = std::vector<std::size_t>;

Positions Sorted(Positions p) {
    std::sort(p.begin(), p.end());
    return p;
}

// In the second case "itm_长剑长" takes 4 + 3 * 2 = 10 cells and beats the 9 of "itm_abcde".
TEST(WidestEntries, GuessesByCellsWithChineseCharactersTwiceAsWide) {
    const struct {
        std::vector<std::string> entries;
        std::size_t count;
        Positions widest;
    } cases[] = {
        {{"ab", "abc"}, 5, {0, 1}},  // no more than asked for: all
        {{"itm_abcde", "itm_长剑长", "itm_ab"}, 1, {1}},
        {{"itm_abcdefg", "itm_长剑", "itm_ab"}, 1, {0}},
        {{"x", "imod_淬火的 Tempered", "imod_plain 普通", "imod_x"}, 2, {1, 2}},
        {{"ǅǅǅǅ", "ab", "abc"}, 1, {0}},  // two-byte letters are one cell each
    };
    for (const auto& c : cases) {
        // Sorted first, because only the set of positions matters, not their order.
        EXPECT_EQ(Sorted(form::WidestEntries(c.entries, c.count)), c.widest) << c.entries[0];
    }
}

TEST(WidestEntries, FindsTheLongestAmongTenThousand) {
    std::vector<std::string> entries(10000, "itm_sword_00000 短剑");
    entries[7321] = "itm_sword_07321 非常非常长的剑";
    const Positions widest = form::WidestEntries(entries);
    // With no count given, 64 positions come back.
    EXPECT_EQ(widest.size(), 64u);
    EXPECT_NE(std::find(widest.begin(), widest.end(), 7321u), widest.end());
}

}  // namespace
