#include "cli/arguments.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>

#include "cli/texts.h"
#include "platform/messages.h"

namespace cli {
namespace {

using platform::ThrowUsageError;

AssignmentText SplitAssignment(const std::string& text) {
    const std::size_t eq = text.find('=');
    if (eq == std::string::npos) ThrowUsageError(msg::kUsageUnexpectedArgument, text);
    AssignmentText parts;
    parts.slot = text.substr(0, eq);
    const std::string rest = text.substr(eq + 1);
    const std::size_t colon = rest.find(':');
    if (colon != 0) parts.item = rest.substr(0, colon);
    if (colon != std::string::npos) parts.modifier = rest.substr(colon + 1);
    if (parts.slot.empty() || (parts.item && parts.item->empty()) ||
        !(parts.item || parts.modifier) || (parts.modifier && parts.modifier->empty())) {
        ThrowUsageError(msg::kUsageNotAnAssignment, text);
    }
    return parts;
}

// The slot that a slot's text names, for telling two texts of one slot
// apart ("7" and "07"); a text that is no number stands for itself.
std::string SlotKey(const std::string& slot) {
    if (slot.find_first_not_of("0123456789") != std::string::npos) return slot;
    const std::size_t first = slot.find_first_not_of('0');
    return first == std::string::npos ? "0" : slot.substr(first);
}

// Two assignments of one slot would leave one of them undone: which one the
// player meant is theirs to say.
void RefuseSlotGivenTwice(const std::vector<AssignmentText>& assignments) {
    for (std::size_t i = 0; i < assignments.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            if (SlotKey(assignments[j].slot) == SlotKey(assignments[i].slot)) {
                ThrowUsageError(msg::kUsageSlotTwice, assignments[i].slot);
            }
        }
    }
}

// The types of --type: words of msg::kTypeWords, separated by commas.
std::vector<catalog::ItemType> TypesOf(const std::string& text) {
    std::vector<catalog::ItemType> types;
    std::size_t from = 0;
    while (true) {
        const std::size_t comma = std::min(text.find(',', from), text.size());
        const std::string_view word = std::string_view(text).substr(from, comma - from);
        const auto known = std::find(msg::kTypeWords.begin(), msg::kTypeWords.end(), word);
        if (known == msg::kTypeWords.end()) {
            // "other", the type of every flag without a name, last
            std::string words;
            for (std::size_t i = 1; i <= msg::kTypeWords.size(); ++i) {
                words.append(words.empty() ? "" : ", ")
                    .append(msg::kTypeWords[i % msg::kTypeWords.size()]);
            }
            ThrowUsageError("%s", platform::FormatMessage(msg::kUsageUnknownType, word, words));
        }
        types.push_back(static_cast<catalog::ItemType>(known - msg::kTypeWords.begin()));
        if (comma == text.size()) return types;
        from = comma + 1;
    }
}

// The library's parser, set up so that it finds the words and leaves every
// judgement to ParseArguments: nothing is required, and what it does not know
// it keeps as extras, in order, for the message. Its help is ours.
class Parser {
  public:
    Parser() {
        app_.set_help_flag();
        app_.allow_extras();
        app_.require_subcommand(0, 1);
        help_ = app_.add_flag("-h,--help");
        version_ = app_.add_flag("--version");
        json_ = app_.add_flag("--json");
        game_ = app_.add_option("--game", game_value_);
        find_ = app_.add_option("--find", find_value_);
        type_ = app_.add_option("--type", type_value_);
        for_ = app_.add_option("--for", for_value_);
        noBackup_ = app_.add_flag("--no-backup");
        dryRun_ = app_.add_flag("--dry-run");
        for (CLI::Option* flag : Flags()) flag->disable_flag_override();
        // Counted, not refused by the library, so that a second one gets the
        // message of any argument that does not belong.
        for (CLI::Option* option : {game_, find_, type_, for_}) {
            option->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
        }
        for (std::size_t i = 0; i < commands_.size(); ++i) {
            Command& c = commands_[i];
            c.app = app_.add_subcommand(std::string(kNames[i]));
            c.verb = static_cast<Verb>(i);
            // The command's options are the program's: they may stand before
            // or after the command's name.
            c.app->fallthrough();
            c.app->allow_extras();
            c.app->set_help_flag();
            c.app->add_option("SAVE", save_);
            if (c.verb == Verb::Set) c.app->add_option("ASSIGNMENT", assignments_);
            if (c.verb == Verb::Restore) c.app->add_option("BACKUP", backup_);
        }
    }

