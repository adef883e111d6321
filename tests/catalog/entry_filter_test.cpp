#include "catalog/entry_filter.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* entry;
    const char* filter;
    bool matches;
};

// Each case also through the masks of the entries' characters, which must
// never turn a match away.
template <std::size_t N>
void ExpectMatches(const Case (&cases)[N]) {
    for (const Case& c : cases) {
        EXPECT_EQ(catalog::EntryMatches(c.entry, c.filter), c.matches)
            << "'" << c.entry << "' with '" << c.filter << "'";
        const catalog::EntryList list = {c.entry};
        EXPECT_EQ(catalog::MatchingPositions(list, {catalog::CharacterMask(c.entry)}, c.filter),
                  c.matches ? std::vector<std::size_t>{0} : std::vector<std::size_t>{})
            << "'" << c.entry << "' with '" << c.filter << "', masked";
    }
}

TEST(EntryMatches, EveryWordSomewhereInTheEntry) {
    const Case cases[] = {
        {"itm_long_sword 长剑", "", true},
        {"itm_long_sword 长剑", "   ", true},
        {"", "", true},
        {"", "a", false},
        {"itm_long_sword 长剑", "itm", true},    // at the start
        {"itm_long_sword 长剑", "sword", true},  // inside the identifier
        {"itm_long_sword 长剑", "剑", true},     // at the very end
        {"itm_long_sword 长剑", "长剑", true},
        {"itm_long_sword 长剑", "SWORD", true},
        {"itm_long_sword Long Sword", "long SWORD", true},
        {"itm_long_sword 长剑", "sword 长", true},  // words in any order
        {"itm_long_sword 长剑", "  sword   剑 ", true},
        {"itm_long_sword 长剑", "sword axe", false},  // one word missing is enough
        {"itm_long_sword 长剑", "刀", false},
        {"itm_long_sword 长剑", "itm_long_sword 长剑 x", false},
        {"itm_aab", "ab", true},    // a false start just before the match
        {"itm_a@b[c", "`", false},  // the neighbours of the capitals are not letters
        {"itm_a@b[c", "{", false},
        {"itm_a@b[c", "@B[", true},
        {"itm_long_sword 长剑", "itm_long_sword_", false},  // longer than what is left
        // Name tables that put a space after every character.
        {"itm_club 木 棒", "木棒", true},
        {"itm_club 木 棒", "木 棒", true},
        {"itm_club 木 棒", "棒", true},
        {"itm_club 木 棒", "棒木", false},
        {"itm_cracked 开 裂 的 %s", "开裂的", true},
        {"itm_club 木 棒 ", "木棒", true},  // a space at the end
        // Whole characters only: 剑 is E5 89 91, 短 E7 9F AD.
        {"itm_short_sword 短剑", "\x91", false},
        {"itm_short_sword 短剑", "\xE5\x89", false},
        {"itm_short_sword 短剑", "\x9F\xAD\xE5", false},
        {"itm_short_sword 短剑", "\xAD剑", false},
    };
    ExpectMatches(cases);
}

// Letters of every script in either case, with or without their marks, as
// real modules' German, French, Polish, Czech and Russian tables spell them.
TEST(EntryMatches, FoldsCaseAndMarksOfEveryScript) {
    const Case cases[] = {
        {"itm_practice_axe Übungsaxt", "übungsaxt", true},
        {"itm_practice_axe Übungsaxt", "ÜBUNGSAXT", true},
        {"itm_practice_axe Übungsaxt", "ubungsaxt", true},  // typed without the dots
        {"itm_practice_axe Ubungsaxt", "übungsaxt", true},
        {"itm_armor Scharfschützenrüstung", "SCHARFSCHÜTZENRÜSTUNG", true},
        {"itm_armor Scharfschützenrüstung", "schutzen rustung", true},
        {"itm_street Straße", "STRASSE", true},  // ß folds to ss
        {"itm_street STRASSE", "straße", true},
        {"itm_street Straße", "stras", true},  // a word typed so far
        {"itm_street Straße", "se", false},    // never from inside a letter
        {"imod_epee Épée", "épée", true},
        {"imod_epee Épée", "EPEE", true},
        {"imod_epee Épée", "epeé", true},
        {"itm_bow Łuk długi", "luk DLUGI", true},  // a stroke is no mark, yet typed without
        {"itm_bow Łuk długi", "ŁUK", true},
        {"itm_helmet Přilba", "PRILBA", true},
        {"itm_sword Меч Ёжика", "МЕЧ", true},
        {"itm_sword Меч Ёжика", "ежика", true},
        {"itm_sword Ὀδυσσεύς", "ΟΔΥΣΣΕΥΣ", true},  // final sigma
        {"itm_decomposed Epe\xCC\x81"
         "e",
         "épée", true},  // é written as e and a mark
        {"itm_sword Меч", "Мех", false},
        {"itm_axe Übungsaxt", "übungsäxte", false},
        // Chinese as before: whole characters, no folding.
        {"itm_long_sword 长 剑", "长剑", true},
        {"itm_long_sword 长剑", "長劍", false},
        // Broken bytes match only themselves.
        {"itm_bad \xFFx", "\xFFX", true},
        {"itm_bad \xFEx", "\xFFx", false},
    };
    ExpectMatches(cases);
}

TEST(MatchingPositions, AreTheEntriesOwnPositionsInOrder) {
    const catalog::EntryList list = {"itm_no_item 无", "itm_axe 斧", "itm_long_sword 长剑",
                                     "itm_short_sword 短剑", "itm_bow 弓"};
    EXPECT_EQ(catalog::MatchingPositions(list, "剑"), (std::vector<std::size_t>{2, 3}));
    EXPECT_EQ(catalog::MatchingPositions(list, "SWORD short"), (std::vector<std::size_t>{3}));
    EXPECT_EQ(catalog::MatchingPositions(list, " "), (std::vector<std::size_t>{0, 1, 2, 3, 4}));
    EXPECT_TRUE(catalog::MatchingPositions(list, "spear").empty());
    EXPECT_TRUE(catalog::MatchingPositions({}, "").empty());
}

}  // namespace
