/*
 * Declares the commands, options and arguments on the CLI11 library, and turns the words given
 * into one Invocation or a usage error in the program's own wording. Parser's constructor builds
 * the grammar and fills side tables with the messages and choices that go with it. Parse answers a
 * help command, refuses empty values, moves the command's name to the front and cuts the words at
 * "--" before the library reads them. It then hands out the words behind the mark and collects the
 * results by name. Every public function makes a Parser of its own, so no results carry over
 * between calls.
 */
#include "cli/arguments.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <map>
#include <memory>

#include "cli/argument_words.h"
#include "cli/assignments.h"
#include "cli/command_shapes.h"
#include "cli/help_formatter.h"
#include "cli/texts.h"
#include "platform/messages.h"

namespace cli {
namespace {

using platform::ThrowUsageError;

// A module is a folder of the game's Modules folder, named, not a path.
void RefuseModuleThatIsAPath(const std::optional<std::string>& module) {
    // A module that was not given passes; the dereference in the message is reached only when
    // there is one.
    if (module && (module->empty() || *module == "." || *module == ".." ||
                   module->find_first_of("/\\:") != std::string::npos)) {
        ThrowUsageError(msg::kUsageModuleIsAPath, *module);
    }
}

// remap reads the old lists from files or from a backup's record, not both.
void RefuseOldListsGivenBadly(const Invocation& inv) {
    if (!inv.oldItemDefinitions && !inv.fromBackup) ThrowUsageError(msg::kUsageNoOldItems);
    if (inv.oldItemDefinitions && inv.fromBackup) ThrowUsageError(msg::kUsageFromAndFromBackup);
    // The two tests above leave exactly one source, so a separate modifiers file is refused here
    // only when the backup is that source.
    if (inv.fromBackup && inv.oldModifierDefinitions) {
        ThrowUsageError(msg::kUsageModifiersFromWithBackup);
    }
}

// The commands, their arguments and options, on the library's subcommands,
// which judge the line and write the help through HelpFormatter. A command's
// options may stand before its name too, and every argument after "--" is
// the command's: ParseArguments sees to these two.
class Parser {
  public:
    Parser() {
        app_.name(std::string(msg::kCliProgram));
        // The program's formatter, footer and option style are set before the commands are added,
        // because CLI11 copies them into a subcommand when it is created; a later change would not
        // reach the commands. Reword's cast to HelpFormatter rests on this order too.
        app_.formatter(std::make_shared<HelpFormatter>());
        app_.footer(std::string(msg::kCliNotes));
        app_.require_subcommand(1);
        // "/x" is a path on every system, an option on none.
        app_.allow_windows_style_options(false);
        app_.set_help_flag("-h,--help", std::string(msg::kCliHelpOption));
        // The version text is empty because the library does not print it: the flag makes it throw
        // CallForVersion, which Parse turns into Verb::Version.
        app_.set_version_flag("--version", std::string(), std::string(msg::kCliVersionOption));
        Value(&app_, "--game", msg::kCliGameValue, msg::kCliGameNeeds, msg::kCliGameOption);
        Value(&app_, "--module", msg::kCliModuleValue, msg::kCliModuleNeeds, msg::kCliModuleOption);

        CLI::App* show = Command(Verb::Show, "show", msg::kCliShowAbout);
        Flag(show, "--json", msg::kCliJsonTableOption);
        Flag(show, "--no-trim", msg::kCliNoTrimOption);
        Flag(show, "--bytes", msg::kCliBytesOption);
        CLI::App* items = ListCommand(Verb::Items, "items", msg::kCliItemsAbout);
        CLI::Option* type = Value(items, "--type", msg::kCliTypeValue, msg::kCliTypeNeeds,
                                  msg::kCliTypeOption, msg::kCliTypeListed);
        // The choices run from the second type word to the end, with the first word added last,
        // the same order as in the message of TypesOf.
        choices_[type] = {msg::kTypeWords.begin() + 1, msg::kTypeWords.end()};
        choices_[type].emplace_back(msg::kTypeWords.front());
        CLI::Option* sort =
            Value(items, "--sort", msg::kCliSortValue, msg::kCliSortNeeds, msg::kCliSortOption);
        choices_[sort] = {catalog::kItemSortKeyNames.begin(), catalog::kItemSortKeyNames.end()};
        CLI::App* modifiers = ListCommand(Verb::Modifiers, "modifiers", msg::kCliModifiersAbout);
        Value(modifiers, "--for", msg::kCliForValue, msg::kCliForNeeds, msg::kCliForOption);
        CLI::App* set = Command(Verb::Set, "set", msg::kCliSetAbout);
        Flag(set, "--dry-run", msg::kCliDryRunOption);
        Flag(set, "--no-backup", msg::kCliNoBackupOption);
        Arguments(set, "ASSIGNMENT", msg::kCliAssignmentsArgument, msg::kUsageNoAssignment,
                  Count::Many);
        CLI::App* add = Command(Verb::Add, "add", msg::kCliAddAbout);
        Value(add, "--count", msg::kCliCountValue, msg::kCliCountNeeds, msg::kCliCountOption);
        Flag(add, "--dry-run", msg::kCliDryRunAddOption);
        Flag(add, "--no-backup", msg::kCliNoBackupOption);
        Arguments(add, "ITEM", msg::kCliAdditionArgument, msg::kUsageNoAddition, Count::One);
        CLI::App* restore = Command(Verb::Restore, "restore", msg::kCliRestoreAbout);
        // With no message for a missing BACKUP, leaving it out is no error: Parse then leaves
        // backupPath unset. OTHER of diff works the same way.
        Arguments(restore, "BACKUP", msg::kCliBackupArgument, {}, Count::One);
        Reword(restore, "--game", msg::kCliGameRestoreOption);
        CLI::App* backups = Command(Verb::Backups, "backups", msg::kCliBackupsAbout);
        Flag(backups, "--json", msg::kCliJsonBackupsOption);
        Reword(backups, "--game", msg::kCliGameBackupsOption);
        CLI::App* check = Command(Verb::Check, "check", msg::kCliCheckAbout);
        Flag(check, "--json", msg::kCliJsonLinesOption);
        CLI::App* exporting = Command(Verb::Export, "export", msg::kCliExportAbout);
        // The library takes the long name as the option's name, so needs_ and Parse know this one
        // as "--output", also when "-o" was typed.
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
        // The value may be left out, which makes the least number of values 0. ValueOption
        // therefore passes over this option, and the scans that look for a command do not step
        // over the word behind it.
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
        // Answered from the words alone: "help" is not declared as a command, so the library would
        // not know it.
        if (const std::optional<Invocation> help = HelpCommand(args)) return *help;
        RefuseEmptyValues(args);
        // This must come before the cut at "--", since the command may be the first word behind
        // the mark: "-- show a" becomes "show -- a", and "a" is then left for GiveToArguments.
        args = CommandFirst(std::move(args));
        // The library ends a command's arguments at "--" once it has the
        // ones it needs, and reads the rest as the program's; here all that
        // follows is the command's.
        const auto mark = std::find(args.begin(), args.end(), "--");
        // Copied before the erase below, which makes the iterator invalid. Without a mark it
        // equals end(), and adding 1 would step outside the list, hence the choice; the erase then
        // removes nothing.
        const std::vector<std::string> after(mark == args.end() ? mark : mark + 1, args.end());
        args.erase(mark, args.end());
        Invocation inv;
        try {
            // CLI11 takes its words from the back of the vector, so they are passed in reverse.
            app_.parse(std::vector<std::string>(args.rbegin(), args.rend()));
        } catch (const CLI::CallForHelp&) {
            // The command the library had reached is the one asked about; with none, helpOf stays
            // unset and the help is the program's.
            if (const Entry* command = Parsed()) inv.helpOf = command->verb;
            return inv;
        } catch (const CLI::CallForVersion&) {
            inv.verb = Verb::Version;
            return inv;
        } catch (const CLI::ParseError& e) {
            Refuse(e);
        }
        // Refuse does not return, and require_subcommand(1) makes a line without a command fail,
        // so there is an entry to point at.
        const Entry& command = *Parsed();
        // Goes before the reads below, because the words behind "--" are added to the same results
        // that Word and Words look up.
        GiveToArguments(command, after);
        inv.verb = command.verb;
        // Read from the program even when typed after the command's name, as the command passes on
        // options it does not know itself.
        inv.gameFolder = Word(&app_, "--game");
        inv.savePath = Word(command.app, "SAVE").value_or("");
        // The reads need no switch over the command: an option or argument that this command does
        // not declare gives false or no word.
        inv.json = Given(command.app, "--json");
        inv.noTrim = Given(command.app, "--no-trim");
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
        // A bare --from-backup leaves an empty result. The name is then unset while fromBackup
        // stays true, which tells it apart from the option not being given.
        if (inv.fromBackupName && inv.fromBackupName->empty()) inv.fromBackupName.reset();
        inv.keepUnknown = Given(command.app, "--keep-unknown");
        inv.bytes = Given(command.app, "--bytes");
        inv.module = Word(&app_, "--module");
        RefuseModuleThatIsAPath(inv.module);
        // Only remap declares these options; for another command both sources are absent, and the
        // first test would refuse it.
        if (inv.verb == Verb::Remap) RefuseOldListsGivenBadly(inv);
        if (const auto addition = Word(command.app, "ITEM"))
            inv.addition = SplitAddition(*addition);
        if (const auto count = Word(command.app, "--count")) inv.count = CountOf(*count);
        for (const std::string& text : Words(command.app, "ASSIGNMENT")) {
            inv.assignments.push_back(SplitAssignment(text));
        }
        // Needs the whole list, as it compares the assignments with each other; for a command
        // without assignments the list is empty and passes.
        RefuseSlotGivenTwice(inv.assignments);
        return inv;
    }

