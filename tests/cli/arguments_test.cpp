// The command line as people type it, against the program itself: options in
// any position, both forms of a value, "--", help per command, the usage
// errors with their codes, and what the items' facts select. Each form runs on a fresh copy of the
// demo game.

#include <gtest/gtest.h>

#include <fstream>

#include "cli/texts.h"
#include "demo_program.h"
#include "expect_forms.h"
#include "support/system_texts.h"
#include "support/temp_dir.h"

namespace {

namespace msg = cli::msg;
using testsupport::DemoProgram;
using testsupport::ExpectedDemoOutput;
using testsupport::ExpectForms;
using testsupport::Text;

// Each form gives the arguments, the exit code, the standard output and the standard error. The
// show forms differ in order and in `--game X` against `--game=X`, yet must print the same file.
// In the last form the assignments stand around an option and slot 4 comes first, but the output
// goes by slot number. `4=0` names no modifier, so the slot keeps its modifier 5 although its item
// changes.
TEST(Arguments, OptionsInAnyPositionAndBothFormsOfAValue) {
    ExpectForms({
        {{"show", "@S@", "--game", "@D@"}, 0, "file:show.txt", ""},
        {{"show", "--game", "@D@", "@S@"}, 0, "file:show.txt", ""},
        {{"--game=@D@", "show", "@S@"}, 0, "file:show.txt", ""},
        {{"--json", "--game=@D@", "show", "@S@"}, 0, "file:show.json", ""},
        {{"items", "--json", "@S@", "--game", "@D@"}, 0, "file:items.json", ""},
        {{"modifiers", "@S@", "--game=@D@", "--json"}, 0, "file:modifiers.json", ""},
        {{"set", "@S@", "4=0", "--game", "@D@", "3=itm_long_sword:imod_masterwork"},
         0,
         "slot 3: item 13 itm_long_sword 长剑, modifier 17 imod_masterwork 大师级\n"
         "slot 4: item 0 itm_no_item 无, modifier 5 imod_battered 破旧的\n",
         ""},
    });
}

// After `--` a word with dashes is a plain argument, so `--json` there is reported as an
// unexpected argument and not as an unknown option. The command itself may follow it too. An
// option that needs a value does not take `--` as that value: `--game --` still lacks its folder.
// `-1=2` begins with a dash but is read as an assignment, so it fails with code 1 for a slot that
// does not exist, not with code 2 for an unknown option.
TEST(Arguments, DoubleDashEndsTheOptions) {
    ExpectForms({
        {{"--game", "@D@", "show", "--", "@S@"}, 0, "file:show.txt", ""},
        {{"--game", "@D@", "--", "items", "@S@"}, 0, "file:items.txt", ""},
        {{"--game", "@D@", "show", "@S@", "--"}, 0, "file:show.txt", ""},
        // A slot given as a negative number is a slot, before "--" too.
        {{"--game", "@D@", "set", "@S@", "--", "-1=2"},
         1,
         "",
         "slot -1 does not exist (1 to 96). Nothing was written\n"},
        {{"--game", "@D@", "set", "@S@", "-1=2"},
         1,
         "",
         "slot -1 does not exist (1 to 96). Nothing was written\n"},
        // Assignments on both sides of "--" all count.
        {{"--game", "@D@", "set", "@S@", "3=0", "--", "4=0"},
         0,
         "slot 3: item 0 itm_no_item 无, modifier 0 imod_plain 普通\n"
         "slot 4: item 0 itm_no_item 无, modifier 5 imod_battered 破旧的\n",
         ""},
        {{"--game", "@D@", "show", "@S@", "--", "--json"}, 2, "", "unexpected argument '--json'"},
        {{"--game", "@D@", "set", "@S@", "1=2", "--", "--json"},
         2,
         "",
         "unexpected argument '--json'"},
        {{"show", "--"}, 2, "", "no save file given"},
        {{"--game", "--"}, 2, "", "--game needs a folder"},
        {{"--", "frobnicate"}, 2, "", "unknown command 'frobnicate'"},
    });
    // What follows "--" is a save even when it reads like an option.
    const DemoProgram demo;
    // Run directly and not as a form, because the message holds a path whose leading part is left
    // open here: the checks below look at its start and at the end of the path.
    const testsupport::ProgramResult r = demo.Run({"--game", "@D@", "show", "--", "--help"});
    // Code 1 tells a failed run from printed help, which gives 0, and from a usage error, which
    // gives 2.
    EXPECT_EQ(r.code, 1);
    // Searching backwards from position 0 can match there alone, so this tests that the message
    // starts with the text.
    EXPECT_EQ(r.err.rfind("inveditor-cli: error: No such save \"", 0), 0u) << r.err;
    EXPECT_NE(r.err.find("--help\""), std::string::npos) << r.err;
}

// Help wins over mistakes elsewhere on the line: `set --bogus --help 1=2:` prints the help of set,
// though the option and the assignment would each be a usage error without it. The word `help` is
// a command of its own that takes at most one command name, so a second name is unexpected and an
// unknown one is refused with code 2. The version, too, is printed when a command and a save are
// given.
TEST(Arguments, HelpOfTheProgramAndOfEachCommandAndTheVersion) {
    ExpectForms({
        {{"--help"}, 0, "file:help.txt", ""},
        {{"-h"}, 0, "file:help.txt", ""},
        {{"show", "--help"}, 0, "file:help-show.txt", ""},
        {{"--help", "items"}, 0, "file:help-items.txt", ""},
        {{"modifiers", "@S@", "-h"}, 0, "file:help-modifiers.txt", ""},
        // Help is given before anything else is judged.
        {{"set", "--bogus", "--help", "1=2:"}, 0, "file:help-set.txt", ""},
        {{"restore", "--help"}, 0, "file:help-restore.txt", ""},
        {{"backups", "--help"}, 0, "file:help-backups.txt", ""},
        {{"check", "@S@", "--help"}, 0, "file:help-check.txt", ""},
        {{"export", "--help"}, 0, "file:help-export.txt", ""},
        {{"import", "@S@", "-h"}, 0, "file:help-import.txt", ""},
        {{"--help", "remap"}, 0, "file:help-remap.txt", ""},
        {{"diff", "@S@", "--help"}, 0, "file:help-diff.txt", ""},
        {{"help"}, 0, "file:help.txt", ""},
        {{"help", "set"}, 0, "file:help-set.txt", ""},
        {{"--game", "@D@", "help", "add"}, 0, "file:help-add.txt", ""},
        {{"help", "--", "diff"}, 0, "file:help-diff.txt", ""},
        {{"help", "frobnicate"}, 2, "", "unknown command 'frobnicate'"},
        {{"help", "set", "show"}, 2, "", "unexpected argument 'show'"},
        {{"--version"}, 0, "inveditor-cli 1.1.0\n", ""},
        {{"show", "@S@", "--version"}, 0, "inveditor-cli 1.1.0\n", ""},
    });
}

// Many forms name no game folder and still get their usage error. An unknown command is reported
// before an option that follows it, as in `frobnicate --json`. Options belong to commands, so one
// that show accepts can be unknown to set. An option without a value, or one given twice, is
// refused instead of the last one winning. Slots are compared by number where they are numbers:
// `7=1` and `07=:3` clash although `4=2` stands between them, and the message quotes the later
// spelling. `x=1 x=2` clashes as well, before anything asks whether slot x exists.
TEST(Arguments, WhatDoesNotFitIsAUsageErrorBeforeAnyFileIsRead) {
    ExpectForms({
        {{}, 2, "", "no command given"},
        {{"--game", "@D@"}, 2, "", "no command given"},
        {{"frobnicate", "@S@"}, 2, "", "unknown command 'frobnicate'"},
        {{"--game", "@D@", "frobnicate", "--json"}, 2, "", "unknown command 'frobnicate'"},
        {{"--json", "show"}, 2, "", "no save file given"},
        {{"-x"}, 2, "", "unknown option '-x'"},
        {{"show"}, 2, "", "no save file given"},
        {{"--game"}, 2, "", "--game needs a folder"},
        {{"items", "@S@", "--find"}, 2, "", "--find needs a text"},
        {{"show", "@S@", "--bogus"}, 2, "", "unknown option '--bogus'"},
        {{"--bogus", "show", "@S@"}, 2, "", "unknown option '--bogus'"},
        {{"show", "@S@", "extra"}, 2, "", "unexpected argument 'extra'"},
        {{"show", "@S@", "items"}, 2, "", "unexpected argument 'items'"},
        {{"show", "@S@", "--json=yes"}, 2, "", "--json takes no value"},
        {{"show", "@S@", "--json", "--json"}, 2, "", "unexpected argument '--json'"},
        {{"--game", "@D@", "show", "@S@", "--game=@D@"}, 2, "", "unexpected argument '--game'"},
        {{"set", "@S@", "--json", "1=2"}, 2, "", "unknown option '--json'"},
        {{"show", "@S@", "--find", "x"}, 2, "", "unknown option '--find'"},
        {{"set", "@S@", "--find", "x", "1=2"}, 2, "", "unknown option '--find'"},
        {{"show", "@S@", "--dry-run"}, 2, "", "unknown option '--dry-run'"},
        {{"--no-backup", "items", "@S@"}, 2, "", "unknown option '--no-backup'"},
        {{"set", "@S@", "--dry-run=yes", "1=2"}, 2, "", "--dry-run takes no value"},
        {{"set", "@S@", "--no-backup", "1=2", "--no-backup"},
         2,
         "",
         "unexpected argument '--no-backup'"},
        {{"restore"}, 2, "", "no save file given"},
        {{"restore", "@S@", "a.bak", "b.bak"}, 2, "", "unexpected argument 'b.bak'"},
        {{"restore", "@S@", "--json"}, 2, "", "unknown option '--json'"},
        {{"backups"}, 2, "", "no save file given"},
        {{"backups", "@S@", "--find", "x"}, 2, "", "unknown option '--find'"},
        {{"backups", "@S@", "a.bak"}, 2, "", "unexpected argument 'a.bak'"},
        {{"--game", "@D@", "set", "@S@"}, 2, "", "set needs at least one SLOT=ITEM[:MODIFIER]"},
        {{"--game", "@D@", "set", "@S@", "1"}, 2, "", "unexpected argument '1'"},
        {{"--game", "@D@", "set", "@S@", "1=2", "=3"}, 2, "", "'=3' is not SLOT=ITEM[:MODIFIER]"},
        {{"--game", "@D@", "set", "@S@", "1=2:"}, 2, "", "'1=2:' is not SLOT=ITEM[:MODIFIER]"},
        {{"--game", "@D@", "set", "@S@", "1=:"}, 2, "", "'1=:' is not SLOT=ITEM[:MODIFIER]"},
        {{"--game", "@D@", "set", "@S@", "1="}, 2, "", "'1=' is not SLOT=ITEM[:MODIFIER]"},
        // One slot given twice: which one the player meant is not ours to guess.
        {{"--game", "@D@", "set", "@S@", "2=1", "2=3"}, 2, "", "slot 2 is given more than once"},
        {{"--game", "@D@", "set", "@S@", "7=1", "4=2", "07=:3"},
         2,
         "",
         "slot 07 is given more than once"},
        {{"--game", "@D@", "set", "@S@", "--dry-run", "x=1", "x=2"},
         2,
         "",
         "slot x is given more than once"},
        {{"items", "@S@", "--type"}, 2, "", "--type needs TYPE[,TYPE...]"},
        {{"modifiers", "@S@", "--for"}, 2, "", "--for needs an item"},
        {{"show", "@S@", "--type", "bow"}, 2, "", "unknown option '--type'"},
        {{"modifiers", "@S@", "--type", "bow"}, 2, "", "unknown option '--type'"},
        {{"items", "@S@", "--for", "1"}, 2, "", "unknown option '--for'"},
        {{"check", "@S@", "--find", "x"}, 2, "", "unknown option '--find'"},
        {{"check"}, 2, "", "no save file given"},
        {{"items", "@S@", "--type", "bow", "--type", "horse"},
         2,
         "",
         "unexpected argument '--type'"},
        {{"export"}, 2, "", "no save file given"},
        {{"export", "@S@", "-o"}, 2, "", "--output needs a file"},
        {{"export", "@S@", "--json"}, 2, "", "unknown option '--json'"},
        {{"import", "@S@"}, 2, "", "import needs a loadout file"},
        {{"import", "@S@", "a.json", "b.json"}, 2, "", "unexpected argument 'b.json'"},
        {{"import", "@S@", "a.json", "--slots"}, 2, "", "--slots needs slots as 1-12,40"},
        {{"remap", "@S@"}, 2, "", "remap needs --from OLD_ITEM_DEFINITIONS or --from-backup"},
        {{"remap", "@S@", "--empty-missing", "--dry-run"},
         2,
         "",
         "remap needs --from OLD_ITEM_DEFINITIONS or --from-backup"},
        {{"remap", "@S@", "--from", "old.txt", "--from-backup"},
         2,
         "",
         "remap takes --from or --from-backup, not both"},
        {{"remap", "@S@", "--from-backup", "--modifiers-from", "m.txt"},
         2,
         "",
         "--from-backup takes the modifiers from the backup too; give --modifiers-from only with "
         "--from"},
        {{"remap", "@S@", "--from", "old.txt", "--modifiers-from"},
         2,
         "",
         "--modifiers-from needs a definitions file"},
        {{"remap", "@S@", "--from", "old.txt", "--skip-unknown"},
         2,
         "",
         "unknown option '--skip-unknown'"},
        {{"diff"}, 2, "", "no save file given"},
        {{"diff", "@S@", "a.bak", "b.bak"}, 2, "", "unexpected argument 'b.bak'"},
        {{"diff", "@S@", "--dry-run"}, 2, "", "unknown option '--dry-run'"},
    });
    // The message lists the types in a fixed order, so adding, renaming or moving a type means
    // changing this text as well.
    const std::string words =
        "(one of horse, one-handed, two-handed, polearm, arrows, bolts, shield, bow, crossbow, "
        "thrown, goods, head, body, foot, hand, pistol, musket, bullets, animal, book, other)";
    // An empty part between commas is a type in its own right and is refused: `bow,,shield` fails
    // on ''. Letter case counts here, so `Bow` is unknown, whereas `--find` ignores case.
    ExpectForms({
        {{"items", "@S@", "--type", "sword"}, 2, "", "unknown type 'sword' " + words},
        {{"items", "@S@", "--type=bow,,shield"}, 2, "", "unknown type '' " + words},
        {{"items", "@S@", "--type", "Bow"}, 2, "", "unknown type 'Bow' " + words},
        {{"items", "@S@", "--sort", "best"},
         2,
         "",
         "unknown sort key 'best' (one of module, price, weight, armor, damage, length, speed)"},
    });
}

// A range gives each of its slots the same; given only a modifier, each of
// its slots that holds an item. The demo's slots 10 and 11 are empty.
TEST(Ranges, EverySlotOfARangeAndNoSlotTwice) {
    // Output goes by slot number, and slots that would stay as they are get no line: `12-96=0:0`
    // prints 12, 13 and 20 alone. `11-11` counts as a range, so empty slot 11 is passed over while
    // `10` is not. For overlaps the lowest shared slot is named with both spellings: `1-5`, `6-9`
    // and `3-8` clash first at 3. Overlaps are usage errors with code 2; slots outside 1 to 96, a
    // reversed range or a comma list fail with code 1. One bad assignment stops the valid ones
    // beside it from being written.
    ExpectForms({
        {{"--game", "@D@", "set", "@S@", "9-11=itm_bread:imod_fresh"},
         0,
         "slot 9: item 1 itm_bread 面包, modifier 26 imod_fresh 新鲜的\n"
         "slot 10: item 1 itm_bread 面包, modifier 26 imod_fresh 新鲜的\n"
         "slot 11: item 1 itm_bread 面包, modifier 26 imod_fresh 新鲜的\n",
         ""},
        {{"--game", "@D@", "set", "@S@", "8-14=:imod_masterwork"},
         0,
         "slot 8: item 1 itm_bread 面包, modifier 17 imod_masterwork 大师级\n"
         "slot 9: item 5 itm_healing_herb 疗伤草, modifier 17 imod_masterwork 大师级\n"
         "slot 12: item 35 itm_star_amulet 星辰护符, modifier 17 imod_masterwork 大师级\n"
         "slot 13: item 10 itm_copper_key 铜钥匙, modifier 17 imod_masterwork 大师级\n",
         ""},
        // One slot is no range: an empty one takes the modifier.
        {{"--game", "@D@", "set", "@S@", "10=:imod_masterwork", "11-11=:imod_masterwork"},
         0,
         "slot 10: item 0 itm_no_item 无, modifier 17 imod_masterwork 大师级\n",
         ""},
        {{"--game", "@D@", "set", "@S@", "10-11=itm_bread", "1-9=:0", "12-96=0:0", "--dry-run"},
         0,
         "slot 1 would get: item 13 itm_long_sword 长剑, modifier 0 imod_plain 普通\n"
         "slot 2 would get: item 24 itm_kite_shield 鸢盾, modifier 0 imod_plain 普通\n"
         "slot 4 would get: item 26 itm_iron_helm 铁盔, modifier 0 imod_plain 普通\n"
         "slot 6 would get: item 19 itm_long_bow 长弓, modifier 0 imod_plain 普通\n"
         "slot 8 would get: item 1 itm_bread 面包, modifier 0 imod_plain 普通\n"
         "slot 10 would get: item 1 itm_bread 面包, modifier 0 imod_plain 普通\n"
         "slot 11 would get: item 1 itm_bread 面包, modifier 0 imod_plain 普通\n"
         "slot 12 would get: item 0 itm_no_item 无, modifier 0 imod_plain 普通\n"
         "slot 13 would get: item 0 itm_no_item 无, modifier 0 imod_plain 普通\n"
         "slot 20 would get: item 0 itm_no_item 无, modifier 0 imod_plain 普通\n",
         ""},
        {{"--game", "@D@", "set", "@S@", "1-12=0", "12=1"},
         2,
         "",
         "slot 12 is given more than once (1-12 and 12)"},
        {{"--game", "@D@", "set", "@S@", "07=1", "1-9=:2"},
         2,
         "",
         "slot 7 is given more than once (07 and 1-9)"},
        {{"--game", "@D@", "set", "@S@", "1-5=0", "6-9=0", "3-8=1"},
         2,
         "",
         "slot 3 is given more than once (1-5 and 3-8)"},
        {{"--game", "@D@", "set", "@S@", "90-97=0"},
         1,
         "",
         "slot 90-97 does not exist (1 to 96). Nothing was written\n"},
        {{"--game", "@D@", "set", "@S@", "0-3=0"},
         1,
         "",
         "slot 0-3 does not exist (1 to 96). Nothing was written\n"},
        {{"--game", "@D@", "set", "@S@", "12-1=0"},
         1,
         "",
         "slot 12-1 does not exist (1 to 96). Nothing was written\n"},
        {{"--game", "@D@", "set", "@S@", "1-3,5=0"},
         1,
         "",
         "slot 1-3,5 does not exist (1 to 96). Nothing was written\n"},
        {{"--game", "@D@", "set", "@S@", "1-3=1", "4-6=itm_none"},
         1,
         "",
         "slot 4-6: no item \"itm_none\". Nothing was written\n"},
    });
}

// Several types widen the selection and `--find` narrows it. The order of the types does not
// matter: with `horse,shield` the shields 23 and 24 still come before horse 41. That horse costs
// 1100, so the price column grows from three places to four and the shields' prices move right by
// one. A selection that finds nothing prints nothing and still exits with 0.
TEST(Facts, ItemsOfTheTypesGivenWithTheFind) {
    // Each column as wide as what it prints.
    ExpectForms({
        {{"--game", "@D@", "items", "@S@", "--type", "shield"},
         0,
         "23  itm_buckler 小圆盾    shield   80\n"
         "24  itm_kite_shield 鸢盾  shield  290\n",
         ""},
        {{"--game", "@D@", "items", "@S@", "--type=horse,shield"},
         0,
         "23  itm_buckler 小圆盾    shield    80\n"
         "24  itm_kite_shield 鸢盾  shield   290\n"
         "41  itm_courser 骏马      horse   1100\n",
         ""},
        {{"--game", "@D@", "items", "@S@", "--type", "shield", "--find", "盾 kite"},
         0,
         "24  itm_kite_shield 鸢盾  shield  290\n",
         ""},
        {{"--game", "@D@", "items", "@S@", "--type", "horse", "--find", "pony"}, 0, "", ""},
    });
    // Every type the demo has, each item once, in the list's order.
    const DemoProgram demo;
    // `other` goes in up front because the loop below does not ask for it on its own; with it the
    // list covers all the types that the usage error names.
    std::string all = "other,";
    for (const char* type :
         {"horse", "one-handed", "two-handed", "polearm", "arrows", "bolts", "shield",
          "bow",   "crossbow",   "thrown",     "goods",   "head",   "body",  "foot",
          "hand",  "pistol",     "musket",     "bullets", "animal", "book"}) {
        // Each type is asked for alone first. If the demo had no item of a type, the comparison at
        // the end could not notice that this type finds nothing.
        const testsupport::ProgramResult r =
            demo.Run({"--game", "@D@", "items", "@S@", "--type", type});
        EXPECT_EQ(r.code, 0);
        EXPECT_FALSE(r.out.empty()) << type;
        all += std::string(type) + ",";
    }
    // The last comma has to go: it would leave an empty type at the end, which is a usage error.
    all.pop_back();
    // Naming all the types must give the same text as the full list, so an item that no type
    // covers shows up as a missing line, and one printed twice as an extra line.
    EXPECT_EQ(demo.Run({"--game", "@D@", "items", "@S@", "--type", all}).out,
              Text("file:items.txt"));
}

// An item may be given by identifier or by number; 24 and `itm_kite_shield` are the same one.
// `--find` then searches among the modifiers that are left. An item that does not exist fails with
// code 1 and not with the usage code 2, since the command line itself is well formed. The list
// runs from 0 to 41, so 42 is the first number past its end.
TEST(Facts, ModifiersThatAnItemGets) {
    ExpectForms({
        {{"--game", "@D@", "modifiers", "@S@", "--for", "itm_kite_shield"},
         0,
         " 0  imod_plain 普通\n 1  imod_cracked 开裂的\n 5  imod_battered 破旧的\n"
         "22  imod_thick 厚实的\n23  imod_hardened 硬化的\n24  imod_reinforced 加固的\n",
         ""},
        {{"--game", "@D@", "modifiers", "@S@", "--for=24", "--find", "加固"},
         0,
         "24  imod_reinforced 加固的\n",
         ""},
        // No modifier bits: the first modifier alone, which every item gets.
        {{"--game", "@D@", "modifiers", "@S@", "--for", "10", "--json"},
         0,
         "[{\"number\": 0, \"entry\": \"imod_plain 普通\", \"id\": \"imod_plain\", \"name\": "
         "\"普通\", \"price_factor\": 1, \"rarity\": 1}]\n",
         ""},
        {{"--game", "@D@", "modifiers", "@S@", "--for", "itm_nothing"},
         1,
         "",
         "No item has the identifier 'itm_nothing'\n"},
        {{"--game", "@D@", "modifiers", "@S@", "--for", "42"},
         1,
         "",
         "Item number 42 is not in the item list (0 to 41)\n"},
    });
}

// The facts come from the game's files: the lists they select are the same
// when the save's bytes are no save at all, which `show` refuses.
TEST(Facts, TypesAndModifiersOfAnItemNeedNoneOfTheSavesBytes) {
    // One copy of the demo serves the whole test, because the save is overwritten between the two
    // rounds; forms on fresh copies would lose that change.
    const DemoProgram demo;
    const std::vector<std::vector<std::string>> lists = {
        {"--game", "@D@", "items", "@S@", "--type", "shield,horse", "--json"},
        {"--game", "@D@", "modifiers", "@S@", "--for", "itm_kite_shield", "--find", "的"},
    };
    // The outputs of the intact save have to be taken before the next statement destroys it.
    std::vector<std::string> before(lists.size());
    for (std::size_t i = 0; i < lists.size(); ++i) before[i] = demo.Run(lists[i]).out;
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // another process opens the file. Truncating leaves none of the former bytes behind the new
    // text.
    std::ofstream(demo.SavePath(), std::ios::binary | std::ios::trunc) << "no save";

    // Shows that the save really is unreadable now; if show still worked, equal lists below would
    // prove nothing.
    EXPECT_EQ(demo.Run({"--game", "@D@", "show", "@S@"}).code, 1);
    for (std::size_t i = 0; i < lists.size(); ++i) {
        // Index 2 is the command's name, after `--game` and its folder.
        SCOPED_TRACE(lists[i][2]);
        const testsupport::ProgramResult r = demo.Run(lists[i]);
        EXPECT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(r.out, before[i]);
        // Two empty outputs would be equal too, so each list must also hold an entry known to
        // belong to it.
        EXPECT_NE(r.out.find(i == 0 ? "itm_kite_shield" : "imod_reinforced"), std::string::npos);
    }
}

// Code 3 means that the check ran and found something, apart from 1 for a failure, such as a
// missing save, and 2 for a usage error. A fresh demo has one slot out of order, the amulet in
// slot 12. Its `module_changed` is null, and it turns false once set has written to the save.
TEST(Facts, CheckTellsEachSlotOutOfOrderAndExitsWithThree) {
    const std::string amulet =
        "slot 12: the game does not give item 35 itm_star_amulet 星辰护符 the modifier 16 "
        "imod_exquisite 精美的\n";
    ExpectForms({
        {{"--game", "@D@", "check", "@S@"}, 3, amulet, ""},
        {{"--game", "@D@", "check", "@S@", "--json"},
         3,
         "{\"save\": \"@D@/User/Saves/Demo/demo.sav\", \"module_changed\": null, \"slots\": "
         "[{\"slot\": 12, \"item\": 35, "
         "\"modifier\": 16, \"reasons\": [\"modifier_not_allowed\"]}]}\n",
         ""},
        {{"--game", "@D@", "check", "@D@/missing.sav"},
         1,
         "",
         "No such save \"@D@/missing.sav\"\n"},
    });
    // Once the amulet has a modifier it gets, every slot is in order; giving a
    // slot one that its item does not get is allowed, and check finds it.
    const DemoProgram demo;
    // The runs from here on share one demo and build on each other. Slot 12 has to be put right
    // first, or it would appear in each later result beside the slots under test.
    EXPECT_EQ(demo.Run({"--game", "@D@", "set", "@S@", "12=35:imod_fine"}).code, 0);
    testsupport::ProgramResult r = demo.Run({"--game", "@D@", "check", "@S@"});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "every slot is in order\n");
    r = demo.Run({"--game", "@D@", "check", "@S@", "--json"});
    EXPECT_EQ(r.code, 0);
    // With nothing to report, `slots` is an empty array and not left out, so a reader of the JSON
    // can count on the key.
    EXPECT_EQ(
        r.out,
        "{\"save\": \"@D@/User/Saves/Demo/demo.sav\", \"module_changed\": false, \"slots\": []}\n");
    // An empty slot is not judged by its modifier.
    EXPECT_EQ(demo.Run({"--game", "@D@", "set", "@S@", "2=itm_kite_shield:imod_masterwork",
                        "10=0:imod_masterwork"})
                  .code,
              0);
    // Masterwork, 17, is not among the modifiers that the kite shield gets (0, 1, 5, 22, 23 and
    // 24), so slot 2 is reported. Slot 10 now has the same modifier but holds item 0, and must not
    // add a line.
    r = demo.Run({"--game", "@D@", "check", "@S@"});
    EXPECT_EQ(r.code, 3);
    EXPECT_EQ(r.out,
              "slot 2: the game does not give item 24 itm_kite_shield 鸢盾 the modifier 17 "
              "imod_masterwork 大师级\n");
    r = demo.Run({"--game", "@D@", "show", "@S@"});
    // show marks the same slot with an exclamation mark at the end of its line, so the two
    // commands have to agree on what is out of order.
    EXPECT_NE(
        r.out.find("   2     24  itm_kite_shield 鸢盾         17  imod_masterwork 大师级  !\n"),
        std::string::npos)
        << r.out;
    // The line end right after the name is part of the text searched for, which proves that the
    // empty slot carries no mark.
    EXPECT_NE(r.out.find("  10      0  itm_no_item 无               17  imod_masterwork 大师级\n"),
              std::string::npos);
}

