#pragma once

#include <string>
#include <vector>

#include "catalog/entry_facts.h"
#include "catalog/item_order.h"
#include "cli/arguments.h"

// What the words of a command line mean, one word at a time: an assignment,
// an addition, a list of types, a count. Each fails as a usage error
// (platform::Error::Kind::Usage) on a word that does not fit.
namespace cli {

// SLOT=ITEM[:MODIFIER] or SLOT=:MODIFIER.
AssignmentText SplitAssignment(const std::string& text);

// ITEM[:MODIFIER] of add; its slot is left empty.
AssignmentText SplitAddition(const std::string& text);

// The types of --type: words of msg::kTypeWords, separated by commas.
std::vector<catalog::ItemType> TypesOf(const std::string& text);

// items --sort: one of catalog::kItemSortKeyNames.
catalog::ItemSortKey SortKeyOf(const std::string& text);

// add's --count: 1 to 96 slots.
int CountOf(const std::string& text);

// Two assignments of one slot would leave one of them undone: which one the
// player meant is theirs to say. "7" and "07" are one slot, and so are a
// slot and a range that holds it.
void RefuseSlotGivenTwice(const std::vector<AssignmentText>& assignments);

// A word that the library reads as an option. A slot given as a negative
// number ("-1=2") is none, as no option's name is a digit.
bool LooksLikeOption(const std::string& arg);

}  // namespace cli