    // The command's name, when the arguments give one of ours.
    std::optional<std::string> CommandName(const std::vector<std::string>& args) const {
        const std::optional<std::size_t> at = CommandAt(args);
        if (!at) return std::nullopt;
        // "help COMMAND ..." is about the command.
        std::size_t i = *at;
        if (args[i] == msg::kCliHelpCommand) {
            while (i + 1 < args.size() && Named(args[i]) == nullptr) ++i;
        }
        // The loop above stops at the last word at the latest, so "help" alone, or with no known
        // name behind it, ends on a word that is not ours and gives nothing.
        if (Named(args[i]) == nullptr) return std::nullopt;
        return args[i];
    }

    std::vector<CommandShape> Shapes() const {
        // The program's own shape comes first, then the commands in the order the constructor
        // declares them.
        std::vector<CommandShape> shapes = {ShapeOf(app_, true, choices_)};
        for (const Entry& command : commands_) {
            shapes.push_back(ShapeOf(*command.app, false, choices_));
        }
        return shapes;
    }

    std::string Help(std::optional<Verb> verb) const {
        for (const Entry& command : commands_) {
            // An unset verb equals no command's, so the loop runs out and the program's help is
            // given; so does a verb that has no entry, such as Version.
            if (command.verb == verb) return command.app->help();
        }
        return app_.help();
    }

