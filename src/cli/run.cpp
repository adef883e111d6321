#include "cli/run.h"

#include <exception>
#include <filesystem>
#include <sstream>

#include "catalog/game_folder.h"
#include "cli/arguments.h"
#include "cli/commands.h"
#include "cli/completion.h"
#include "cli/diff_command.h"
#include "cli/texts.h"
#include "form/failure_text.h"
#include "platform/error.h"
#include "platform/messages.h"
#include "platform/native_file.h"
#include "session/remap.h"
#include "session/remembered_folders.h"

namespace cli {

namespace {

// What a way to the game folder gave, as the message names it.
std::string WayText(const catalog::GameFolderTry& tried) {
    using catalog::GameFolderWay;
    std::string_view name;
    switch (tried.way) {
        case GameFolderWay::Option:
            name = msg::kCliWayOption;
            break;
        case GameFolderWay::Variable:
            name = msg::kCliWayVariable;
            break;
        case GameFolderWay::ProgramFolder:
            name = msg::kCliWayProgramFolder;
            break;
        case GameFolderWay::Remembered:
            name = msg::kCliWayRemembered;
            break;
    }
    std::string what;
    // The text is built only when the search found no folder, so one that is set here was tried
    // and turned down. The branches below tell why a way gave no folder at all.
    if (tried.folder) {
        what = platform::FormatMessage(msg::kCliWayNoModules, *tried.folder);
    } else if (tried.way == GameFolderWay::Option) {
        what = msg::kCliWayNotGiven;
    } else if (tried.way == GameFolderWay::Variable) {
        what = msg::kCliWayNotSet;
    } else {
        what = msg::kCliWayNone;
    }
    return platform::FormatMessage(msg::kCliTriedWay, name, what);
}

std::string NoGameFolderText(const catalog::GameFolderSearch& search, bool remembers) {
    std::string text = platform::FormatMessage(msg::kErrorLine, msg::kCliNoGameFolder) + "\n";
    for (const catalog::GameFolderTry& tried : search.tried) {
        // Where nothing is remembered, that way is none to speak of.
        if (remembers || tried.way != catalog::GameFolderWay::Remembered) {
            text += WayText(tried) + "\n";
        }
    }
    text += remembers ? msg::kCliHowToGiveGame : msg::kCliHowToGiveGameWindows;
    return text + "\n";
}
constexpr int kSlotsOutOfOrder = 3;

// A dry run wins when both flags are set: it stores nothing, so the backup does not matter.
SetMode ModeOf(const Invocation& inv) {
    return inv.dryRun     ? SetMode::DryRun
           : inv.noBackup ? SetMode::StoreWithoutBackup
                          : SetMode::Store;
}

// The old lists that remap carries the save from.
OldDefinitions OldDefinitionsOf(const Invocation& inv, const session::SaveSession& save) {
    OldDefinitions old;
    if (inv.fromBackup) {
        auto lists = save.ListsWrittenWith(inv.fromBackupName);
        if (!lists) throw platform::NoRecordedLists(inv.fromBackupName.value_or(save.SavePath()));
        old.items = std::move(lists->items);
        old.modifiers = std::move(lists->modifiers);
        return old;
    }
    old.items = session::LoadItemDefinitions(inv.oldItemDefinitions.value_or(""));
    if (inv.oldModifierDefinitions) {
        old.modifiers = session::LoadModifierDefinitions(*inv.oldModifierDefinitions);
    }
    return old;
}

void TellError(std::ostream& err, std::string_view text) {
    err << platform::FormatMessage(msg::kErrorLine, text) << "\n";
}

// Tells the failure being handled, in English as the rest of the command line
// speaks; its exit code.
int TellFailure(std::ostream& err) {
    TellError(err, form::FailureText(std::current_exception(), form::WindowLanguage::English));
    return 1;
}

// Says on standard error that the catalog was read without the game's
// language setting, once for the run.
void TellMissingLanguage(const catalog::Catalog& c, std::optional<std::string>& told,
                         std::ostream& err) {
    if (!c.missingLanguageSetting || told == c.missingLanguageSetting) return;
    err << platform::FormatMessage(msg::kCliGoesOnWithoutLanguageSetting, *c.missingLanguageSetting)
        << "\n";
    told = c.missingLanguageSetting;
}

// Without the game's language setting the command line goes on with the cns
// tables, and says so.
constexpr auto kLanguage = catalog::MissingLanguageSetting::UseFallbackTables;

void RefuseMissing(const std::string& path, std::string_view message) {
    if (!PathExists(path))
        throw platform::Error(platform::FormatMessage(message, platform::FullPath(path)));
}

// The save's session, locked first for a command that writes it, mapped for
// one that only looks at it; a save too short for its slot block is named
// with its size, which the runtime's text leaves out.
session::SaveSession OpenSave(const std::string& gameFolder, const std::string& savePath,
                              bool toWrite, bool onlyLooks,
                              const std::optional<std::string>& module) {
    try {
        return toWrite ? session::SaveSession::OpenToWrite(gameFolder, savePath,
                                                           session::MissingSave::NameTheReason,
                                                           kLanguage, module)
               : onlyLooks
                   ? session::SaveSession::OpenToRead(gameFolder, savePath, kLanguage, module)
                   : session::SaveSession::Open(gameFolder, savePath,
                                                session::MissingSave::NameTheReason, {}, kLanguage,
                                                module);
    } catch (const platform::Error& e) {
        if (e.Message() != platform::msg::kStreamRead) throw;
        std::error_code ec;
        const std::uintmax_t size = std::filesystem::file_size(platform::FsPath(savePath), ec);
        if (ec) throw;
        throw platform::Error(platform::FormatMessage(
            msg::kCliSaveTooShort,
            {platform::FullPath(savePath), std::to_string(size), e.Message()}));
    }
}

int RunCommand(const std::vector<std::string>& args, const std::string& executablePath,
               std::istream& in, std::ostream& out, std::ostream& err,
               std::optional<std::size_t> terminalWidth) {
    std::optional<std::string> toldLanguage;
    try {
        const Invocation inv = ParseArguments(args);
        // Names are cut only for a reader at a terminal: a script reads them whole.
        const LineWidth lineWidth = inv.noTrim || inv.json ? std::nullopt : terminalWidth;
        if (inv.verb == Verb::Help) {
            out << HelpText(inv.helpOf);
            return 0;
        }
        if (inv.verb == Verb::Version) {
            out << platform::FormatMessage(msg::kVersionLine, INVEDITOR_VERSION) << "\n";
            return 0;
        }
        // Every command's first argument is a save, which the system would
        // only call a file it cannot open.
        RefuseMissing(inv.savePath, msg::kCliNoSuchSave);
        if (inv.verb == Verb::Restore) {
            if (inv.backupPath) {
                RefuseMissing(BesideSave(inv.savePath, *inv.backupPath), msg::kCliDoesNotExist);
            }
            const std::string chosen = session::RestoreBackup(inv.savePath, inv.backupPath);
            out << platform::FormatMessage(msg::kCliRestored, chosen,
                                           platform::FullPath(inv.savePath))
                << "\n";
            return 0;
        }
        if (inv.verb == Verb::Backups) {
            PrintBackups(inv.savePath, inv.json, out);
            return 0;
        }
        // The window keeps the remembered folder; the command line only reads it.
        const std::optional<std::string> rememberedFile = session::UsersRememberedFile();
        std::optional<std::string> remembered;
        if (rememberedFile) {
            const std::string folder = session::ReadRemembered(*rememberedFile).gameFolder;
            if (!folder.empty()) remembered = folder;
        }
        const catalog::GameFolderSearch game = catalog::FindGameFolder(
            catalog::GameFolderWaysOf(inv.gameFolder, executablePath, remembered),
            catalog::HoldsModules);
        if (!game.folder) {
            err << NoGameFolderText(game, rememberedFile.has_value());
            return 2;
        }
        // The lists come from the game's files and the save's path alone.
        if (inv.verb == Verb::Items || inv.verb == Verb::Modifiers) {
            const catalog::Catalog lists =
                session::OpenCatalog(*game.folder, inv.savePath, kLanguage, inv.module);
            TellMissingLanguage(lists, toldLanguage, err);
            if (inv.verb == Verb::Items)
                PrintItems(lists, inv.find.value_or(""), inv.types, inv.json, lineWidth, out,
                           inv.sort);
            else
                PrintModifiers(lists, inv.find.value_or(""), inv.forItem, inv.json, lineWidth, out);
            return 0;
        }
        // A slot list that names no slots is told before the save is read.
        const session::SlotSet slots =
            inv.slots ? session::ParseSlotList(*inv.slots) : session::AllSlots();
        // Commands that write take the save's lock before they read it: a
        // second one waits for the first to land and works on its bytes.
        // What only looks at the save maps it; the others hold a copy.
        const bool writes = (inv.verb == Verb::Set || inv.verb == Verb::Add ||
                             inv.verb == Verb::Import || inv.verb == Verb::Remap) &&
                            !inv.dryRun;
        const bool onlyLooks = inv.verb == Verb::Show || inv.verb == Verb::Check ||
                               inv.verb == Verb::Export || inv.verb == Verb::Diff;
        session::SaveSession save =
            OpenSave(*game.folder, inv.savePath, writes, onlyLooks, inv.module);
        TellMissingLanguage(save.Catalog(), toldLanguage, err);
        switch (inv.verb) {
            case Verb::Show:
                PrintSlots(save, inv.json, inv.bytes, lineWidth, out);
                break;
            case Verb::Check:
                // Slots out of order are a finding, not a failure: their own code.
                if (!CheckSlots(save, inv.json, out)) return kSlotsOutOfOrder;
                break;
            case Verb::Set:
                SetSlots(save, inv.assignments, ModeOf(inv), out);
                break;
            case Verb::Add:
                AddItem(save, inv.addition, inv.count, ModeOf(inv), out);
                break;
            case Verb::Export:
                ExportSlots(save,
                            inv.skipUnknown ? session::UnnamedSlots::LeaveOut
                                            : session::UnnamedSlots::Refuse,
                            inv.outputPath, out);
                break;
            case Verb::Import:
                ImportSlots(save, inv.loadoutPath, in, slots, ModeOf(inv), out);
                break;
            case Verb::Remap:
                RemapSlots(save, OldDefinitionsOf(inv, save),
                           inv.emptyMissing ? session::MissingIdentifiers::Empty
                                            : session::MissingIdentifiers::Refuse,
                           inv.keepUnknown ? session::UnknownNumbers::Keep
                                           : session::UnknownNumbers::Refuse,
                           ModeOf(inv), out);
                break;
            case Verb::Diff: {
                // OTHER is read with SAVE's lists, wherever it is kept.
                const session::SaveSession other = session::SaveSession::OpenToRead(
                    save, DiffPartner(inv.savePath, inv.otherPath));
                PrintDifferences(save, other, inv.json, out);
                break;
            }
            case Verb::Items:
            case Verb::Modifiers:
            case Verb::Restore:
            case Verb::Backups:
            case Verb::Help:
            case Verb::Version:
                break;
        }
    } catch (const platform::Error& e) {
        if (e.GetKind() == platform::Error::Kind::NoLanguageSetting && e.Values().size() == 2) {
            TellError(err, platform::FormatMessage(msg::kCliNoLanguageSetting, e.Values()[1]));
            return 1;
        }
        if (e.GetKind() != platform::Error::Kind::Usage) return TellFailure(err);
        TellError(err, e.Message());
        const std::optional<std::string> command = CommandNamed(args);
        err << platform::FormatMessage(msg::kTryHelp, command ? *command + " " : "") << "\n";
        return 2;
    } catch (...) {
        return TellFailure(err);
    }
    return 0;
}

}  // namespace

int RunCli(const std::vector<std::string>& args, const std::string& executablePath,
           std::ostream& out, std::ostream& err, std::optional<std::size_t> terminalWidth) {
    std::istringstream none;
    return RunCli(args, executablePath, none, out, err, terminalWidth);
}

int RunCli(const std::vector<std::string>& args, const std::string& executablePath,
           std::istream& in, std::ostream& out, std::ostream& err,
           std::optional<std::size_t> terminalWidth) {
    // The shells' completions ask the program itself: "complete -- WORD...".
    const bool completing =
        args.size() >= 2 && args[0] == msg::kCliCompleteCommand && args[1] == "--";
    const int code = completing ? (Complete({args.begin() + 2, args.end()}, executablePath, out), 0)
                                : RunCommand(args, executablePath, in, out, err, terminalWidth);
    // Output that did not reach its file (a full disk, a closed pipe) is no
    // result: whoever reads it would take a cut-off list for the whole one.
    out.flush();
    if (!out) {
        TellError(err, msg::kCannotWriteOutput);
        return code == 0 ? 1 : code;
    }
    return code;
}

}  // namespace cli
