// The tables on a terminal of 80 columns, with a name of 120: in display
// width (a Chinese character takes two), cut with "…" only where the output
// is a terminal, and whole with --no-trim, with --json and in a pipe.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "cli/run.h"
#include "cli_program.h"
#include "demo_program.h"
#include "platform/native_file.h"
#include "platform/unicode_text.h"
#include "support/run_program.h"

namespace {

using testsupport::DemoProgram;

const std::string kLongName = [] {
    std::string name;
    for (int i = 0; i < 30; ++i) name += "长剑";
    return name;
}();

// The demo game with the long sword's name 60 characters long.
void LengthenTheSword(const DemoProgram& demo) {
    const std::string table = demo.Folder() + "/Modules/Demo/languages/cns/item_kinds.csv";
    std::ifstream in(platform::FsPath(table), std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    const std::string from = "itm_long_sword|长剑";
    text.replace(text.find(from), from.size(), "itm_long_sword|" + kLongName);
    std::ofstream(platform::FsPath(table), std::ios::binary) << text;
}

std::size_t WidestLine(const std::string& text) {
    std::size_t widest = 0;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        widest = std::max(widest, platform::DisplayWidth(line));
    }
    return widest;
}

TEST(ColumnsOnATerminal, LongNamesAreCutToItsWidthAndWholeElsewhere) {
    const DemoProgram demo;
    LengthenTheSword(demo);
    const std::string& game = demo.Folder();
    const std::string save = demo.SavePath();
    const auto run = [&](std::vector<std::string> args, std::optional<std::size_t> terminal) {
        args.insert(args.begin(), {"--game", game});
        std::ostringstream out, err;
        EXPECT_EQ(cli::RunCli(args, "/nonexistent/inveditor-cli", out, err, terminal), 0)
            << err.str();
        return out.str();
    };
    for (const std::vector<std::string>& command : {std::vector<std::string>{"show", save},
                                                    {"items", save},
                                                    {"items", save, "--find", "剑"}}) {
        SCOPED_TRACE(command.back());
        const std::string cut = run(command, 80);
        EXPECT_LE(WidestLine(cut), 80u) << cut;
        EXPECT_NE(cut.find("itm_long_sword 长剑长剑"), std::string::npos);
        EXPECT_NE(cut.find("…"), std::string::npos);
        EXPECT_EQ(cut.find(kLongName), std::string::npos);
        std::vector<std::string> noTrim = command;
        noTrim.push_back("--no-trim");
        for (const std::string& whole : {run(noTrim, 80), run(command, std::nullopt)}) {
            EXPECT_GT(WidestLine(whole), 120u);
            EXPECT_NE(whole.find(kLongName), std::string::npos);
            EXPECT_EQ(whole.find("…"), std::string::npos);
        }
        std::vector<std::string> json = command;
        json.push_back("--json");
        EXPECT_NE(run(json, 80).find(kLongName), std::string::npos);
    }
    // Only the long name is cut: the lines that fit stay as they are.
    const std::string items = run({"items", save}, 80);
    EXPECT_NE(items.find("\n12  itm_short_sword 短剑"), std::string::npos) << items;
    EXPECT_EQ(items.find("短…"), std::string::npos);
}

#ifndef _WIN32
// The program itself finds out whether it writes to a terminal: under
// script(1), whose pseudo-terminal is 80 columns wide, it cuts; into a pipe
// it does not.
TEST(ColumnsOnATerminal, TheProgramCutsOnlyOnAPseudoTerminal) {
    const DemoProgram demo;
    LengthenTheSword(demo);
    const std::string command = "stty cols 80; '" + testsupport::CliProgramPath() + "' --game '" +
                                demo.Folder() + "' items '" + demo.SavePath() + "' --find sword";
    const testsupport::ProgramResult onTerminal =
        testsupport::RunProgram("/usr/bin/script", {"-qec", command, "/dev/null"});
    ASSERT_EQ(onTerminal.code, 0) << onTerminal.err;
    EXPECT_NE(onTerminal.out.find("…"), std::string::npos) << onTerminal.out;
    EXPECT_EQ(onTerminal.out.find(kLongName), std::string::npos);
    EXPECT_LE(WidestLine(onTerminal.out), 81u);  // the terminal's line ends are "\r\n"
    const testsupport::ProgramResult inPipe = testsupport::RunProgram(
        "/bin/sh", {"-c", "'" + testsupport::CliProgramPath() + "' --game '" + demo.Folder() +
                              "' items '" + demo.SavePath() + "' --find sword | cat"});
    EXPECT_NE(inPipe.out.find(kLongName), std::string::npos) << inPipe.out;
}
#endif

}  // namespace