  private:
    struct Entry {
        Verb verb;
        // Owned by app_, which keeps its subcommands as long as it lives, so the pointer holds for
        // the Parser's life.
        CLI::App* app;
    };

    // A command takes its save first, and the program's options.
    CLI::App* Command(Verb verb, const std::string& name, std::string_view about) {
        CLI::App* command = app_.add_subcommand(name, std::string(about));
        // An option the command does not declare goes up to the program, so that "show SAVE --game
        // X" gives --game to app_.
        command->fallthrough();
        command->set_help_flag("-h,--help", std::string(msg::kCliHelpOption));
        commands_.push_back({verb, command});
        // Declared before the command's own arguments, and arguments fill in that order: "diff a
        // b" makes "a" the SAVE and "b" the OTHER.
        Arguments(command, "SAVE", msg::kCliSaveArgument, msg::kUsageNoSave, Count::One);
        return command;
    }

    // A list of the module's: items or modifiers.
    CLI::App* ListCommand(Verb verb, const std::string& name, std::string_view about) {
        CLI::App* command = Command(verb, name, about);
        Value(command, "--find", msg::kCliFindValue, msg::kCliFindNeeds, msg::kCliFindOption);
        Flag(command, "--json", msg::kCliJsonListOption);
        Flag(command, "--no-trim", msg::kCliNoTrimOption);
        return command;
    }

