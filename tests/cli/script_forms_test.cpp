// The command line as scripts use it: an empty value from an unset variable,
// add, and the messages that tell what is so, each as a form on a fresh copy
// of the demo game. Its 84 empty slots begin with 10, 11, 14 and 15.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "demo_program.h"
#include "expect_forms.h"
#include "platform/native_file.h"
#include "support/temp_dir.h"

namespace {

using testsupport::DemoProgram;
using testsupport::ExpectForms;
using testsupport::ProgramResult;

// A script's --game="$DIR" with DIR unset arrives as an empty value. Each such form must end with
// exit code 2 and name the option, not go on as if the option had not been given: an export with
// an empty -o would otherwise print the loadout.
TEST(ScriptForms, AnEmptyValueIsAUsageErrorWhereverItStands) {
    // Each form gives the arguments, the exit code, the output and the error text. Code 2 is for a
    // command line that is wrong in itself, 1 for one that was understood but could not be carried
    // out, like the empty file name at the end.
    ExpectForms({
        {{"--game=", "show", "@S@"}, 2, "", "--game needs a folder"},
        {{"--game=", "show", "@S@", "@S@"}, 2, "", "--game needs a folder"},
        {{"--game", "", "show", "@S@"}, 2, "", "--game needs a folder"},
        {{"show", "@S@", "--game", ""}, 2, "", "--game needs a folder"},
        {{"--game", "@D@", "export", "@S@", "-o", ""}, 2, "", "--output needs a file"},
        {{"--game", "@D@", "export", "@S@", "--output="}, 2, "", "--output needs a file"},
        {{"--game", "@D@", "remap", "@S@", "--from="}, 2, "", "--from needs a definitions file"},
        {{"--game", "@D@", "items", "@S@", "--type="}, 2, "", "--type needs TYPE[,TYPE...]"},
        {{"--game", "@D@", "modifiers", "@S@", "--for", ""}, 2, "", "--for needs an item"},
        {{"--game", "@D@", "add", "@S@", "1", "--count="}, 2, "", "--count needs a count of slots"},
        // After "--" an empty word is a file's name, as any other.
        {{"--game", "@D@", "show", "--", ""}, 1, "", "No such save \"\"\n"},
    });
}

// add takes the lowest empty slots in order, and it is all or nothing: if fewer are empty than
// asked for, none is filled.
TEST(ScriptForms, AddFillsTheFirstEmptySlotsOrNone) {
    // A count of 3 gives slots 10, 11 and 14, because 12 and 13 hold items. 85 is a valid count
    // but one more than the 84 empty slots, so it fails with 1; 0, 97 and "two" are no counts at
    // all and fail with 2. An unknown identifier is also a 1, since only the module's list can
    // tell.
    ExpectForms({
        {{"--game", "@D@", "add", "@S@", "itm_bread"},
         0,
         "slot 10: item 1 itm_bread 面包, modifier 0 imod_plain 普通\n",
         ""},
        {{"--game", "@D@", "add", "--count", "3", "@S@", "itm_bread:imod_fresh"},
         0,
         "slot 10: item 1 itm_bread 面包, modifier 26 imod_fresh 新鲜的\n"
         "slot 11: item 1 itm_bread 面包, modifier 26 imod_fresh 新鲜的\n"
         "slot 14: item 1 itm_bread 面包, modifier 26 imod_fresh 新鲜的\n",
         ""},
        {{"--game", "@D@", "add", "@S@", "5:0", "--count=2", "--dry-run"},
         0,
         "slot 10 would get: item 5 itm_healing_herb 疗伤草, modifier 0 imod_plain 普通\n"
         "slot 11 would get: item 5 itm_healing_herb 疗伤草, modifier 0 imod_plain 普通\n",
         ""},
        {{"--game", "@D@", "add", "@S@", "itm_bread", "--count", "85"},
         1,
         "",
         "Only 84 slots of \"@D@/User/Saves/Demo/demo.sav\" are empty, and add was asked to "
         "fill 85; nothing was written\n"},
        {{"--game", "@D@", "add", "@S@", "itm_nothing:imod_none"},
         1,
         "",
         "No item has the identifier 'itm_nothing'\n"},
        {{"--game", "@D@", "add", "@S@"}, 2, "", "add needs an ITEM[:MODIFIER]"},
        {{"--game", "@D@", "add", "@S@", "itm_bread:"},
         2,
         "",
         "'itm_bread:' is not ITEM[:MODIFIER]"},
        {{"--game", "@D@", "add", "@S@", ":imod_fine"},
         2,
         "",
         "':imod_fine' is not ITEM[:MODIFIER]"},
        {{"--game", "@D@", "add", "@S@", "1", "2"}, 2, "", "unexpected argument '2'"},
        {{"--game", "@D@", "add", "@S@", "1", "--count", "0"},
         2,
         "",
         "'0' is not a count of slots (1 to 96)"},
        {{"--game", "@D@", "add", "@S@", "1", "--count", "97"},
         2,
         "",
         "'97' is not a count of slots (1 to 96)"},
        {{"--game", "@D@", "add", "@S@", "1", "--count", "two"},
         2,
         "",
         "'two' is not a count of slots (1 to 96)"},
    });
    // As set: a backup first, or none with --no-backup; every empty slot at once.
    for (const bool backup : {true, false}) {
        SCOPED_TRACE(backup);
        const DemoProgram demo;
        // 84 is exactly the number of empty slots, so this is the largest add that can succeed,
        // and its last line must be for slot 96.
        std::vector<std::string> args = {"--game",   "@D@",     "add", "@S@",
                                         "itm_rope", "--count", "84"};
        if (!backup) args.push_back("--no-backup");
        const ProgramResult r = demo.Run(args);
        EXPECT_EQ(r.code, 0) << r.err;
        EXPECT_NE(r.out.find("slot 96: item 7 itm_rope"), std::string::npos);
        const ProgramResult listed = demo.Run({"backups", "@S@"});
        // The list of backups must be empty exactly when --no-backup was given.
        EXPECT_EQ(listed.out.empty(), !backup) << listed.out;
        // The inventory is full now, so even a single item more must be refused.
        EXPECT_EQ(demo.Run({"--game", "@D@", "add", "@S@", "itm_rope"}).code, 1);
    }
}

// A path that doesn't exist is named in full, and a bare backup name is shown with the save's
// folder before it, so the message tells where the program looked.
TEST(ScriptForms, MessagesSayWhatIsSo) {
    ExpectForms({
        {{"backups", "@D@/none.sav"}, 1, "", "No such save \"@D@/none.sav\"\n"},
        {{"--game", "@D@", "show", "@D@/none.sav"}, 1, "", "No such save \"@D@/none.sav\"\n"},
        {{"--game", "@D@", "items", "@D@/none.sav"}, 1, "", "No such save \"@D@/none.sav\"\n"},
        {{"restore", "@S@", "nosuch.bak"},
         1,
         "",
         "\"@D@/User/Saves/Demo/nosuch.bak\" does not exist\n"},
        {{"restore", "@S@", "@D@/nosuch.bak"}, 1, "", "\"@D@/nosuch.bak\" does not exist\n"},
        {{"--game", "@D@", "diff", "@S@", "demo.sav.20200101-000000.bak"},
         1,
         "",
         "\"@D@/User/Saves/Demo/demo.sav.20200101-000000.bak\" does not exist\n"},
    });
    // A demo of its own for the steps below, which leave files in it that later steps use.
    const DemoProgram demo;
    // 100 bytes can't hold 96 records of 8 bytes, 768 in all, so show must report the size and
    // stop, not print part of a table.
    std::ofstream(platform::FsPath(demo.Folder() + "/short.sav"), std::ios::binary)
        << std::string(100, 'x');
    ProgramResult r = demo.Run({"--game", "@D@", "show", "@D@/short.sav"});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err,
              "inveditor-cli: error: \"@D@/short.sav\" (100 bytes) is too short for its slot "
              "block: Stream read error\n");
    // A bare name of a backup is found beside the save, from any folder.
    ASSERT_EQ(demo.Run({"--game", "@D@", "set", "@S@", "3=0"}).code, 0);
    std::string backup;
    for (const auto& e : std::filesystem::directory_iterator(
             platform::FsPath(demo.Folder() + "/User/Saves/Demo"))) {
        const std::string name = platform::Utf8Of(e.path().filename());
        // The set above made the one backup in this folder, so the order in which the directory is
        // read doesn't matter.
        if (name.ends_with(".bak")) backup = name;
    }
    // Stops here if no backup was found, since the diff below would otherwise be run with an empty
    // name and fail for another reason.
    ASSERT_FALSE(backup.empty());
    r = demo.Run({"--game", "@D@", "diff", "@S@", backup});
    EXPECT_EQ(r.code, 0) << r.err;
    // Slot 3 is the first difference: empty in the save, while the backup still has the item that
    // the set removed.
    EXPECT_EQ(r.out.rfind("3: item 0 itm_no_item", 0), 0u) << r.out;
}

}  // namespace
