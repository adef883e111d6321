#include "cli/arguments.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <map>
#include <memory>

#include "cli/assignments.h"
#include "cli/help_formatter.h"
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

catalog::ItemSortKey SortKeyOf(const std::string& text) {
    if (const auto key = catalog::ItemSortKeyNamed(text)) return *key;
    std::string keys;
    for (const std::string_view name : catalog::kItemSortKeyNames) {
        keys.append(keys.empty() ? "" : ", ").append(name);
    }
    ThrowUsageError("%s", platform::FormatMessage(msg::kUsageUnknownSortKey, text, keys));
}

// A text that names no slot stands for itself, so that the same wrong slot
// twice is told as twice; leading zeros aside ("0" and "00").
std::string SlotKey(const std::string& slot) {
    if (slot.find_first_not_of("0123456789") != std::string::npos) return slot;
    const std::size_t first = slot.find_first_not_of('0');
    return first == std::string::npos ? "0" : slot.substr(first);
}

// Two assignments of one slot would leave one of them undone: which one the
// player meant is theirs to say. "7" and "07" are one slot, and so are a
// slot and a range that holds it.
void RefuseSlotGivenTwice(const std::vector<AssignmentText>& assignments) {
    std::vector<std::optional<session::SlotSet>> named;
    for (std::size_t i = 0; i < assignments.size(); ++i) {
        const std::string& text = assignments[i].slot;
        named.push_back(SlotsNamed(text));
        for (std::size_t j = 0; j < i; ++j) {
            const std::string& earlier = assignments[j].slot;
            if (!named[i] || !named[j]) {
                if (!named[i] && !named[j] && SlotKey(earlier) == SlotKey(text)) {
                    ThrowUsageError(msg::kUsageSlotTwice, text);
                }
                continue;
            }
            const session::SlotSet both = *named[i] & *named[j];
            if (both.none()) continue;
            if (!IsRange(text) && !IsRange(earlier)) ThrowUsageError(msg::kUsageSlotTwice, text);
            std::size_t first = 0;
            while (!both.test(first)) ++first;
            ThrowUsageError("%s",
                            platform::FormatMessage(msg::kUsageSlotInTwo,
                                                    {std::to_string(first + 1), earlier, text}));
        }
    }
}

// A module is a folder of the game's Modules folder, named, not a path.
void RefuseModuleThatIsAPath(const std::optional<std::string>& module) {
    if (module && (module->empty() || *module == "." || *module == ".." ||
                   module->find_first_of("/\\:") != std::string::npos)) {
        ThrowUsageError(msg::kUsageModuleIsAPath, *module);
    }
}

// remap reads the old lists from files or from a backup's record, not both.
void RefuseOldListsGivenBadly(const Invocation& inv) {
    if (!inv.oldItemDefinitions && !inv.fromBackup) ThrowUsageError(msg::kUsageNoOldItems);
    if (inv.oldItemDefinitions && inv.fromBackup) ThrowUsageError(msg::kUsageFromAndFromBackup);
    if (inv.fromBackup && inv.oldModifierDefinitions) {
        ThrowUsageError(msg::kUsageModifiersFromWithBackup);
    }
}

// A word that the library reads as an option. A slot given as a negative
// number ("-1=2") is none, as no option's name is a digit.
bool LooksLikeOption(const std::string& arg) {
    return arg.size() > 1 && arg[0] == '-' && (arg[1] < '0' || arg[1] > '9');
}