    // How a command's help words one of the program's options.
    static void Reword(CLI::App* command, const std::string& option, std::string_view help) {
        // The commands share the program's formatter until one rewords.
        auto own = std::make_shared<HelpFormatter>(
            *std::static_pointer_cast<HelpFormatter>(command->get_formatter()));
        // Acts on the copy, so the help of the other commands keeps its wording.
        own->Reword(option, std::string(help));
        command->formatter(own);
    }

    static void Flag(CLI::App* app, const std::string& name, std::string_view help) {
        // A value such as "--json=false" and a flag given twice both fail in the library as an
        // ArgumentMismatch, and Refuse tells the two apart by the message.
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
        // An option given twice is an error under the Throw policy, so neither value silently
        // wins.
        CLI::Option* option = app->add_option(name)
                                  ->description(std::string(help))
                                  ->type_name(std::string(value))
                                  ->option_text(std::string(listed))
                                  ->multi_option_policy(CLI::MultiOptionPolicy::Throw);
        // The library's messages name an option by its long name.
        needs_[option->get_name()] = needs;
        // Returned so that the constructor can file the words a value takes under the option, or
        // loosen how many values it expects.
        return option;
    }

    enum class Count { One, Many };

    // Arguments without a name before them, shown in the usage as `usage`.
    // One that `missing` names must be given.
    void Arguments(CLI::App* app, const std::string& name, std::string_view usage,
                   std::string_view missing, Count count) {
        // The argument is not marked as required in the library, which does not see the words
        // behind "--" and would refuse a line that gives it there. GiveToArguments checks for it
        // once those words are in.
        CLI::Option* argument = app->add_option(name)->option_text(std::string(usage));
        // One or more words are then taken; GiveToArguments reads the same limit as the room that
        // is left.
        if (count == Count::Many) argument->expected(CLI::detail::expected_max_vector_size);
        if (!missing.empty()) missing_[argument] = missing;
    }

    // Where the command's name stands: the first word that is no option and
    // no option's value, before "--" or as the first after it.
    std::optional<std::size_t> CommandAt(const std::vector<std::string>& args) const {
        for (std::size_t i = 0; i < args.size(); ++i) {
            // Behind the mark nothing is read as an option, so the next word stands in the
            // command's place; a mark at the end leaves no command.
            if (args[i] == "--") return i + 1 < args.size() ? std::optional(i + 1) : std::nullopt;
            if (!LooksLikeOption(args[i])) return i;
            // In "--game show items" the value "show" is stepped over and the command is at 2;
            // "--game=show" carries its value itself. The command is not known yet, so TakesValue
            // asks the options of all of them.
            if (args[i].find('=') == std::string::npos && TakesValue(args[i])) ++i;
        }
        return std::nullopt;
    }

    // The command's name first, wherever it stands.
    std::vector<std::string> CommandFirst(std::vector<std::string> args) {
        if (const std::optional<std::size_t> at = CommandAt(args)) MoveToFront(args, *at);
        return args;
    }

    // "help" in the command's place asks for the help of the program, or of
    // the command named after it.
    std::optional<Invocation> HelpCommand(const std::vector<std::string>& args) const {
        const std::optional<std::size_t> at = CommandAt(args);
        if (!at || args[*at] != msg::kCliHelpCommand) return std::nullopt;
        Invocation inv;
        for (std::size_t i = *at + 1; i < args.size(); ++i) {
            if (args[i] == "--") continue;
            if (LooksLikeOption(args[i])) {
                // Steps over the value, so that "help --game X set" asks about set and does not
                // take X for a command.
                if (args[i].find('=') == std::string::npos && TakesValue(args[i])) ++i;
                continue;
            }
            // One command at most: in "help set add" the second name is refused, while "help"
            // alone leaves helpOf unset.
            if (inv.helpOf) ThrowUsageError(msg::kUsageUnexpectedArgument, args[i]);
            const Entry* command = Named(args[i]);
            if (command == nullptr) ThrowUsageError(msg::kUsageUnknownCommand, args[i]);
            inv.helpOf = command->verb;
        }
        return inv;
    }

