/*
 * Pins how names are compared without regard to case and, outside Windows, how a name asked for in
 * one spelling is matched to the entry a folder really holds. The lookup test needs a file system
 * that tells cases apart, since it makes three spellings of one name side by side.
 */
#include "platform/name_case.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace {

TEST(SameNameIgnoringCase, LettersOfAnyScriptInEitherCase) {
    struct Case {
        const char* a;
        const char* b;
        bool same;
    };
    // Bytes that are not valid UTF-8 are compared as they stand while the letters around them
    // still fold, and a trailing space counts.
    const Case cases[] = {
        {"Languages", "languages", true}, {"item_kinds1.txt", "Item_Kinds1.TXT", true},
        {"ÜBUNG", "übung", true},         {"Модуль", "МОДУЛЬ", true},
        {"模组", "模组", true},           {"cns", "cnt", false},
        {"cns", "cns ", false},           {"Ubung", "Übung", false},  // marks count in names
        {"a\xFF", "A\xFF", true},         {"a\xFF", "a\xFE", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::SameNameIgnoringCase(c.a, c.b), c.same) << c.a << " / " << c.b;
    }
}

#ifndef _WIN32
// Windows finds names in any case by itself; elsewhere the folder is looked at.
TEST(NameIgnoringCase, TheExactSpellingFirstThenTheFirstInByteOrder) {
    testsupport::TempDir dir;
    for (const char* name :
         {"Languages/x", "CNS/x", "Item_Kinds1.txt", "dup/x", "DUP/x", "Dup/x", "ÜBUNG/x"}) {
        dir.Write(name, "");
    }
    const std::string folder = dir.Path() + "/";
    struct Case {
        const char* asked;
        const char* found;
    };
    // An exact match wins even when it sorts last, as "dup" does; a name without any match comes
    // back as it was asked.
    const Case cases[] = {
        {"languages", "Languages"},
        {"Languages", "Languages"},
        {"cns", "CNS"},
        {"item_kinds1.txt", "Item_Kinds1.txt"},
        {"dup", "dup"},
        {"dUp", "DUP"},  // "DUP" < "Dup" < "dup"
        {"übung", "ÜBUNG"},
        {"missing", "missing"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::NameIgnoringCase(folder, c.asked), c.found) << c.asked;
    }
    // A folder that does not exist is no error either.
    EXPECT_EQ(platform::NameIgnoringCase(folder + "no-folder/", "cns"), "cns");
}
#endif

}  // namespace