// The commands, their arguments and options, on the library's subcommands,
// which judge the line and write the help through HelpFormatter. A command's
// options may stand before its name too, and every argument after "--" is
// the command's: ParseArguments sees to these two.
class Parser {
  public:
    Parser() {
        app_.name(std::string(msg::kCliProgram));
        app_.formatter(std::make_shared<HelpFormatter>());
        app_.footer(std::string(msg::kCliNotes));
        app_.require_subcommand(1);
        // "/x" is a path on every system, an option on none.
        app_.allow_windows_style_options(false);
        app_.set_help_flag("-h,--help", std::string(msg::kCliHelpOption));
        app_.set_version_flag("--version", std::string(), std::string(msg::kCliVersionOption));
        Value(&app_, "--game", msg::kCliGameValue, msg::kCliGameNeeds, msg::kCliGameOption);
        Value(&app_, "--module", msg::kCliModuleValue, msg::kCliModuleNeeds, msg::kCliModuleOption);

        CLI::App* show = Command(Verb::Show, "show", msg::kCliShowAbout);
        Flag(show, "--json", msg::kCliJsonTableOption);
        Flag(show, "--bytes", msg::kCliBytesOption);
        CLI::App* items = ListCommand(Verb::Items, "items", msg::kCliItemsAbout);
        Value(items, "--type", msg::kCliTypeValue, msg::kCliTypeNeeds, msg::kCliTypeOption,
              msg::kCliTypeListed);
        Value(items, "--sort", msg::kCliSortValue, msg::kCliSortNeeds, msg::kCliSortOption);
        CLI::App* modifiers = ListCommand(Verb::Modifiers, "modifiers", msg::kCliModifiersAbout);
        Value(modifiers, "--for", msg::kCliForValue, msg::kCliForNeeds, msg::kCliForOption);
        CLI::App* set = Command(Verb::Set, "set", msg::kCliSetAbout);
        Flag(set, "--dry-run", msg::kCliDryRunOption);
        Flag(set, "--no-backup", msg::kCliNoBackupOption);
        Arguments(set, "ASSIGNMENT", msg::kCliAssignmentsArgument, msg::kUsageNoAssignment,
                  Count::Many);
        CLI::App* restore = Command(Verb::Restore, "restore", msg::kCliRestoreAbout);
        Arguments(restore, "BACKUP", msg::kCliBackupArgument, {}, Count::One);
        Reword(restore, "--game", msg::kCliGameRestoreOption);
        CLI::App* backups = Command(Verb::Backups, "backups", msg::kCliBackupsAbout);
        Flag(backups, "--json", msg::kCliJsonBackupsOption);
        Reword(backups, "--game", msg::kCliGameBackupsOption);
        CLI::App* check = Command(Verb::Check, "check", msg::kCliCheckAbout);
        Flag(check, "--json", msg::kCliJsonLinesOption);
        CLI::App* exporting = Command(Verb::Export, "export", msg::kCliExportAbout);
        Value(exporting, "-o,--output", msg::kCliFileValue, msg::kCliFileNeeds,
              msg::kCliOutputOption);
        Flag(exporting, "--skip-unknown", msg::kCliSkipUnknownOption);
        CLI::App* importing = Command(Verb::Import, "import", msg::kCliImportAbout);
        Value(importing, "--slots", msg::kCliSlotsValue, msg::kCliSlotsNeeds, msg::kCliSlotsOption);
        Flag(importing, "--dry-run", msg::kCliDryRunChangesOption);
        Flag(importing, "--no-backup", msg::kCliNoBackupOption);
        Arguments(importing, "LOADOUT", msg::kCliLoadoutArgument, msg::kUsageNoLoadout, Count::One);
        CLI::App* remap = Command(Verb::Remap, "remap", msg::kCliRemapAbout);
        Value(remap, "--from", msg::kCliOldItemsValue, msg::kCliDefinitionsNeeds,
              msg::kCliFromOption);
        Value(remap, "--from-backup", msg::kCliFromBackupValue, {}, msg::kCliFromBackupOption)
            ->expected(0, 1);
        Value(remap, "--modifiers-from", msg::kCliOldModifiersValue, msg::kCliDefinitionsNeeds,
              msg::kCliModifiersFromOption);
        Flag(remap, "--empty-missing", msg::kCliEmptyMissingOption);
        Flag(remap, "--keep-unknown", msg::kCliKeepUnknownOption);
        Flag(remap, "--dry-run", msg::kCliDryRunChangesOption);
        Flag(remap, "--no-backup", msg::kCliNoBackupOption);
        CLI::App* diff = Command(Verb::Diff, "diff", msg::kCliDiffAbout);
        Flag(diff, "--json", msg::kCliJsonDiffOption);
        Arguments(diff, "OTHER", msg::kCliOtherArgument, {}, Count::One);
    }