    // An empty value names nothing: "--game=" or "--game ''" in a script
    // whose variable is unset would otherwise take the next word, or the
    // current folder. Only --find's empty text means something: every entry.
    void RefuseEmptyValues(const std::vector<std::string>& args) const {
        // Words from the mark on are arguments, not options, and are not judged here.
        const auto end = std::find(args.begin(), args.end(), "--");
        if (std::find_if(args.begin(), end,
                         [](const std::string& a) { return a == "-h" || a == "--help"; }) != end) {
            return;  // the help comes before anything is judged
        }
        for (auto it = args.begin(); it != end; ++it) {
            if (!LooksLikeOption(*it)) continue;
            const std::size_t eq = it->find('=');
            const std::string name = it->substr(0, eq);
            const CLI::Option* option = ValueOption(name);
            if (option == nullptr) continue;
            // Empty is either "--game=", where the '=' is the last character, or an empty next
            // word. An option with no word behind it does not count as empty here; the library
            // refuses it, and Refuse words that error.
            const bool empty = eq != std::string::npos
                                   ? eq + 1 == it->size()
                                   : std::next(it) != end && std::next(it)->empty();
            // The value is stepped over even when it looks like an option, so that it is not
            // judged as one itself.
            if (eq == std::string::npos && std::next(it) != end) ++it;
            if (!empty || option->get_name() == "--find") continue;
            const auto needs = needs_.find(option->get_name());
            ThrowUsageError(
                "%s", platform::FormatMessage(msg::kUsageNeedsValue, option->get_name(),
                                              needs == needs_.end() ? "a value" : needs->second));
        }
    }

    void MoveToFront(std::vector<std::string>& args, std::size_t i) {
        if (Named(args[i]) == nullptr) {
            // Kept for Refuse, which can then name the unknown command. The words stay as they
            // are, and the library fails on them for want of a command.
            unknown_ = args[i];
            return;
        }
        // Turns "--game X show a" into "show --game X a": one word moves and the others keep their
        // order. With i at 0 nothing changes.
        std::rotate(args.begin(), args.begin() + static_cast<std::ptrdiff_t>(i),
                    args.begin() + static_cast<std::ptrdiff_t>(i) + 1);
    }

    const Entry* Named(const std::string& name) const {
        for (const Entry& command : commands_) {
            // The pointer goes into commands_, which grows only while the constructor runs, so it
            // stays good afterwards.
            if (command.app->get_name() == name) return &command;
        }
        return nullptr;
    }

    bool TakesValue(const std::string& name) const { return ValueOption(name) != nullptr; }

