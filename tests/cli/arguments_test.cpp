// The command line as people type it, against the program itself: options in
// any position, both forms of a value, "--", help per command, and the usage
// errors with their codes. Each form runs on a fresh copy of the demo game.

#include <gtest/gtest.h>

#include "cli/texts.h"
#include "demo_program.h"
#include "support/temp_dir.h"

namespace {

namespace msg = cli::msg;
using testsupport::DemoProgram;
using testsupport::ExpectedDemoOutput;

struct Form {
    std::vector<std::string> args;
    int code;
    std::string out;  // "file:NAME": the file in demo_outputs/
    std::string err;  // for code 2: the usage error's message alone
};

std::string Text(const std::string& out) {
    return out.rfind("file:", 0) == 0 ? ExpectedDemoOutput(out.substr(5)) : out;
}

std::string UsageError(const std::string& message) {
    return "inveditor-cli: " + message + "\n\n" + std::string(msg::kCliUsage);
}

void ExpectForms(const std::vector<Form>& forms) {
    for (const Form& f : forms) {
        std::string shown;
        for (const std::string& a : f.args) shown += "[" + a + "] ";
        SCOPED_TRACE(shown);
        const DemoProgram demo;
        const auto before = testsupport::ReadBytes(demo.SavePath());
        const testsupport::ProgramResult r = demo.Run(f.args);
        EXPECT_EQ(r.code, f.code);
        EXPECT_EQ(r.out, Text(f.out));
        EXPECT_EQ(r.err, f.code == 2 ? UsageError(f.err) : f.err);
        if (f.code != 0) {
            EXPECT_EQ(testsupport::ReadBytes(demo.SavePath()), before);
        }
    }
}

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

TEST(Arguments, DoubleDashEndsTheOptions) {
    ExpectForms({
        {{"--game", "@D@", "show", "--", "@S@"}, 0, "file:show.txt", ""},
        {{"--game", "@D@", "--", "items", "@S@"}, 0, "file:items.txt", ""},
        {{"--game", "@D@", "show", "@S@", "--"}, 0, "file:show.txt", ""},
        // A slot given as a negative number is a slot, before "--" too.
        {{"--game", "@D@", "set", "@S@", "--", "-1=2"},
         1,
         "",
         "Slot -1 does not exist (1 to 96)\n"},
        {{"--game", "@D@", "set", "@S@", "-1=2"}, 1, "", "Slot -1 does not exist (1 to 96)\n"},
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
    const testsupport::ProgramResult r = demo.Run({"--game", "@D@", "show", "--", "--help"});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err.rfind("Cannot open file \"", 0), 0u) << r.err;
    EXPECT_NE(r.err.find("--help\""), std::string::npos) << r.err;
}

TEST(Arguments, HelpOfTheProgramAndOfEachCommandAndTheVersion) {
    const std::string usage(msg::kCliUsage);
    ExpectForms({
        {{"--help"}, 0, usage, ""},
        {{"-h"}, 0, usage, ""},
        {{"show", "--help"}, 0, std::string(msg::kCliShowHelp), ""},
        {{"--help", "items"}, 0, std::string(msg::kCliItemsHelp), ""},
        {{"modifiers", "@S@", "-h"}, 0, std::string(msg::kCliModifiersHelp), ""},
        // Help is given before anything else is judged.
        {{"set", "--bogus", "--help", "1=2:"}, 0, std::string(msg::kCliSetHelp), ""},
        {{"restore", "--help"}, 0, std::string(msg::kCliRestoreHelp), ""},
        {{"backups", "--help"}, 0, std::string(msg::kCliBackupsHelp), ""},
        {{"--version"}, 0, "inveditor-cli 1.0.0\n", ""},
        {{"show", "@S@", "--version"}, 0, "inveditor-cli 1.0.0\n", ""},
    });
}

TEST(Arguments, WhatDoesNotFitIsAUsageErrorBeforeAnyFileIsRead) {
    ExpectForms({
        {{}, 2, "", "no command given"},
        {{"--game", "@D@"}, 2, "", "no command given"},
        {{"frobnicate", "@S@"}, 2, "", "unknown command 'frobnicate'"},
        {{"-x"}, 2, "", "unknown command '-x'"},
        {{"show"}, 2, "", "no save file given"},
        {{"--game"}, 2, "", "--game needs a folder"},
        {{"items", "@S@", "--find"}, 2, "", "--find needs a text"},
        {{"show", "@S@", "--bogus"}, 2, "", "unexpected argument '--bogus'"},
        {{"--bogus", "show", "@S@"}, 2, "", "unexpected argument '--bogus'"},
        {{"show", "@S@", "extra"}, 2, "", "unexpected argument 'extra'"},
        {{"show", "@S@", "items"}, 2, "", "unexpected argument 'items'"},
        {{"show", "@S@", "--json=yes"}, 2, "", "--json takes no value"},
        {{"show", "@S@", "--json", "--json"}, 2, "", "unexpected argument '--json'"},
        {{"--game", "@D@", "show", "@S@", "--game=@D@"}, 2, "", "unexpected argument '--game'"},
        {{"set", "@S@", "--json", "1=2"}, 2, "", "unexpected argument '--json'"},
        {{"show", "@S@", "--find", "x"}, 2, "", "unexpected argument '--find'"},
        {{"set", "@S@", "--find", "x", "1=2"}, 2, "", "unexpected argument '--find'"},
        {{"show", "@S@", "--dry-run"}, 2, "", "unexpected argument '--dry-run'"},
        {{"--no-backup", "items", "@S@"}, 2, "", "unexpected argument '--no-backup'"},
        {{"set", "@S@", "--dry-run=yes", "1=2"}, 2, "", "--dry-run takes no value"},
        {{"set", "@S@", "--no-backup", "1=2", "--no-backup"},
         2,
         "",
         "unexpected argument '--no-backup'"},
        {{"restore"}, 2, "", "no save file given"},
        {{"restore", "@S@", "a.bak", "b.bak"}, 2, "", "unexpected argument 'b.bak'"},
        {{"restore", "@S@", "--json"}, 2, "", "unexpected argument '--json'"},
        {{"backups"}, 2, "", "no save file given"},
        {{"backups", "@S@", "--find", "x"}, 2, "", "unexpected argument '--find'"},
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
    });
}

TEST(Find, EveryWordInTheIdentifierOrTheNameEachAtItsOwnPosition) {
    ExpectForms({
        // The lines are those of the whole list, padding and all.
        {{"--game", "@D@", "items", "@S@", "--find", "ROPE"}, 0, " 7  itm_rope 麻绳\n", ""},
        {{"--game", "@D@", "items", "@S@", "--find=sword"},
         0,
         "12  itm_short_sword 短剑\n13  itm_long_sword 长剑\n",
         ""},
        {{"--game", "@D@", "items", "@S@", "--find", "剑"},
         0,
         "12  itm_short_sword 短剑\n13  itm_long_sword 长剑\n",
         ""},
        {{"--game", "@D@", "items", "@S@", "--find", "长 bow"}, 0, "19  itm_long_bow 长弓\n", ""},
        // The table writes "潮 汐 弯 刀"; the player types it without spaces.
        {{"--game", "@D@", "items", "@S@", "--find", "弯刀"},
         0,
         "14  itm_tide_saber 潮 汐 弯 刀\n",
         ""},
        // Part of a character finds nothing: 0x91 ends 剑 (E5 89 91).
        {{"--game", "@D@", "items", "@S@", "--find", "\x91"}, 0, "", ""},
        {{"--find", "精", "--game", "@D@", "modifiers", "@S@", "--json"},
         0,
         "[{\"number\": 10, \"entry\": \"imod_fine 精良的\"}, {\"number\": 11, \"entry\": "
         "\"imod_well_made 精制的\"}, {\"number\": 16, \"entry\": \"imod_exquisite 精美的\"}]\n",
         ""},
        {{"--game", "@D@", "items", "@S@", "--find", "sword axe"}, 0, "", ""},
        {{"--game", "@D@", "items", "@S@", "--find", "sword axe", "--json"}, 0, "[]\n", ""},
        {{"--game", "@D@", "items", "@S@", "--find", ""}, 0, "file:items.txt", ""},
        {{"--game", "@D@", "modifiers", "@S@", "--find", "  ", "--json"},
         0,
         "file:modifiers.json",
         ""},
    });
    const DemoProgram english("en");
    const testsupport::ProgramResult r =
        english.Run({"--game", "@D@", "items", "@S@", "--find", "key SILVER"});
    EXPECT_EQ(r.out, "11  itm_silver_key Silver Key\n");
}

}  // namespace
