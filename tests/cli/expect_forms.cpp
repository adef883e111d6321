/*
 * Compares runs of the command line program on the demo game with a table of expected results.
 * ExpectForms expands the short notation of a form through Text and ErrorText, so the tables need
 * not spell out long outputs or the fixed wording around an error.
 */
#include "expect_forms.h"

#include <gtest/gtest.h>

#include <set>

#include "demo_program.h"
#include "support/temp_dir.h"

namespace testsupport {

std::string Text(const std::string& out) {
    return out.rfind("file:", 0) == 0 ? ExpectedDemoOutput(out.substr(5)) : out;
}

std::string ErrorText(const std::vector<std::string>& args, int code, const std::string& message) {
    if (message.empty()) return message;
    std::string line = "inveditor-cli: error: " + message;
    if (code != 2) return line;
    static const std::set<std::string> commands = {"show",   "items",   "modifiers", "set",
                                                   "add",    "restore", "backups",   "check",
                                                   "export", "import",  "remap",     "diff"};
    // Stays empty when no argument is a command, giving 'inveditor-cli --help'; otherwise its
    // trailing space makes 'inveditor-cli show --help'.
    std::string command;
    for (const std::string& a : args) {
        if (commands.count(a) != 0) {
            command = a + " ";
            break;
        }
    }
    return line + "\nTry 'inveditor-cli " + command + "--help'.\n";
}

void ExpectForms(const std::vector<Form>& forms) {
    for (const Form& f : forms) {
        std::string shown;
        for (const std::string& a : f.args) shown += "[" + a + "] ";
        SCOPED_TRACE(shown);
        const DemoProgram demo;
        // Taken before the run, since the program works on this same file.
        const auto before = ReadBytes(demo.SavePath());
        const ProgramResult r = demo.Run(f.args);
        EXPECT_EQ(r.code, f.code);
        EXPECT_EQ(r.out, Text(f.out));
        EXPECT_EQ(r.err, ErrorText(f.args, f.code, f.err));
        if (f.code != 0) {
            EXPECT_EQ(ReadBytes(demo.SavePath()), before);
        }
    }
}

}  // namespace testsupport
