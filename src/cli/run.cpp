#include "cli/run.h"

#include <exception>

#include "catalog/folder_locations.h"
#include "cli/arguments.h"
#include "cli/commands.h"
#include "cli/texts.h"
#include "form/failure_text.h"
#include "platform/error.h"
#include "platform/messages.h"
#include "platform/native_file.h"

namespace cli {

namespace {

// Tells the failure being handled, in English as the rest of the command line
// speaks; its exit code.
int TellFailure(std::ostream& err) {
    err << form::FailureText(std::current_exception(), form::WindowLanguage::English) << "\n";
    return 1;
}

int RunCommand(const std::vector<std::string>& args, const std::string& executablePath,
               std::ostream& out, std::ostream& err) {
    try {
        const Invocation inv = ParseArguments(args);
        if (inv.verb == Verb::Help) {
            out << HelpText(inv.helpOf);
            return 0;
        }
        if (inv.verb == Verb::Version) {
            out << platform::FormatMessage(msg::kVersionLine, INVEDITOR_VERSION) << "\n";
            return 0;
        }
        if (inv.verb == Verb::Restore) {
            const std::string chosen = session::RestoreBackup(inv.savePath, inv.backupPath);
            out << platform::FormatMessage(msg::kCliRestored, chosen,
                                           platform::FullPath(inv.savePath))
                << "\n";
            return 0;
        }
        const std::string game =
            inv.gameFolder ? *inv.gameFolder : catalog::GameFolderOf(executablePath);
        if (inv.verb == Verb::Items || inv.verb == Verb::Modifiers) {
            const catalog::Catalog lists = session::OpenCatalog(game, inv.savePath);
            PrintList(inv.verb == Verb::Items ? lists.items : lists.modifiers,
                      inv.find.value_or(""), inv.json, out);
            return 0;
        }
        session::SaveSession save =
            session::SaveSession::Open(game, inv.savePath, session::MissingSave::NameTheReason);
        switch (inv.verb) {
            case Verb::Show:
                PrintSlots(save, inv.json, out);
                break;
            case Verb::Set:
                SetSlots(save, inv.assignments,
                         inv.dryRun     ? SetMode::DryRun
                         : inv.noBackup ? SetMode::StoreWithoutBackup
                                        : SetMode::Store,
                         out);
                break;
            case Verb::Items:
            case Verb::Modifiers:
            case Verb::Restore:
            case Verb::Help:
            case Verb::Version:
                break;
        }
    } catch (const platform::Error& e) {
        if (e.GetKind() != platform::Error::Kind::Usage) return TellFailure(err);
        err << platform::FormatMessage(msg::kUsageErrorLine, e.Message()) << "\n\n"
            << msg::kCliUsage;
        return 2;
    } catch (...) {
        return TellFailure(err);
    }
    return 0;
}

}  // namespace

int RunCli(const std::vector<std::string>& args, const std::string& executablePath,
           std::ostream& out, std::ostream& err) {
    const int code = RunCommand(args, executablePath, out, err);
    // Output that did not reach its file (a full disk, a closed pipe) is no
    // result: whoever reads it would take a cut-off list for the whole one.
    out.flush();
    if (!out) {
        err << msg::kCannotWriteOutput << "\n";
        return code == 0 ? 1 : code;
    }
    return code;
}

}  // namespace cli