    // The option of that name (long or short) that takes a value, in the
    // program or any command; none when there is none.
    const CLI::Option* ValueOption(const std::string& name) const {
        std::vector<const CLI::App*> apps = {&app_};
        for (const Entry& command : commands_) apps.push_back(command.app);
        for (const CLI::App* app : apps) {
            const CLI::Option* option = app->get_option_no_throw(name);
            // Flags expect no value and --from-backup may go without one; their minimum is 0, so
            // they are passed over and the word behind them is not taken for a value.
            if (option != nullptr && option->get_expected_min() > 0) return option;
        }
        return nullptr;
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
        // These come in the order they were declared. For "diff a -- -b" the library has already
        // put "a" in SAVE, so "-b" goes to OTHER.
        const std::vector<CLI::Option*> arguments =
            command.app->get_options([](const CLI::Option* o) { return o->get_positional(); });
        for (const std::string& word : words) {
            const auto room = std::find_if(arguments.begin(), arguments.end(), [](CLI::Option* o) {
                return static_cast<int>(o->count()) < o->get_items_expected_max();
            });
            if (room == arguments.end()) ThrowUsageError(msg::kUsageUnexpectedArgument, word);
            (*room)->add_result(word);
        }
        // Checked even when no word stood behind the mark, since the library was not told that
        // these arguments are needed.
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
        // The cases go from the most telling to the least: a mismatch names its option, then comes
        // an unknown command, then leftover words, and the library's own text is used when nothing
        // else fits.
        if (dynamic_cast<const CLI::ArgumentMismatch*>(&e) != nullptr) {
            // The library's message starts with the option's name.
            std::string name = what.substr(0, what.find_first_of(": "));
            // needs_ is keyed by names with their dashes, so a bare "game" from the message
            // becomes "--game" before the lookup.
            if (name.rfind('-', 0) != 0) name = "--" + name;
            if (what.find("flag override") != std::string::npos) {
                ThrowUsageError(msg::kUsageTakesNoValue, name);
            }
            const auto needs = needs_.find(name);
            // "At Most" means that too many values came, as when an option is given twice. Asking
            // for a value would mislead then, so the option itself is told as unexpected.
            if (what.find("At Most") == std::string::npos && needs != needs_.end()) {
                ThrowUsageError(
                    "%s", platform::FormatMessage(msg::kUsageNeedsValue, name, needs->second));
            }
            ThrowUsageError(msg::kUsageUnexpectedArgument, name);
        }
        // Goes before the leftover words, which would otherwise blame the first option or argument
        // that the library could not place.
        if (Parsed() == nullptr && unknown_) ThrowUsageError(msg::kUsageUnknownCommand, *unknown_);
        if (dynamic_cast<const CLI::RequiredError*>(&e) != nullptr && Parsed() != nullptr) {
            for (const CLI::Option* option : Parsed()->app->get_options()) {
                const auto missing = missing_.find(option);
                if (option->get_required() && option->count() == 0 && missing != missing_.end()) {
                    ThrowUsageError(missing->second);
                }
            }
        }
        // Takes in what the commands left over too. The first word decides, as both branches
        // throw; "--colour=1" is told as "--colour".
        for (const std::string& extra : app_.remaining(true)) {
            if (LooksLikeOption(extra)) {
                ThrowUsageError(msg::kUsageUnknownOption, extra.substr(0, extra.find('=')));
            }
            ThrowUsageError(msg::kUsageUnexpectedArgument, extra);
        }
        if (Parsed() == nullptr) ThrowUsageError(msg::kUsageNoCommand);
        // Passed as an argument to "%s", so that a percent sign in the library's message is not
        // read as a format.
        ThrowUsageError("%s", what);
    }

    static bool Given(const CLI::App* app, const std::string& name) {
        // The lookup gives null for a name the command lacks, where get_option would throw; Parse
        // relies on this to ask about options of other commands.
        const CLI::Option* option = app->get_option_no_throw(name);
        return option != nullptr && option->count() > 0;
    }

    static std::optional<std::string> Word(const CLI::App* app, const std::string& name) {
        const std::vector<std::string> words = Words(app, name);
        // Takes the first result; ASSIGNMENT, which may have many, is read through Words.
        return words.empty() ? std::nullopt : std::optional(words.front());
    }

    static std::vector<std::string> Words(const CLI::App* app, const std::string& name) {
        const CLI::Option* option = app->get_option_no_throw(name);
        return option == nullptr ? std::vector<std::string>{} : option->results();
    }

    CLI::App app_;
    // In the order of declaration, which Shapes keeps.
    std::vector<Entry> commands_;
    // Keyed by the long name, so --find of items and of modifiers share one entry. The views do
    // not own their text, so Value must be given constants, not temporaries.
    std::map<std::string, std::string_view> needs_;           // of a value option
    // Keyed by the option's address, because the same argument name, such as SAVE, is declared
    // anew for each command.
    std::map<const CLI::Option*, std::string_view> missing_;  // of an argument, or required option
    OptionChoices choices_;                                   // the words a value takes
    std::optional<std::string> unknown_;                      // the command's name, if no command's
};

}  // namespace

Invocation ParseArguments(const std::vector<std::string>& args) { return Parser().Parse(args); }

std::optional<std::string> CommandNamed(const std::vector<std::string>& args) {
    return Parser().CommandName(args);
}

std::string HelpText(std::optional<Verb> command) { return Parser().Help(command); }

std::vector<CommandShape> CommandShapes() { return Parser().Shapes(); }

}  // namespace cli