    Invocation Parse(std::vector<std::string> args) {
        args = CommandFirst(std::move(args));
        // The library ends a command's arguments at "--" once it has the
        // ones it needs, and reads the rest as the program's; here all that
        // follows is the command's.
        const auto mark = std::find(args.begin(), args.end(), "--");
        const std::vector<std::string> after(mark == args.end() ? mark : mark + 1, args.end());
        args.erase(mark, args.end());
        Invocation inv;
        try {
            app_.parse(std::vector<std::string>(args.rbegin(), args.rend()));
        } catch (const CLI::CallForHelp&) {
            if (const Entry* command = Parsed()) inv.helpOf = command->verb;
            return inv;
        } catch (const CLI::CallForVersion&) {
            inv.verb = Verb::Version;
            return inv;
        } catch (const CLI::ParseError& e) {
            Refuse(e);
        }
        const Entry& command = *Parsed();
        GiveToArguments(command, after);
        inv.verb = command.verb;
        inv.gameFolder = Word(&app_, "--game");
        inv.savePath = Word(command.app, "SAVE").value_or("");
        inv.json = Given(command.app, "--json");
        inv.find = Word(command.app, "--find");
        if (const auto types = Word(command.app, "--type")) inv.types = TypesOf(*types);
        if (const auto sort = Word(command.app, "--sort")) inv.sort = SortKeyOf(*sort);
        inv.forItem = Word(command.app, "--for");
        inv.noBackup = Given(command.app, "--no-backup");
        inv.dryRun = Given(command.app, "--dry-run");
        inv.backupPath = Word(command.app, "BACKUP");
        inv.outputPath = Word(command.app, "--output");
        inv.skipUnknown = Given(command.app, "--skip-unknown");
        inv.loadoutPath = Word(command.app, "LOADOUT").value_or("");
        inv.slots = Word(command.app, "--slots");
        inv.oldModifierDefinitions = Word(command.app, "--modifiers-from");
        inv.emptyMissing = Given(command.app, "--empty-missing");
        inv.otherPath = Word(command.app, "OTHER");
        inv.oldItemDefinitions = Word(command.app, "--from");
        inv.fromBackup = Given(command.app, "--from-backup");
        inv.fromBackupName = Word(command.app, "--from-backup");
        if (inv.fromBackupName && inv.fromBackupName->empty()) inv.fromBackupName.reset();
        inv.keepUnknown = Given(command.app, "--keep-unknown");
        inv.bytes = Given(command.app, "--bytes");
        inv.module = Word(&app_, "--module");
        RefuseModuleThatIsAPath(inv.module);
        if (inv.verb == Verb::Remap) RefuseOldListsGivenBadly(inv);
        for (const std::string& text : Words(command.app, "ASSIGNMENT")) {
            inv.assignments.push_back(SplitAssignment(text));
        }
        RefuseSlotGivenTwice(inv.assignments);
        return inv;
    }

    std::string Help(std::optional<Verb> verb) const {
        for (const Entry& command : commands_) {
            if (command.verb == verb) return command.app->help();
        }
        return app_.help();
    }

  private:
    struct Entry {
        Verb verb;
        CLI::App* app;
    };

    // A command takes its save first, and the program's options.
    CLI::App* Command(Verb verb, const std::string& name, std::string_view about) {
        CLI::App* command = app_.add_subcommand(name, std::string(about));
        command->fallthrough();
        command->set_help_flag("-h,--help", std::string(msg::kCliHelpOption));
        commands_.push_back({verb, command});
        Arguments(command, "SAVE", msg::kCliSaveArgument, msg::kUsageNoSave, Count::One);
        return command;
    }

