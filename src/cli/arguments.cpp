#include "cli/arguments.h"

namespace cli {
namespace {

AssignmentText SplitAssignment(const std::string& text) {
    const std::size_t eq = text.find('=');
    AssignmentText parts;
    parts.slot = text.substr(0, eq);
    const std::string rest = text.substr(eq + 1);
    const std::size_t colon = rest.find(':');
    parts.item = rest.substr(0, colon);
    if (colon != std::string::npos) parts.modifier = rest.substr(colon + 1);
    if (parts.slot.empty() || parts.item.empty() || (parts.modifier && parts.modifier->empty())) {
        throw UsageError{"'" + text + "' is not SLOT=ITEM[:MODIFIER]"};
    }
    return parts;
}

}  // namespace

const char* const kUsage =
    "Usage:\n"
    "  inveditor-cli [--game DIR] show SAVE [--json]\n"
    "  inveditor-cli [--game DIR] items SAVE [--json]\n"
    "  inveditor-cli [--game DIR] modifiers SAVE [--json]\n"
    "  inveditor-cli [--game DIR] set SAVE SLOT=ITEM[:MODIFIER] [SLOT=ITEM[:MODIFIER] ...]\n"
    "  inveditor-cli --help | --version\n"
    "\n"
    "DIR is the game folder (default: the folder of this program). SLOT is 1 to 96;\n"
    "ITEM and MODIFIER are a number in their list or an identifier (itm_..., imod_...).\n"
    "Without MODIFIER, set keeps the slot's modifier.\n";

Invocation ParseArguments(const std::vector<std::string>& args) {
    Invocation inv;
    std::size_t i = 0;
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) return inv;
    if (args.size() == 1 && args[0] == "--version") {
        inv.verb = Verb::Version;
        return inv;
    }
    if (i < args.size() && args[i] == "--game") {
        if (i + 1 >= args.size()) throw UsageError{"--game needs a folder"};
        inv.gameFolder = args[i + 1];
        i += 2;
    }
    if (i >= args.size()) throw UsageError{"no command given"};
    const std::string& verb = args[i++];
    if (verb == "show") {
        inv.verb = Verb::Show;
    } else if (verb == "items") {
        inv.verb = Verb::Items;
    } else if (verb == "modifiers") {
        inv.verb = Verb::Modifiers;
    } else if (verb == "set") {
        inv.verb = Verb::Set;
    } else {
        throw UsageError{"unknown command '" + verb + "'"};
    }
    if (i >= args.size()) throw UsageError{"no save file given"};
    inv.savePath = args[i++];
    for (; i < args.size(); ++i) {
        if (inv.verb != Verb::Set && args[i] == "--json" && !inv.json) {
            inv.json = true;
        } else if (inv.verb == Verb::Set && args[i].find('=') != std::string::npos) {
            inv.assignments.push_back(SplitAssignment(args[i]));
        } else {
            throw UsageError{"unexpected argument '" + args[i] + "'"};
        }
    }
    if (inv.verb == Verb::Set && inv.assignments.empty()) {
        throw UsageError{"set needs at least one SLOT=ITEM[:MODIFIER]"};
    }
    return inv;
}

}  // namespace cli
