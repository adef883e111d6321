// Scripts read what the command line prints, so its outputs on the demo game
// are kept byte for byte: demo_outputs/ holds them as they must stay.

#include <gtest/gtest.h>

#include "demo_program.h"
#include "support/system_texts.h"
#include "support/temp_dir.h"

namespace {

using testsupport::DemoProgram;
using testsupport::ExpectedDemoOutput;

// One run of the program and all that it must give. Both outputs are compared whole, so an empty
// err also demands that nothing at all goes to the error output.
struct Form {
    // Handed to DemoProgram for the copy that the case runs on: the same arguments with "cns" and
    // "en" are held against different files, such as show.txt and show-en.txt.
    std::string language;
    std::vector<std::string> args;
    std::string out;  // a file in demo_outputs/ when it begins with "file:"
    std::string err;
    int code;
};

// Searching from position 0 backwards can match only at the very start, so "file:" further on in a
// text does not count. "file:show.txt" loses its first 5 characters and gives the content of
// show.txt; other text comes back as it is.
std::string Expected(const std::string& out) {
    return out.rfind("file:", 0) == 0 ? ExpectedDemoOutput(out.substr(5)) : out;
}

TEST(DemoOutputs, EveryFormPrintsWhatItAlwaysPrinted) {
    // Each case needs at least the three arguments up to the command, since the trace below reads
    // args[2]. The refused set cases pin that one bad assignment stops the whole command: "1=2"
    // beside "97=1" prints no line for slot 1.
    const Form forms[] = {
        {"cns", {"--game", "@D@", "show", "@S@"}, "file:show.txt", "", 0},
        {"cns", {"--game", "@D@", "show", "@S@", "--json"}, "file:show.json", "", 0},
        {"en", {"--game", "@D@", "show", "@S@"}, "file:show-en.txt", "", 0},
        {"cns", {"--game", "@D@", "items", "@S@"}, "file:items.txt", "", 0},
        {"cns", {"--game", "@D@", "items", "@S@", "--json"}, "file:items.json", "", 0},
        {"en", {"--game", "@D@", "items", "@S@"}, "file:items-en.txt", "", 0},
        // Best first, each at its own number; the types keep the order.
        {"cns",
         {"--game", "@D@", "items", "@S@", "--sort", "armor", "--type", "body,head"},
         "29  itm_scale_armor 鳞甲       body  1240\n"
         "26  itm_iron_helm 铁盔         head   260\n"
         "28  itm_mail_shirt 锁子甲      body   640\n"
         "27  itm_padded_coat 棉甲       body   120\n"
         "25  itm_leather_cap 皮帽       head    40\n"
         "34  itm_travel_cloak 旅行斗篷  body    70\n",
         "",
         0},
        {"cns", {"--game", "@D@", "modifiers", "@S@"}, "file:modifiers.txt", "", 0},
        {"cns", {"--game", "@D@", "modifiers", "@S@", "--json"}, "file:modifiers.json", "", 0},
        {"en", {"--game", "@D@", "modifiers", "@S@"}, "file:modifiers-en.txt", "", 0},
        {"cns",
         {"--game", "@D@", "set", "@S@", "3=itm_long_sword:imod_masterwork", "4=0"},
         "slot 3: item 13 itm_long_sword 长剑, modifier 17 imod_masterwork 大师级\n"
         "slot 4: item 0 itm_no_item 无, modifier 5 imod_battered 破旧的\n",
         "",
         0},
        {"cns",
         {"--game", "@D@", "set", "@S@", "1=7:3", "96=itm_no_item:imod_plain"},
         "slot 1: item 7 itm_rope 麻绳, modifier 3 imod_bent 弯曲的\n",
         "",
         0},
        {"cns",
         {"--game", "@D@", "set", "@S@", "1=2", "97=1"},
         "",
         "inveditor-cli: error: slot 97 does not exist (1 to 96). Nothing was written\n",
         1},
        {"cns",
         {"--game", "@D@", "set", "@S@", "1=1:imod_none"},
         "",
         "inveditor-cli: error: slot 1: no modifier \"imod_none\". Nothing was written\n",
         1},
        {"cns",
         {"--game", "@D@", "set", "@S@", "1=999"},
         "",
         "inveditor-cli: error: slot 1: item number 999 is not in the item list (0 to 41). "
         "Nothing was written\n",
         1},
        {"cns",
         {"--game", "@D@", "items", "@D@/missing.sav"},
         "",
         "inveditor-cli: error: No such save \"@D@/missing.sav\"\n",
         1},
    };
    for (const Form& f : forms) {
        // Names the failing case by its command, its first argument after the save if there is
        // one, and its language, as in "items --json cns".
        SCOPED_TRACE(f.args[2] + " " + (f.args.size() > 4 ? f.args[4] : "") + " " + f.language);
        // A new copy for each case, because the set cases write to the save and a later case would
        // otherwise list the changed slots.
        const DemoProgram demo(f.language);
        const testsupport::ProgramResult r = demo.Run(f.args);
        EXPECT_EQ(r.code, f.code);
        EXPECT_EQ(r.out, Expected(f.out));
        EXPECT_EQ(r.err, f.err);
    }
}

}  // namespace
