/*
 * Runs the command line program on a temporary copy of the demo game and makes its outputs
 * comparable between copies. The constructor fills the directory, and Run puts the copy's real
 * paths into the arguments, starts the program and passes both outputs through Neutral, which
 * turns the paths back into placeholders. Expected texts are found from the test executable's own
 * path.
 */
#include "demo_program.h"

#include "catalog/folder_locations.h"
#include "cli/json_text.h"
#include "cli_program.h"
#include "platform/executable_path.h"
#include "support/demo_game.h"

namespace testsupport {
namespace {

std::string BesideTests(const std::string& relative) {
    return catalog::GameFolderOf(platform::ExecutablePath()) + relative;
}

// The search resumes behind the inserted text, so a replacement that contains the searched text is
// not replaced again. An empty search text would match everywhere without end, hence the early
// return.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    if (from.empty()) return;
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

}  // namespace

DemoProgram::DemoProgram(const std::string& languageCode) { CopyDemoGame(dir_, "", languageCode); }

std::string DemoProgram::SavePath() const { return dir_ / "User/Saves/Demo/demo.sav"; }

ProgramResult DemoProgram::Run(const std::vector<std::string>& args) const {
    std::vector<std::string> filled = args;
    for (std::string& arg : filled) {
        ReplaceAll(arg, "@S@", SavePath());
        ReplaceAll(arg, "@D@", Folder());
    }
    ProgramResult r = RunProgram(CliProgramPath(), filled);
    r.out = Neutral(r.out);
    r.err = Neutral(r.err);
    return r;
}

std::string DemoProgram::Neutral(std::string text) const {
    // JSON output holds the folder in escaped form, C:\T as C:\\T, which the plain search would
    // miss. The substr drops the quotes around it.
    const std::string json = cli::JsonString(Folder());
    ReplaceAll(text, json.substr(1, json.size() - 2), "@D@");
    ReplaceAll(text, Folder(), "@D@");
#ifdef _WIN32
    // Doubled separators go first; otherwise each would end up as two slashes.
    ReplaceAll(text, "\\\\", "/");
    ReplaceAll(text, "\\", "/");
#endif
    return text;
}

std::string ExpectedDemoOutput(const std::string& name) {
    const std::vector<std::uint8_t> bytes = ReadBytes(BesideTests("demo_outputs/" + name));
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace testsupport
