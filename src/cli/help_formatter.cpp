#include "cli/help_formatter.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "cli/texts.h"

namespace cli {
namespace {

constexpr std::size_t kLineWidth = 80;
constexpr std::size_t kOptionColumn = 15;

bool IsPositional(const CLI::Option* option) { return option->get_positional(); }

bool TakesValue(const CLI::Option* option) { return option->get_expected_min() > 0; }

// An argument's usage text is its name, or the text the parser gave it
// ("[BACKUP]", the assignments' form).
std::string ArgumentUsage(const CLI::Option* argument) {
    const std::string& text = argument->get_option_text();
    return text.empty() ? argument->get_name() : text;
}

// An option by its short name where it has one (-o FILE), in brackets
// unless it is required.
std::string OptionUsage(const CLI::Option* option) {
    const std::vector<std::string>& shortNames = option->get_snames();
    std::string text =
        shortNames.empty() ? option->get_name(false, false) : "-" + shortNames.front();
    if (TakesValue(option)) text += " " + option->get_type_name();
    return option->get_required() ? text : "[" + text + "]";
}

// A command's options, those with a value first.
std::vector<const CLI::Option*> OwnOptions(const CLI::App* command) {
    std::vector<const CLI::Option*> options =
        command->get_options([](const CLI::Option* o) { return !IsPositional(o); });
    std::stable_partition(options.begin(), options.end(), TakesValue);
    return options;
}

// The program's options that a command lets through (--game), but not the
// program's --help and --version.
std::vector<const CLI::Option*> ProgramOptions(const CLI::App* command) {
    std::vector<const CLI::Option*> options;
    const CLI::App* program = command->get_parent();
    if (program == nullptr || !command->get_fallthrough()) return options;
    for (const CLI::Option* o : program->get_options()) {
        if (o != program->get_help_ptr() && o != program->get_version_ptr()) options.push_back(o);
    }
    return options;
}

// The program's name, the program's options that the command takes, its
// name, its first argument, its own options and its other arguments, in
// lines of at most kLineWidth, continued under the word after the program's
// name.
std::string CommandUsage(const CLI::App* command, const std::string& lead) {
    std::vector<std::string> words;
    const std::vector<const CLI::Option*> arguments = command->get_options(IsPositional);
    for (const CLI::Option* o : ProgramOptions(command)) words.push_back(OptionUsage(o));
    words.push_back(command->get_name());
    if (!arguments.empty()) words.push_back(ArgumentUsage(arguments.front()));
    for (const CLI::Option* o : OwnOptions(command)) {
        if (o != command->get_help_ptr()) words.push_back(OptionUsage(o));
    }
    for (std::size_t i = 1; i < arguments.size(); ++i) words.push_back(ArgumentUsage(arguments[i]));

    std::string text = lead + std::string(msg::kCliProgram);
    const std::string indent(text.size() + 1, ' ');
    std::size_t lineStart = 0;
    for (const std::string& word : words) {
        if (text.size() - lineStart + 1 + word.size() > kLineWidth) {
            text += "\n";
            lineStart = text.size();
            text += indent + word;
        } else {
            text += " " + word;
        }
    }
    return text + "\n";
}

}  // namespace

HelpFormatter::HelpFormatter() { column_width(kOptionColumn); }

std::string HelpFormatter::make_help(const CLI::App* app, std::string /*name*/,
                                     CLI::AppFormatMode /*mode*/) const {
    if (app->get_parent() == nullptr) {
        std::string text = std::string(msg::kCliUsageHead) + "\n";
        for (const CLI::App* command : app->get_subcommands({})) {
            text += CommandUsage(command, "  ");
        }
        const std::string program = "  " + std::string(msg::kCliProgram) + " ";
        text += program + std::string(msg::kCliCommandHelpUsage) + "\n";
        text += program + std::string(msg::kCliHelpOrVersionUsage) + "\n";
        return text + "\n" + app->get_footer();
    }
    std::vector<const CLI::Option*> options = OwnOptions(app);
    const std::vector<const CLI::Option*> program = ProgramOptions(app);
    options.insert(options.end(), program.begin(), program.end());
    // By name, but the help last.
    std::sort(options.begin(), options.end(), [app](const CLI::Option* a, const CLI::Option* b) {
        const bool aHelp = a == app->get_help_ptr();
        const bool bHelp = b == app->get_help_ptr();
        if (aHelp != bHelp) return bHelp;
        return a->get_lnames() < b->get_lnames();
    });
    std::string text = CommandUsage(app, std::string(msg::kCliUsageHead) + " ") + "\n" +
                       app->get_description() + "\n\n" + std::string(msg::kCliOptionsHead) + "\n";
    for (const CLI::Option* option : options) text += make_option(option, false);
    return text;
}

std::string HelpFormatter::make_option_name(const CLI::Option* option, bool /*positional*/) const {
    std::string text;
    for (const std::string& name : option->get_snames())
        text += (text.empty() ? "-" : ", -") + name;
    for (const std::string& name : option->get_lnames())
        text += (text.empty() ? "--" : ", --") + name;
    return text;
}

std::string HelpFormatter::make_option_desc(const CLI::Option* option) const {
    const auto own = rewordings_.find(option->get_name());
    return own == rewordings_.end() ? option->get_description() : own->second;
}

void HelpFormatter::Reword(const std::string& option, std::string help) {
    rewordings_[option] = std::move(help);
}

}  // namespace cli
