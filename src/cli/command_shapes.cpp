#include "cli/command_shapes.h"

#include <algorithm>

namespace cli {
namespace {

// A help's first phrase, on one line, as a completion's description.
std::string FirstLine(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    text = text.substr(0, text.find_first_of(".:;("));
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

// What a value of that name stands for; a new option whose value bears
// one of these names is completed as the others are.
ValueKind KindOf(const std::string& valueName) {
    static const std::map<std::string, ValueKind> kinds = {
        {"DIR", ValueKind::Folder},
        {"SAVE", ValueKind::Save},
        {"BACKUP", ValueKind::Backup},
        {"[BACKUP]", ValueKind::Backup},
        {"OTHER", ValueKind::SaveOrBackup},
        {"FILE", ValueKind::Loadout},
        {"LOADOUT", ValueKind::Loadout},
        {"OLD_ITEM_DEFINITIONS", ValueKind::Definitions},
        {"OLD_MODIFIER_DEFINITIONS", ValueKind::Definitions},
        {"ITEM", ValueKind::Item},
        {"ASSIGNMENT", ValueKind::Assignment}};
    const auto kind = kinds.find(valueName);
    return kind == kinds.end() ? ValueKind::Text : kind->second;
}

}  // namespace

CommandShape ShapeOf(const CLI::App& app, bool program, const OptionChoices& choices) {
    CommandShape shape;
    if (!program) shape.name = app.get_name();
    shape.about = FirstLine(app.get_description());
    for (const CLI::Option* o : app.get_options()) {
        if (o->get_positional()) {
            // add's ITEM is an addition; --for's ITEM an item alone.
            shape.arguments.push_back(o->get_name() == "ITEM" ? ValueKind::Addition
                                                              : KindOf(o->get_name()));
            shape.lastRepeats = o->get_items_expected_max() > 1;
            continue;
        }
        OptionShape option;
        for (const std::string& name : o->get_lnames()) option.names.push_back("--" + name);
        for (const std::string& name : o->get_snames()) option.names.push_back("-" + name);
        option.help = FirstLine(o->get_description());
        option.takesValue = o->get_expected_min() > 0;
        const auto words = choices.find(o);
        if (words != choices.end()) {
            option.value = ValueKind::Choice;
            option.choices = words->second;
        } else if (option.takesValue) {
            option.value = KindOf(o->get_type_name());
        }
        shape.options.push_back(std::move(option));
    }
    return shape;
}

}  // namespace cli
