/*
 * Works out what the word under the cursor may become and prints it for the shell. Complete splits
 * off that word, PlaceOf replays the words before it into a Place, and the Place decides whether
 * an option's value, an option's name, a command or an argument is due. CompleteValue turns the
 * kind of value into file extensions, folders or candidate words, and Answer writes the reply. The
 * save's catalog is opened only for the kinds that offer identifiers.
 */
#include "cli/completion.h"

#include <algorithm>
#include <optional>

#include "catalog/definition_lists.h"
#include "catalog/game_folder.h"
#include "cli/argument_words.h"
#include "cli/arguments.h"
#include "cli/texts.h"
#include "platform/environment.h"
#include "session/remembered_folders.h"
#include "session/save_session.h"

namespace cli {
namespace {

// Where the words before the cursor leave it.
struct Place {
    // Stays null after "help" and after a word that names no command.
    const CommandShape* command = nullptr;
    bool helpCommand = false;              // "help [COMMAND]"
    bool afterDashes = false;              // after "--"
    // Set only when the option is the last word before the cursor and has no "=".
    const OptionShape* pending = nullptr;  // the cursor's word is its value
    std::size_t argument = 0;              // how many arguments came before it
    // The command's first argument, whatever its kind.
    std::optional<std::string> save;
    // The value of the last folder option, since a later one replaces an earlier.
    std::optional<std::string> game;
};

// The first shape holds the program's own options and is searched first, so a name in both
// resolves to the program's. The result points into `shapes`, which must outlive it.
const OptionShape* OptionNamed(const std::vector<CommandShape>& shapes, const CommandShape* command,
                               const std::string& name) {
    for (const CommandShape* shape : {&shapes.front(), command}) {
        if (shape == nullptr) continue;
        for (const OptionShape& o : shape->options) {
            if (std::find(o.names.begin(), o.names.end(), name) != o.names.end()) return &o;
        }
    }
    return nullptr;
}

// A path as the shell would give it to the program: the shells pass the
// words as typed, "~/" unexpanded.
std::string Expanded(const std::string& path) {
    // With HOME "/home/u", "~/games" keeps its slash and becomes "/home/u/games"; a bare "~" or
    // "~name/" is left alone.
    if (!path.starts_with("~/")) return path;
    const std::optional<std::string> home = platform::EnvironmentValue("HOME");
    return home ? *home + path.substr(1) : path;
}

Place PlaceOf(const std::vector<CommandShape>& shapes, const std::vector<std::string>& before) {
    Place place;
    for (std::size_t i = 0; i < before.size(); ++i) {
        const std::string& word = before[i];
        // Only the first "--" ends the options; a second one counts as an ordinary word.
        if (!place.afterDashes && word == "--") {
            place.afterDashes = true;
            continue;
        }
        if (!place.afterDashes && LooksLikeOption(word)) {
            const std::size_t eq = word.find('=');
            const OptionShape* o = OptionNamed(shapes, place.command, word.substr(0, eq));
            // An unknown option is taken to have no value, so the word after it is read as a
            // command or an argument.
            if (o == nullptr || !o->takesValue) continue;
            std::optional<std::string> value;
            if (eq != std::string::npos) {
                value = word.substr(eq + 1);
            } else if (i + 1 < before.size()) {
                // The next word is consumed whatever it looks like, even "--", so it can neither
                // end the options nor count as an argument.
                value = before[++i];
            } else {
                place.pending = o;
            }
            if (value && o->value == ValueKind::Folder) place.game = Expanded(*value);
            continue;
        }
        if (place.command == nullptr && !place.helpCommand) {
            if (word == msg::kCliHelpCommand) place.helpCommand = true;
            for (const CommandShape& shape : shapes) {
                if (!shape.name.empty() && shape.name == word) place.command = &shape;
            }
            // A word that names no command isn't counted as an argument; the next word is tried as
            // the command again.
            continue;
        }
        if (place.argument == 0) place.save = Expanded(word);
        ++place.argument;
    }
    return place;
}

// The item and modifier identifiers of the save's module, in list order.
struct Identifiers {
    std::vector<std::string> items;
    std::vector<std::string> modifiers;
};

// Gives empty lists when the line names no save, no game folder is found or the catalog can't be
// opened, so callers then offer no candidates instead of failing.
Identifiers IdentifiersOf(const Place& place, const std::string& executablePath) {
    Identifiers ids;
    if (!place.save) return ids;
    try {
        std::optional<std::string> remembered;
        if (const auto file = session::UsersRememberedFile()) {
            const std::string folder = session::ReadRemembered(*file).gameFolder;
            // An empty remembered folder counts as none, so it is not passed on as a place to
            // look.
            if (!folder.empty()) remembered = folder;
        }
        const catalog::GameFolderSearch game = catalog::FindGameFolder(
            catalog::GameFolderWaysOf(place.game, executablePath, remembered),
            catalog::HoldsModules);
        if (!game.folder) return ids;
        // The identifiers need no names: a missing language setting is no matter.
        const catalog::Catalog lists = session::OpenCatalog(
            *game.folder, *place.save, catalog::MissingLanguageSetting::UseFallbackTables);
        for (const std::string& e : lists.items) ids.items.push_back(catalog::IdentifierOf(e));
        for (const std::string& e : lists.modifiers) {
            ids.modifiers.push_back(catalog::IdentifierOf(e));
        }
    } catch (...) {
        // A line that names no readable save completes no identifiers.
    }
    return ids;
}

// Writes the reply to one request. Its first line tells the shell how to read the rest, so a
// request should end in a single kind of answer.
class Answer {
  public:
    explicit Answer(std::ostream& out) : out_(out) {}