    Invocation Parse(const std::vector<std::string>& args) {
        // What follows "--" is read here, not by the library, which would let
        // a command's options begin again once its own words are complete.
        const auto mark = std::find(args.begin(), args.end(), "--");
        const std::vector<std::string> options(args.begin(), mark);
        std::vector<std::string> words(mark == args.end() ? mark : mark + 1, args.end());
        // The library takes the arguments last first.
        std::vector<std::string> reversed(options.rbegin(), options.rend());
        try {
            app_.parse(reversed);
        } catch (const CLI::ParseError&) {
            ThrowMismatch(options);
        }
        const Command* command = ParsedCommand();
        Invocation inv;
        if (help_->count() > 0) {
            if (command != nullptr) inv.helpOf = command->verb;
            return inv;
        }
        if (version_->count() > 0) {
            inv.verb = Verb::Version;
            return inv;
        }
        for (const CLI::Option* once : {json_, game_, find_, type_, for_, noBackup_, dryRun_}) {
            if (once->count() > 1) ThrowUsageError(msg::kUsageUnexpectedArgument, once->get_name());
        }
        const std::vector<std::string> extras = app_.remaining(true);
        auto word = words.begin();
        if (command == nullptr) {
            if (!extras.empty()) ThrowUsageError(msg::kUsageUnknownCommand, extras.front());
            if (word == words.end()) ThrowUsageError(msg::kUsageNoCommand);
            command = CommandNamed(*word++);
        }
        if (!extras.empty()) ThrowUsageError(msg::kUsageUnexpectedArgument, extras.front());
        inv.verb = command->verb;
        const bool lists = inv.verb == Verb::Items || inv.verb == Verb::Modifiers;
        RefuseUnless(json_, lists || inv.verb == Verb::Show || inv.verb == Verb::Check);
        RefuseUnless(find_, lists);
        RefuseUnless(type_, inv.verb == Verb::Items);
        RefuseUnless(for_, inv.verb == Verb::Modifiers);
        RefuseUnless(noBackup_, inv.verb == Verb::Set);
        RefuseUnless(dryRun_, inv.verb == Verb::Set);
        RefuseUnless(game_, inv.verb != Verb::Restore);
        if (command->app->get_option("SAVE")->count() == 0) {
            if (word == words.end()) ThrowUsageError(msg::kUsageNoSave);
            save_ = *word++;
        }
        if (inv.verb == Verb::Set) {
            assignments_.insert(assignments_.end(), word, words.end());
            word = words.end();
        } else if (inv.verb == Verb::Restore && word != words.end() &&
                   command->app->get_option("BACKUP")->count() == 0) {
            inv.backupPath = *word++;
        }
        if (word != words.end()) {
            ThrowUsageError(msg::kUsageUnexpectedArgument, *word);
        }
        inv.savePath = save_;
        if (game_->count() > 0) inv.gameFolder = game_value_;
        if (find_->count() > 0) inv.find = find_value_;
        if (type_->count() > 0) inv.types = TypesOf(type_value_);
        if (for_->count() > 0) inv.forItem = for_value_;
        inv.json = json_->count() > 0;
        inv.noBackup = noBackup_->count() > 0;
        inv.dryRun = dryRun_->count() > 0;
        if (inv.verb == Verb::Restore && command->app->get_option("BACKUP")->count() > 0) {
            inv.backupPath = backup_;
        }
        if (inv.verb == Verb::Set) {
            for (const std::string& text : assignments_) {
                inv.assignments.push_back(SplitAssignment(text));
            }
            if (inv.assignments.empty()) ThrowUsageError(msg::kUsageNoAssignment);
            RefuseSlotGivenTwice(inv.assignments);
        }
        return inv;
    }

