#include "catalog/definition_lists.h"

#include <gtest/gtest.h>

namespace {

using catalog::EntryList;

TEST(BuildItemList, KeepsItmLinesAndTakesTheIdentifierWithItsSpace) {
    const platform::TextList lines = {
        "itemsfile version 3",    // not "itm"
        "  itm_axe Axe Axe 1 0",  // leading blanks, further fields
        "itm",                    // not longer than 3
        "   itm",                 // the same after trimming
        "ITM_BIG x",              // capitals
        "\titm_bare",             // no space: an empty entry that still counts
        " 0 0 0 0",               // numbers
        "",                       // empty
        "itm_bow\tBow x",         // a tab is no space: the identifier runs on
        "itm_sword Sword",
    };
    const EntryList expected = {"itm_axe ", "", "itm_bow\tBow ", "itm_sword "};
    EXPECT_EQ(catalog::BuildItemList(lines), expected);
}

TEST(BuildModifierList, KeepsEveryLineLongerThanThreeBytes) {
    const platform::TextList lines = {"imod_plain _ 1.0", "abc", " abcd", "  ", "imod_x y"};
    const EntryList expected = {"imod_plain ", "", "imod_x "};
    EXPECT_EQ(catalog::BuildModifierList(lines), expected);
}

TEST(IdentifierOf, IsTheTextBeforeTheFirstSpace) {
    EXPECT_EQ(catalog::IdentifierOf("itm_axe 斧"), "itm_axe");
    EXPECT_EQ(catalog::IdentifierOf("itm_axe "), "itm_axe");
    EXPECT_EQ(catalog::IdentifierOf(""), "");
}

}  // namespace