    void Files(std::string_view extensions) { out_ << "files " << extensions << "\n"; }
    void Folders() { out_ << "folders\n"; }

    // Each word that begins with `typed`, after `lead`.
    void Words(const std::string& lead, const std::string& typed,
               const std::vector<std::string>& words,
               const std::vector<std::string>& descriptions = {}) {
        // The head comes even when no word matches, so the shell still gets a well-formed, empty
        // list.
        Head();
        std::vector<std::string> seen;
        for (std::size_t i = 0; i < words.size(); ++i) {
            if (!words[i].starts_with(typed) || words[i].empty()) continue;
            // The first of equal words wins, along with its description.
            if (std::find(seen.begin(), seen.end(), words[i]) != seen.end()) continue;
            seen.push_back(words[i]);
            out_ << lead << words[i];
            // `descriptions` runs parallel to `words` by index but may be shorter or absent.
            if (i < descriptions.size() && !descriptions[i].empty()) {
                out_ << "\t" << descriptions[i];
            }
            out_ << "\n";
        }
    }

    void Nothing() { Head(); }

  private:
    // Prints the first line at most once, however often words are added.
    void Head() {
        if (!headed_) out_ << "words\n";
        headed_ = true;
    }

    std::ostream& out_;
    bool headed_ = false;
};

// ITEM[:MODIFIER] after `lead`.
void CompleteAddition(const std::string& lead, const std::string& typed, const Identifiers& ids,
                      Answer& answer) {
    // For "a:ba" the lead grows by "a:" and only "ba" is matched, against the modifiers; the
    // candidates are still whole words. Modifiers are not narrowed to those the item gets.
    const std::size_t colon = typed.find(':');
    if (colon == std::string::npos) {
        answer.Words(lead, typed, ids.items);
    } else {
        answer.Words(lead + typed.substr(0, colon + 1), typed.substr(colon + 1), ids.modifiers);
    }
}

// `lead` is the part of the word already settled, such as "--x=", and `typed` the rest; every
// candidate must be printed with the lead in front. `choices` matters only for ValueKind::Choice.
void CompleteValue(ValueKind kind, const std::vector<std::string>& choices, const std::string& lead,
                   const std::string& typed, const Place& place, const std::string& executablePath,
                   Answer& answer) {
    switch (kind) {
        case ValueKind::Folder:
            return answer.Folders();
        case ValueKind::Save:
            return answer.Files("sav");
        case ValueKind::Backup:
            return answer.Files("bak");
        case ValueKind::SaveOrBackup:
            return answer.Files("sav bak");
        case ValueKind::Loadout:
            return answer.Files("json");
        case ValueKind::Definitions:
            return answer.Files("txt");
        case ValueKind::Choice: {
            // Only the part after the last comma is completed: in "one,tw" the lead takes "one,"
            // and "tw" is matched. Without a comma `from` is 0 and the whole text is matched.
            const std::size_t comma = typed.rfind(',');
            const std::size_t from = comma == std::string::npos ? 0 : comma + 1;
            return answer.Words(lead + typed.substr(0, from), typed.substr(from), choices);
        }
        case ValueKind::Item:
            return answer.Words(lead, typed, IdentifiersOf(place, executablePath).items);
        case ValueKind::Addition:
            return CompleteAddition(lead, typed, IdentifiersOf(place, executablePath), answer);
        case ValueKind::Assignment: {
            const std::size_t eq = typed.find('=');
            // Before the "=" stands the slot part, for which there are no candidates. In "5=ab"
            // the lead becomes "5=" and "ab" is completed as an addition.
            if (eq == std::string::npos) return answer.Nothing();
            return CompleteAddition(lead + typed.substr(0, eq + 1), typed.substr(eq + 1),
                                    IdentifiersOf(place, executablePath), answer);
        }
        case ValueKind::Text:
            return answer.Nothing();
    }
}

void CompleteOption(const std::vector<CommandShape>& shapes, const Place& place,
                    const std::string& typed, Answer& answer) {
    // Filled in step, so that each name finds its help at the same index; all names of one option
    // share its help.
    std::vector<std::string> names, helps;
    for (const CommandShape* shape : {&shapes.front(), place.command}) {
        if (shape == nullptr) continue;
        for (const OptionShape& o : shape->options) {
            // The program's --version only before a command.
            if (shape == &shapes.front() && place.command != nullptr &&
                o.names.front() == "--version") {
                continue;
            }
            for (const std::string& name : o.names) {
                names.push_back(name);
                helps.push_back(o.help);
            }
        }
    }
    answer.Words("", typed, names, helps);
}

}  // namespace

void Complete(const std::vector<std::string>& words, const std::string& executablePath,
              std::ostream& out) {
    Answer answer(out);
    const std::vector<CommandShape> shapes = CommandShapes();
    const std::string typed = words.empty() ? std::string() : words.back();
    // `!words.empty()` counts as 1 or 0, so the last word is dropped when there is one and an
    // empty list gives an empty range.
    const Place place =
        PlaceOf(shapes, std::vector<std::string>(words.begin(), words.end() - !words.empty()));
    // Comes before the option check, since an awaited value may itself begin with a dash.
    if (place.pending) {
        return CompleteValue(place.pending->value, place.pending->choices, "", typed, place,
                             executablePath, answer);
    }
    if (!place.afterDashes && LooksLikeOption(typed)) {
        const std::size_t eq = typed.find('=');
        if (eq == std::string::npos) return CompleteOption(shapes, place, typed, answer);
        // For "--x=ab" the option is looked up as "--x", the lead is "--x=" and "ab" is completed
        // as its value.
        const OptionShape* o = OptionNamed(shapes, place.command, typed.substr(0, eq));
        if (o == nullptr || !o->takesValue) return answer.Nothing();
        return CompleteValue(o->value, o->choices, typed.substr(0, eq + 1), typed.substr(eq + 1),
                             place, executablePath, answer);
    }
    if (place.command == nullptr) {
        std::vector<std::string> names, abouts;
        if (!place.helpCommand) {
            names.emplace_back(msg::kCliHelpCommand);
            // The help command has no description, but needs an empty one to keep the later
            // descriptions beside their names.
            abouts.emplace_back();
        }
        for (const CommandShape& shape : shapes) {
            if (shape.name.empty()) continue;
            names.push_back(shape.name);
            abouts.push_back(shape.about);
        }
        return answer.Words("", typed, names, abouts);
    }
    const std::vector<ValueKind>& arguments = place.command->arguments;
    // The empty case must be ruled out here, since `arguments.size() - 1` below would wrap around.
    if (arguments.empty() || (place.argument >= arguments.size() && !place.command->lastRepeats)) {
        return answer.Nothing();
    }
    // Arguments past the last kind repeat it: with two kinds, the fifth argument (index 4) takes
    // kind 1.
    const ValueKind kind = arguments[std::min(place.argument, arguments.size() - 1)];
    CompleteValue(kind, {}, "", typed, place, executablePath, answer);
}

}  // namespace cli