    // A list of the module's: items or modifiers.
    CLI::App* ListCommand(Verb verb, const std::string& name, std::string_view about) {
        CLI::App* command = Command(verb, name, about);
        Value(command, "--find", msg::kCliFindValue, msg::kCliFindNeeds, msg::kCliFindOption);
        Flag(command, "--json", msg::kCliJsonListOption);
        return command;
    }

    // How a command's help words one of the program's options.
    static void Reword(CLI::App* command, const std::string& option, std::string_view help) {
        // The commands share the program's formatter until one rewords.
        auto own = std::make_shared<HelpFormatter>(
            *std::static_pointer_cast<HelpFormatter>(command->get_formatter()));
        own->Reword(option, std::string(help));
        command->formatter(own);
    }

    static void Flag(CLI::App* app, const std::string& name, std::string_view help) {
        app->add_flag(name)
            ->description(std::string(help))
            ->disable_flag_override()
            ->multi_option_policy(CLI::MultiOptionPolicy::Throw);
    }

    // An option with a value, shown as `value` in the usage line and as
    // `listed` (if given) in the command's help.
    CLI::Option* Value(CLI::App* app, const std::string& name, std::string_view value,
                       std::string_view needs, std::string_view help,
                       std::string_view listed = {}) {
        CLI::Option* option = app->add_option(name)
                                  ->description(std::string(help))
                                  ->type_name(std::string(value))
                                  ->option_text(std::string(listed))
                                  ->multi_option_policy(CLI::MultiOptionPolicy::Throw);
        // The library's messages name an option by its long name.
        needs_[option->get_name()] = needs;
        return option;
    }

    enum class Count { One, Many };

    // Arguments without a name before them, shown in the usage as `usage`.
    // One that `missing` names must be given.
    void Arguments(CLI::App* app, const std::string& name, std::string_view usage,
                   std::string_view missing, Count count) {
        CLI::Option* argument = app->add_option(name)->option_text(std::string(usage));
        if (count == Count::Many) argument->expected(CLI::detail::expected_max_vector_size);
        if (!missing.empty()) missing_[argument] = missing;
    }

    // The command's name first, wherever it stands: the first word that is
    // no option and no option's value, before "--" or as the first after it.
    std::vector<std::string> CommandFirst(std::vector<std::string> args) {
        for (std::size_t i = 0; i < args.size(); ++i) {
            if (args[i] == "--") {
                if (i + 1 < args.size()) MoveToFront(args, i + 1);
                break;
            }
            if (LooksLikeOption(args[i])) {
                if (args[i].find('=') == std::string::npos && TakesValue(args[i])) ++i;
                continue;
            }
            MoveToFront(args, i);
            break;
        }
        return args;
    }

    void MoveToFront(std::vector<std::string>& args, std::size_t i) {
        if (Named(args[i]) == nullptr) {
            unknown_ = args[i];
            return;
        }
        std::rotate(args.begin(), args.begin() + static_cast<std::ptrdiff_t>(i),
                    args.begin() + static_cast<std::ptrdiff_t>(i) + 1);
    }

    const Entry* Named(const std::string& name) const {
        for (const Entry& command : commands_) {
            if (command.app->get_name() == name) return &command;
        }
        return nullptr;
    }

    bool TakesValue(const std::string& name) const {
        std::vector<const CLI::App*> apps = {&app_};
        for (const Entry& command : commands_) apps.push_back(command.app);
        return std::any_of(apps.begin(), apps.end(), [&name](const CLI::App* app) {
            const CLI::Option* option = app->get_option_no_throw(name);
            return option != nullptr && option->get_expected_min() > 0;
        });
    }

    const Entry* Parsed() const {
        for (const Entry& command : commands_) {
            if (command.app->parsed()) return &command;
        }
        return nullptr;
    }