  private:
    static constexpr std::array<std::string_view, 6> kNames = {"show", "items",   "modifiers",
                                                               "set",  "restore", "check"};
    struct Command {
        CLI::App* app = nullptr;
        Verb verb = Verb::Show;
    };

    const Command* CommandNamed(const std::string& name) const {
        for (const Command& c : commands_) {
            if (c.app->get_name() == name) return &c;
        }
        ThrowUsageError(msg::kUsageUnknownCommand, name);
    }

    std::array<CLI::Option*, 5> Flags() const {
        return {help_, version_, json_, noBackup_, dryRun_};
    }

    // An option that the command has no use for is an argument that does
    // not belong, wherever it stands.
    static void RefuseUnless(const CLI::Option* option, bool belongs) {
        if (!belongs && option->count() > 0) {
            ThrowUsageError(msg::kUsageUnexpectedArgument, option->get_name());
        }
    }

    const Command* ParsedCommand() const {
        for (const Command& c : commands_) {
            if (c.app->parsed()) return &c;
        }
        return nullptr;
    }

    // The library fails only where an option and its value do not fit: a
    // flag given a value, or an option that takes one as the last argument.
    [[noreturn]] void ThrowMismatch(const std::vector<std::string>& args) const {
        for (const std::string& arg : args) {
            if (arg == "--") break;
            const std::string name = arg.substr(0, arg.find('='));
            for (const CLI::Option* flag : Flags()) {
                if (name != arg && flag->check_name(name)) {
                    ThrowUsageError(msg::kUsageTakesNoValue, name);
                }
            }
        }
        const std::string last = args.back().substr(0, args.back().find('='));
        if (last == game_->get_name()) ThrowUsageError(msg::kUsageGameNeedsFolder);
        if (last == find_->get_name()) ThrowUsageError(msg::kUsageFindNeedsText);
        if (last == type_->get_name()) ThrowUsageError(msg::kUsageTypeNeedsTypes);
        if (last == for_->get_name()) ThrowUsageError(msg::kUsageForNeedsItem);
        ThrowUsageError(msg::kUsageUnexpectedArgument, args.back());
    }

    CLI::App app_;
    CLI::Option* help_ = nullptr;
    CLI::Option* version_ = nullptr;
    CLI::Option* json_ = nullptr;
    CLI::Option* game_ = nullptr;
    CLI::Option* find_ = nullptr;
    CLI::Option* type_ = nullptr;
    CLI::Option* for_ = nullptr;
    CLI::Option* noBackup_ = nullptr;
    CLI::Option* dryRun_ = nullptr;
    std::string game_value_;
    std::string find_value_;
    std::string type_value_;
    std::string for_value_;
    std::string save_;
    std::vector<std::string> assignments_;
    std::string backup_;
    std::array<Command, kNames.size()> commands_;
};

}  // namespace

Invocation ParseArguments(const std::vector<std::string>& args) { return Parser().Parse(args); }

std::string_view HelpText(std::optional<Verb> command) {
    if (!command) return msg::kCliUsage;
    switch (*command) {
        case Verb::Show:
            return msg::kCliShowHelp;
        case Verb::Items:
            return msg::kCliItemsHelp;
        case Verb::Modifiers:
            return msg::kCliModifiersHelp;
        case Verb::Set:
            return msg::kCliSetHelp;
        case Verb::Restore:
            return msg::kCliRestoreHelp;
        case Verb::Check:
            return msg::kCliCheckHelp;
        case Verb::Help:
        case Verb::Version:
            break;
    }
    return msg::kCliUsage;
}

}  // namespace cli
