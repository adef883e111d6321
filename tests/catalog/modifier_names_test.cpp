/*
 * Checks how a modifier's entry, an identifier followed by a text that may hold %s, is shown for a
 * given item and in a list where no item is known.
 */
#include "catalog/modifier_names.h"

#include <gtest/gtest.h>

namespace {

TEST(ModifierNames, TheItemsNameTakesThePlaceOfEachPercentS) {
    struct Case {
        const char* modifier;
        const std::string* item;
        const char* shown;
    };
    // The first space ends the identifier; later spaces belong to the name. An entry that ends at
    // that space has no name.
    const std::string shield = "itm_kite_shield 骑 手 筝 形 盾";
    const std::string unnamed = "itm_club ";
    const Case cases[] = {
        {"imod_bent 弯 曲 的 %s", &shield, "imod_bent 弯 曲 的 骑 手 筝 形 盾"},
        {"imod_bent Bent %s", &unnamed, "imod_bent Bent itm_club"},  // no name: the identifier
        {"imod_twice %s of %s", &shield, "imod_twice 骑 手 筝 形 盾 of 骑 手 筝 形 盾"},
        {"imod_plain 普通", &shield, "imod_plain 普通"},             // no template: as it is
        {"imod_bent 弯 曲 的 %s", nullptr, "imod_bent 弯 曲 的 …"},  // an item beyond its list
        {"imod_bent ", &shield, "imod_bent "},
        {"imod_odd%s 100%", &shield, "imod_odd%s 100%"},  // the identifier is no template
    };
    for (const Case& c : cases) {
        EXPECT_EQ(catalog::ModifierEntryForItem(c.modifier, c.item), c.shown) << c.modifier;
    }
    // Without an item the ellipsis fills the gap, as it does for a null item above.
    EXPECT_EQ(catalog::ModifierEntryInList("imod_bent 弯 曲 的 %s"), "imod_bent 弯 曲 的 …");
    EXPECT_EQ(catalog::ModifierEntryInList("imod_plain 普通"), "imod_plain 普通");
}

}  // namespace
