/*
 * Turns the command line into a WindowArguments, or into a text and exit code when no window
 * should open. AnswerWithoutWindow calls ParseWindowArguments, catches its usage errors, then
 * answers help before version.
 */
#include "form/window_arguments.h"

#include <string_view>

#include "form/window_usage.h"
#include "platform/error.h"
#include "platform/messages.h"

namespace form {

WindowArguments ParseWindowArguments(const std::vector<std::string>& args,
                                     const WindowUsageTexts& texts) {
    WindowArguments parsed;
    // Looked for in a pass of their own, so that "--game --help" gives the help instead of taking
    // "--help" as the folder, and an earlier bad argument raises no error.
    for (const std::string& arg : args) {
        if (arg == "--help" || arg == "-h") parsed.help = true;
        if (arg == "--version") parsed.version = true;
    }
    if (parsed.help || parsed.version) return parsed;
    bool onlySave = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (!onlySave && arg == "--") {
            onlySave = true;
        } else if (!onlySave && (arg == "--game" || arg.starts_with("--game="))) {
            if (parsed.gameFolder) platform::ThrowUsageError(texts.unexpectedArgument, "--game");
            if (arg != "--game") {
                parsed.gameFolder = arg.substr(std::string_view("--game=").size());
            } else if (i + 1 < args.size() && args[i + 1] != "--") {
                // Advancing `i` keeps the folder from being read again as the save. Only "--" is
                // refused as a folder here; another word starting with a dash is taken.
                parsed.gameFolder = args[++i];
            } else {
                platform::ThrowUsageError(texts.gameNeedsFolder);
            }
            // Catches both "--game=" and an empty argument after "--game".
            if (parsed.gameFolder->empty()) platform::ThrowUsageError(texts.gameNeedsFolder);
        } else if (parsed.save || (!onlySave && arg.size() > 1 && arg.starts_with('-'))) {
            // An option it does not know, or a second save.
            platform::ThrowUsageError(texts.unexpectedArgument, arg);
        } else {
            // A lone "-" gets here too, since only longer arguments count as options; after "--",
            // so does a name like "-old.sav".
            parsed.save = arg;
        }
    }
    return parsed;
}

std::optional<std::string> AnswerWithoutWindow(const std::vector<std::string>& args,
                                               WindowArguments& arguments, int& code,
                                               const WindowUsageTexts& texts) {
    try {
        // When parsing throws, nothing is assigned and `arguments` keeps what it held.
        arguments = ParseWindowArguments(args, texts);
    } catch (const platform::Error& error) {
        code = 2;
        return platform::FormatMessage(texts.errorLine, error.Message()) + "\n\n" +
               std::string(texts.usage);
    }
    if (arguments.help) {
        code = 0;
        return std::string(texts.usage);
    }
    if (arguments.version) {
        code = 0;
        return platform::FormatMessage(msg::kWindowVersionLine, INVEDITOR_VERSION) + "\n";
    }
    return std::nullopt;
}

}  // namespace form
