/*
 * Takes one TypeChoice through three item lists in turn, each step starting from the choice the
 * last one left. SetItems rebuilds the counted entries, and the chosen type, not its row, is what
 * carries over.
 */
#include "form/type_choice.h"

#include <gtest/gtest.h>

namespace {

using catalog::ItemType;

std::optional<catalog::ItemFacts> Of(ItemType type) {
    catalog::ItemFacts facts;
    facts.type = type;
    return facts;
}

TEST(TypeChoice, CountsEachTypeOnceOtherLastAndKeepsAChosenTypeWhereTheNextModuleHasIt) {
    const form::WindowTexts& en = form::WindowTextsIn(form::WindowLanguage::English);
    form::TypeChoice choice;
    // An item without facts has no type: only "all types" shows it.
    const catalog::ItemFactsList first = {Of(ItemType::Other), Of(ItemType::Shield), std::nullopt,
                                          Of(ItemType::Horse), Of(ItemType::Shield)};
    choice.SetItems(first);
    EXPECT_EQ(choice.Entries(en),
              (std::vector<std::string>{"All types", "Horse (1)", "Shield (2)", "Other (1)"}));
    ASSERT_TRUE(choice.Choose(2));
    EXPECT_TRUE(choice.Shows(first[1]));
    EXPECT_FALSE(choice.Shows(first[0]));
    EXPECT_FALSE(choice.Shows(first[2]));
    // Four entries exist, rows 0 to 3, so 4 and -1 are refused and row 2 stays chosen.
    EXPECT_FALSE(choice.Choose(4));
    EXPECT_FALSE(choice.Choose(-1));
    EXPECT_EQ(choice.Chosen(), 2);

    // Shields still chosen, at their new place; gone, all types are.
    choice.SetItems({Of(ItemType::Bow), Of(ItemType::Shield)});
    // Shield comes before Bow whatever the items' order, so its row is now 1.
    EXPECT_EQ(choice.Chosen(), 1);
    choice.SetItems({Of(ItemType::Bow)});
    EXPECT_EQ(choice.Chosen(), 0);
    EXPECT_TRUE(choice.Shows(std::nullopt));
}

}  // namespace