// Spaces split the text into words, and an item must match all of them, each in its identifier or
// its name: `长 bow` finds the long bow with one word in each. `sword axe` finds nothing, as no
// item has both; that is no error, so the code is 0 and JSON prints an empty array. Letter case is
// ignored, as `ROPE` shows. A text that is empty or only spaces has no words and leaves the list
// whole.
TEST(Find, EveryWordInTheIdentifierOrTheNameEachAtItsOwnPosition) {
    ExpectForms({
        // The columns are those of the lines found.
        {{"--game", "@D@", "items", "@S@", "--find", "ROPE"},
         0,
         "7  itm_rope 麻绳  goods  15\n",
         ""},
        {{"--game", "@D@", "items", "@S@", "--find=sword"},
         0,
         "12  itm_short_sword 短剑  one-handed  120\n"
         "13  itm_long_sword 长剑   one-handed  320\n",
         ""},
        {{"--game", "@D@", "items", "@S@", "--find", "剑"},
         0,
         "12  itm_short_sword 短剑  one-handed  120\n"
         "13  itm_long_sword 长剑   one-handed  320\n",
         ""},
        {{"--game", "@D@", "items", "@S@", "--find", "长 bow"},
         0,
         "19  itm_long_bow 长弓  bow  340\n",
         ""},
        // The table writes "潮 汐 弯 刀"; the player types it without spaces.
        {{"--game", "@D@", "items", "@S@", "--find", "弯刀"},
         0,
         "14  itm_tide_saber 潮 汐 弯 刀  one-handed  480\n",
         ""},
        // Part of a character finds nothing: 0x91 ends 剑 (E5 89 91).
        {{"--game", "@D@", "items", "@S@", "--find", "\x91"}, 0, "", ""},
        {{"--find", "精", "--game", "@D@", "modifiers", "@S@", "--json"},
         0,
         "[{\"number\": 10, \"entry\": \"imod_fine 精良的\", \"id\": \"imod_fine\", \"name\": "
         "\"精良的\", \"price_factor\": 1.4, \"rarity\": 0.8}, {\"number\": 11, \"entry\": "
         "\"imod_well_made 精制的\", \"id\": \"imod_well_made\", \"name\": \"精制的\", "
         "\"price_factor\": 2.5, \"rarity\": 0.8}, {\"number\": 16, \"entry\": \"imod_exquisite "
         "精美的\", \"id\": \"imod_exquisite\", \"name\": \"精美的\", \"price_factor\": 14.5, "
         "\"rarity\": 0.3}]\n",
         ""},
        {{"--game", "@D@", "items", "@S@", "--find", "sword axe"}, 0, "", ""},
        {{"--game", "@D@", "items", "@S@", "--find", "sword axe", "--json"}, 0, "[]\n", ""},
        {{"--game", "@D@", "items", "@S@", "--find", ""}, 0, "file:items.txt", ""},
        {{"--game", "@D@", "modifiers", "@S@", "--find", "  ", "--json"},
         0,
         "file:modifiers.json",
         ""},
    });
    // The same game with English names: both words occur in `Silver Key`, in the other order and
    // another letter case. The copper key has only one of them and must stay out.
    const DemoProgram english("en");
    const testsupport::ProgramResult r =
        english.Run({"--game", "@D@", "items", "@S@", "--find", "key SILVER"});
    EXPECT_EQ(r.out, "11  itm_silver_key Silver Key  other  40\n");
}

}  // namespace
