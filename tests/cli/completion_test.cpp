// The completions as the shells run them: bash with bash-completion, zsh in
// a terminal of its own, fish, each asking the program as built, on a copy of
// the demo game whose module has two items that begin with "itm_cl".

#include <gtest/gtest.h>

#include <sstream>

#include "cli/run.h"
#include "demo_program.h"
#include "support/scoped_variable.h"

namespace {

// What the program answers its shells, from its parser: the kind of word,
// then the words, each whole.
TEST(CompletionAnswers, WhatEachPlaceOnTheLineTakes) {
    const testsupport::DemoProgram demo;
    const std::string& game = demo.Folder();
    const std::string save = demo.SavePath();
    // The last word is the one being completed, and an empty one stands for a cursor after a
    // space. A bare "words" line means there is nothing to offer. Each offer repeats what was
    // typed before the part it completes, as "2-5=:imod_fr" gives "2-5=:imod_fresh", so a shell
    // can replace the whole word. The order of the offers counts too, since the answer is compared
    // as one string.
    const struct {
        std::vector<std::string> words;
        std::string answer;
    } cases[] = {
        {{"ba"},
         "words\nbackups\tLists the backups that the editor made of SAVE and still keeps, "
         "newest first, one a line\n"},
        {{"he"}, "words\nhelp\n"},
        {{"help", "rem"},
         "words\nremap\tCarries SAVE across an update of its module that "
         "inserted or removed items\n"},
        {{"--ga"}, "words\n--game\tthe game folder\n"},
        {{"add", "s.sav", "--c"}, "words\n--count\tfill N empty slots\n"},
        {{"--game", ""}, "folders\n"},
        {{"--game=/x", "show", ""}, "files sav\n"},
        {{"restore", "s.sav", ""}, "files bak\n"},
        {{"diff", "s.sav", ""}, "files sav bak\n"},
        {{"import", "s.sav", ""}, "files json\n"},
        {{"export", "s.sav", "-o", ""}, "files json\n"},
        {{"remap", "s.sav", "--from="}, "files txt\n"},
        {{"items", "s.sav", "--type=shield,bo"},
         "words\n--type=shield,bolts\n--type=shield,bow\n"
         "--type=shield,body\n--type=shield,book\n"},
        {{"items", "s.sav", "--sort", "p"}, "words\nprice\n"},
        {{"--game", game, "add", save, "itm_long"}, "words\nitm_long_sword\nitm_long_bow\n"},
        {{"--game", game, "add", save, "itm_bread:imod_fr"}, "words\nitm_bread:imod_fresh\n"},
        {{"--game", game, "set", save, "1=0", "2-5=:imod_fr"}, "words\n2-5=:imod_fresh\n"},
        {{"--game", game, "set", save, "1"}, "words\n"},
        // No save to read: no identifiers, and no error.
        {{"--game", game, "set", game + "/none.sav", "1=itm_"}, "words\n"},
        {{"show", "s.sav", "more"}, "words\n"},
        {{"show", "--", "-"}, "files sav\n"},
    };
    for (const auto& c : cases) {
        // This "--" keeps the words after it from being read as options of "complete" itself, so
        // "--ga" arrives as text to finish. The "--" within the last case belongs to the line
        // being completed.
        std::vector<std::string> args = {"complete", "--"};
        args.insert(args.end(), c.words.begin(), c.words.end());
        SCOPED_TRACE(c.words.back());
        std::ostringstream out, err;
        // Success and an empty error stream are required even where the save can't be read: a
        // message here would land in the middle of the user's prompt.
        EXPECT_EQ(cli::RunCli(args, "/nonexistent/inveditor-cli", out, err), 0);
        EXPECT_EQ(out.str(), c.answer);
        EXPECT_EQ(err.str(), "");
    }
    // The shells pass "~/" as typed.
    const testsupport::ScopedVariable home("HOME", game);
    std::ostringstream out, err;
    // HOME is the demo folder here, so the identifiers appear only if the program itself expands
    // "~/" in the option's value and in the save's path.
    cli::RunCli({"complete", "--", "--game", "~/", "modifiers", "~/User/Saves/Demo/demo.sav",
                 "--for", "itm_long"},
                "/nonexistent/inveditor-cli", out, err);
    EXPECT_EQ(out.str(), "words\nitm_long_sword\nitm_long_bow\n");
}

}  // namespace

#ifndef _WIN32

#include <filesystem>
#include <fstream>
#include <sstream>

#include "catalog/folder_locations.h"
#include "cli_program.h"
#include "demo_program.h"
#include "platform/native_file.h"
#include "support/run_program.h"
#include "support/scoped_variable.h"

namespace {

namespace fs = std::filesystem;
using testsupport::DemoProgram;

std::string Source(const std::string& relative) {
    return std::string(INVEDITOR_SOURCE_DIR) + "/" + relative;
}

// Reduces a shell's output to comparable words: a description after a tab is cut off, and a line
// without a tab stays whole because find then gives npos. Sorting removes the differences in order
// between shells, and the binary search below needs it. Duplicates are kept, so a word offered
// twice makes a test fail.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty()) lines.push_back(line.substr(0, line.find('\t')));
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}

