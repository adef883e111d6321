#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/entry_facts.h"
#include "catalog/item_order.h"

namespace cli {

// The commands come first, in the order of their names in the parser.
enum class Verb {
    Show,
    Items,
    Modifiers,
    Set,
    Add,
    Restore,
    Backups,
    Check,
    Export,
    Import,
    Remap,
    Diff,
    Help,
    Version
};

// One SLOT=ITEM[:MODIFIER] or SLOT=:MODIFIER of the set command, as written.
struct AssignmentText {
    std::string slot;
    std::optional<std::string> item;      // none: the slot keeps its item
    std::optional<std::string> modifier;  // none: the slot keeps its modifier
};

// What the user asked for on the command line.
struct Invocation {
    Verb verb = Verb::Help;
    std::optional<Verb> helpOf;             // for Help: the command asked about; none: the program
    std::optional<std::string> gameFolder;  // --game DIR
    std::string savePath;
    bool json = false;
    bool noTrim = false;                                  // --no-trim of show, items, modifiers
    std::optional<std::string> find;                      // --find TEXT, for items and modifiers
    std::optional<std::vector<catalog::ItemType>> types;  // items --type TYPE[,TYPE...]
    catalog::ItemSortKey sort = catalog::ItemSortKey::ModuleOrder;  // items --sort KEY
    std::optional<std::string> forItem;                             // modifiers --for ITEM
    std::vector<AssignmentText> assignments;                        // for set
    AssignmentText addition;                            // for add: its item and modifier
    int count = 1;                                      // add --count N
    bool noBackup = false;                              // --no-backup of set, import, remap
    bool dryRun = false;                                // --dry-run of set, import, remap
    std::optional<std::string> backupPath;              // for restore: the backup named, if any
    std::optional<std::string> outputPath;              // export -o FILE
    bool skipUnknown = false;                           // export --skip-unknown
    std::string loadoutPath;                            // for import
    std::optional<std::string> slots;                   // import --slots LIST, as written
    std::optional<std::string> module;                  // --module NAME
    bool bytes = false;                                 // show --bytes
    std::optional<std::string> oldItemDefinitions;      // remap --from
    bool fromBackup = false;                            // remap --from-backup [BACKUP]
    std::optional<std::string> fromBackupName;          // the backup it names, if any
    bool keepUnknown = false;                           // remap --keep-unknown
    std::optional<std::string> oldModifierDefinitions;  // remap --modifiers-from
    bool emptyMissing = false;                          // remap --empty-missing
    std::optional<std::string> otherPath;               // for diff: the other save, if any
};

// Reads the arguments after the program's name. "help [COMMAND]" asks for
// the help as --help does. Options may stand anywhere,
// as --option VALUE or --option=VALUE, each at most once; after "--" every
// argument is a save, another file or an assignment. An argument that does not fit, an
// assignment without "=" or with an empty part (but the item of
// SLOT=:MODIFIER), a slot given twice (alone or in a range), remap without
// --from or --from-backup (or with both, or --from-backup with
// --modifiers-from), or a type that is none of
// msg::kTypeWords, an option's value left empty (but --find's), fails as a
// usage error
// (platform::Error::Kind::Usage), before any file is read.
Invocation ParseArguments(const std::vector<std::string>& args);

// The name of the command that the arguments give, as ParseArguments finds
// it; none when they name none.
std::optional<std::string> CommandNamed(const std::vector<std::string>& args);

// What a value or an argument stands for, as completion offers it.
enum class ValueKind {
    Text,          // anything: nothing to offer
    Folder,        // a folder
    Save,          // a .sav file
    Backup,        // a .bak file
    SaveOrBackup,  // either
    Loadout,       // a .json file
    Definitions,   // a .txt file
    Choice,        // one or more of `choices`, separated by commas
    Item,          // an item: its number or identifier
    Addition,      // ITEM[:MODIFIER]
    Assignment     // SLOT=ITEM[:MODIFIER]
};

// An option as completion sees it.
struct OptionShape {
    std::vector<std::string> names;  // "--output", "-o"
    std::string help;                // its help's first line
    bool takesValue = false;
    ValueKind value = ValueKind::Text;
    std::vector<std::string> choices;
};

// A command as completion sees it; the program itself has no name. Its last
// argument takes any number of words when `lastRepeats`.
struct CommandShape {
    std::string name;
    std::string about;  // its help's first line
    std::vector<OptionShape> options;
    std::vector<ValueKind> arguments;
    bool lastRepeats = false;
};

// The program's options first (as a command without a name), then every
// command, from the same parser that reads the line.
std::vector<CommandShape> CommandShapes();

// What --help prints: the program's help, or the help of one command.
std::string HelpText(std::optional<Verb> command);

}  // namespace cli
