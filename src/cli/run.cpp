#include "cli/run.h"

#include "catalog/folder_locations.h"
#include "cli/arguments.h"
#include "cli/commands.h"
#include "platform/error.h"

namespace cli {

int RunCli(const std::vector<std::string>& args, const std::string& executablePath,
           std::ostream& out, std::ostream& err) {
    Invocation inv;
    try {
        inv = ParseArguments(args);
    } catch (const UsageError& e) {
        err << "inveditor-cli: " << e.message << "\n\n" << kUsage;
        return 2;
    }
    if (inv.verb == Verb::Help) {
        out << kUsage;
        return 0;
    }
    if (inv.verb == Verb::Version) {
        out << "inveditor-cli " << INVEDITOR_VERSION << "\n";
        return 0;
    }
    const std::string game =
        inv.gameFolder ? *inv.gameFolder : catalog::GameFolderOf(executablePath);
    try {
        session::SaveSession save =
            session::SaveSession::Open(game, inv.savePath, session::MissingSave::NameTheReason);
        switch (inv.verb) {
            case Verb::Show:
                PrintSlots(save, inv.json, out);
                break;
            case Verb::Items:
                PrintList(save.Catalog().items, inv.json, out);
                break;
            case Verb::Modifiers:
                PrintList(save.Catalog().modifiers, inv.json, out);
                break;
            case Verb::Set:
                SetSlots(save, inv.assignments, out);
                break;
            case Verb::Help:
            case Verb::Version:
                break;
        }
    } catch (const UsageError& e) {
        err << "inveditor-cli: " << e.message << "\n\n" << kUsage;
        return 2;
    } catch (const platform::Error& e) {
        err << e.Message() << "\n";
        return 1;
    }
    return 0;
}

}  // namespace cli