// Gives each test its own altered demo game and a PATH that leads to the built program, then puts
// the same command line to a chosen shell through Offers, which returns the sorted words.
class Completion : public ::testing::Test {
  protected:
    void SetUp() override {
        // itm_copper_key and itm_crossbow become itm_cloak and itm_club.
        const std::string items = demo.Folder() + "/Modules/Demo/item_kinds1.txt";
        std::ifstream in(items, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), {});
        for (const auto& [from, to] :
             {std::pair{"itm_copper_key ", "itm_cloak "}, {"itm_crossbow ", "itm_club "}}) {
            // The space after each name makes the match end with the identifier and is put back by
            // the replacement. If a name is no longer in the table, find gives npos and replace
            // throws, which fails the test during set-up.
            text.replace(text.find(from), std::string(from).size(), to);
        }
        std::ofstream(items, std::ios::binary) << text;
        fs::create_directories(demo.Folder() + "/zsh");
        // zsh autoloads a completion function from a file of the same name, so the script is
        // copied under its underscore name into a folder of its own.
        fs::copy_file(Source("packaging/inveditor-cli.zsh"), demo.Folder() + "/zsh/_inveditor-cli");
    }

    // What each shell offers at the end of `line`, whose first word is the
    // program, found on the PATH.
    std::vector<std::string> Offers(const std::string& shell, const std::string& line) const {
        // Nothing is quoted here, so the folder and the save path must hold no spaces or quotes;
        // fish also receives the line between single quotes. A space at the end of `line` matters:
        // it starts a new, empty word.
        const std::string full = "inveditor-cli --game " + demo.Folder() + " " + line;
        testsupport::ProgramResult r;
        if (shell == "bash") {
            r = testsupport::RunProgram("/bin/bash",
                                        {Source("tests/cli/completion/offers.bash"),
                                         Source("packaging/inveditor-cli.bash"), full});
        } else if (shell == "zsh") {
            r = testsupport::RunProgram(
                "/bin/zsh",
                {"-f", Source("tests/cli/completion/offers.zsh"), demo.Folder() + "/zsh", full});
        } else {
            // "complete -C" prints the candidates for a line without a terminal, with descriptions
            // after a tab that Lines removes. "--no-config" keeps the user's own settings out of
            // the result.
            r = testsupport::RunProgram("/usr/bin/fish",
                                        {"--no-config", "-c",
                                         "source " + Source("packaging/inveditor-cli.fish") +
                                             "; complete -C '" + full + "'"});
        }
        // An ASSERT can't be used in a function that returns a value, so after a failure the
        // output is still parsed and compared.
        EXPECT_EQ(r.code, 0) << shell << ": " << r.err;
        return Lines(r.out);
    }

    DemoProgram demo;
    // The rest of PATH is fixed, so the shells find their usual tools but not another copy of the
    // program from the caller's PATH.
    const testsupport::ScopedVariable path{
        "PATH", catalog::GameFolderOf(testsupport::CliProgramPath()) + ":/usr/bin:/bin"};
};

TEST_F(Completion, EachShellOffersTypesIdentifiersAndItems) {
    const std::string save = demo.SavePath();
    // Kept in alphabetical order to match what Lines returns; a new type must go in at its sorted
    // place.
    std::vector<std::string> types = {
        "animal",     "arrows", "body",   "bolts",   "book",   "bow",    "bullets",
        "crossbow",   "foot",   "goods",  "hand",    "head",   "horse",  "musket",
        "one-handed", "other",  "pistol", "polearm", "shield", "thrown", "two-handed"};
    for (const std::string shell : {"bash", "zsh", "fish"}) {
        SCOPED_TRACE(shell);
        EXPECT_EQ(Offers(shell, "items " + save + " --type "), types);
        // Readline replaces what follows the "=": bash offers that part alone.
        const std::string lead = shell == "bash" ? "" : "1=";
        // The two names part right after the typed "itm_cl", so no shell can extend the word and
        // each has to list both.
        EXPECT_EQ(Offers(shell, "set " + save + " 1=itm_cl"),
                  (std::vector<std::string>{lead + "itm_cloak", lead + "itm_club"}));
        const std::vector<std::string> items = Offers(shell, "modifiers " + save + " --for ");
        // The renaming in SetUp leaves the number of items unchanged, but adding an item to the
        // demo module changes this count.
        EXPECT_EQ(items.size(), 42u);
        EXPECT_TRUE(std::binary_search(items.begin(), items.end(), "itm_kite_shield"));
        const std::string typeLead = shell == "bash" ? "" : "--type=";
        EXPECT_EQ(Offers(shell, "items " + save + " --type=shield,bo"),
                  (std::vector<std::string>{typeLead + "shield,body", typeLead + "shield,bolts",
                                            typeLead + "shield,book", typeLead + "shield,bow"}));
        // Bash splits words at ":" as well as at "=", so it offers only the modifier, while the
        // others return the whole "1=itm_club:imod_fine". A comma doesn't split, which is why
        // "shield," stays in the offers above.
        EXPECT_EQ(
            Offers(shell, "set " + save + " 1=itm_club:imod_fi"),
            (std::vector<std::string>{shell == "bash" ? "imod_fine" : "1=itm_club:imod_fine"}));
    }
}

}  // namespace

#endif