    // Each argument after "--" goes to the first of the command's arguments
    // that has room; the command's arguments must then be there.
    void GiveToArguments(const Entry& command, const std::vector<std::string>& words) const {
        const std::vector<CLI::Option*> arguments =
            command.app->get_options([](const CLI::Option* o) { return o->get_positional(); });
        for (const std::string& word : words) {
            const auto room = std::find_if(arguments.begin(), arguments.end(), [](CLI::Option* o) {
                return static_cast<int>(o->count()) < o->get_items_expected_max();
            });
            if (room == arguments.end()) ThrowUsageError(msg::kUsageUnexpectedArgument, word);
            (*room)->add_result(word);
        }
        for (const CLI::Option* argument : arguments) {
            const auto missing = missing_.find(argument);
            if (argument->count() == 0 && missing != missing_.end()) {
                ThrowUsageError(missing->second);
            }
        }
    }

    // What the library refused, in the words of our other usage errors.
    [[noreturn]] void Refuse(const CLI::ParseError& e) const {
        const std::string what = e.what();
        if (dynamic_cast<const CLI::ArgumentMismatch*>(&e) != nullptr) {
            // The library's message starts with the option's name.
            std::string name = what.substr(0, what.find_first_of(": "));
            if (name.rfind('-', 0) != 0) name = "--" + name;
            if (what.find("flag override") != std::string::npos) {
                ThrowUsageError(msg::kUsageTakesNoValue, name);
            }
            const auto needs = needs_.find(name);
            if (what.find("At Most") == std::string::npos && needs != needs_.end()) {
                ThrowUsageError(
                    "%s", platform::FormatMessage(msg::kUsageNeedsValue, name, needs->second));
            }
            ThrowUsageError(msg::kUsageUnexpectedArgument, name);
        }
        if (Parsed() == nullptr && unknown_) ThrowUsageError(msg::kUsageUnknownCommand, *unknown_);
        if (dynamic_cast<const CLI::RequiredError*>(&e) != nullptr && Parsed() != nullptr) {
            for (const CLI::Option* option : Parsed()->app->get_options()) {
                const auto missing = missing_.find(option);
                if (option->get_required() && option->count() == 0 && missing != missing_.end()) {
                    ThrowUsageError(missing->second);
                }
            }
        }
        for (const std::string& extra : app_.remaining(true)) {
            if (LooksLikeOption(extra)) {
                ThrowUsageError(msg::kUsageUnknownOption, extra.substr(0, extra.find('=')));
            }
            ThrowUsageError(msg::kUsageUnexpectedArgument, extra);
        }
        if (Parsed() == nullptr) ThrowUsageError(msg::kUsageNoCommand);
        ThrowUsageError("%s", what);
    }

    static bool Given(const CLI::App* app, const std::string& name) {
        const CLI::Option* option = app->get_option_no_throw(name);
        return option != nullptr && option->count() > 0;
    }

    static std::optional<std::string> Word(const CLI::App* app, const std::string& name) {
        const std::vector<std::string> words = Words(app, name);
        return words.empty() ? std::nullopt : std::optional(words.front());
    }

    static std::vector<std::string> Words(const CLI::App* app, const std::string& name) {
        const CLI::Option* option = app->get_option_no_throw(name);
        return option == nullptr ? std::vector<std::string>{} : option->results();
    }

    CLI::App app_;
    std::vector<Entry> commands_;
    std::map<std::string, std::string_view> needs_;           // of a value option
    std::map<const CLI::Option*, std::string_view> missing_;  // of an argument, or required option
    std::optional<std::string> unknown_;                      // the command's name, if no command's
};

}  // namespace

Invocation ParseArguments(const std::vector<std::string>& args) { return Parser().Parse(args); }

std::string HelpText(std::optional<Verb> command) { return Parser().Help(command); }

}  // namespace cli
