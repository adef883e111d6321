// Damaged, odd and hostile game files, each given to the core and to the
// command line program: every one ends with the exact message or the defined
// result, nothing crashes, and nothing on disk changes.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "catalog/name_tables.h"
#include "cli/json_text.h"
#include "cli/texts.h"
#include "cli_program.h"
#include "damaged_game.h"
#include "platform/error.h"
#include "platform/messages.h"
#include "platform/native_file.h"
#include "savefile/slot_records.h"
#include "session/save_session.h"
#include "support/fixture_game.h"
#include "support/run_program.h"
#include "support/system_texts.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <fstream>
#endif

namespace {

namespace fs = std::filesystem;
using catalog::EntryList;
using damaged::CoreLoad;
using damaged::Game;
using damaged::kItemsNamedByDefinitions;
using damaged::kNamedItems;
using damaged::kNamedModifiers;
using damaged::LoadWithTheCore;
using testsupport::FixturePaths;
using testsupport::RunProgram;
using testsupport::TempDir;

// Every file and folder below a folder, with each file's bytes.
std::map<std::string, std::string> Snapshot(const std::string& folder) {
    std::map<std::string, std::string> entries;
    for (const auto& e : fs::recursive_directory_iterator(folder)) {
        const std::string path = e.path().string();
        if (e.is_directory()) {
            entries[path] = "folder";
        } else {
            const std::vector<std::uint8_t> bytes = testsupport::ReadBytes(path);
            entries[path] = std::string(bytes.begin(), bytes.end());
        }
    }
    return entries;
}

std::string Repeat(std::string_view part, std::size_t times) {
    std::string text;
    text.reserve(part.size() * times);
    for (std::size_t i = 0; i < times; ++i) text += part;
    return text;
}

std::string CannotOpen(const std::string& path, const std::string& reason) {
    return "Cannot open file \"" + path + "\". " + reason;
}

std::string NoLanguageSetting(const Game& g) {
    return platform::FormatMessage(cli::msg::kCliNoLanguageSetting,
                                   platform::FullPath(g.LanguageFile()));
}

struct Case {
    const char* what;
    std::function<void(Game&)> damage;
    // The message of the load, or empty when the load succeeds.
    std::function<std::string(const Game&)> message;
    // For a load that succeeds: what it gave.
    std::function<void(const Game&, const CoreLoad&)> check;
    // The command line's message, where it says more than the core can.
    std::function<std::string(const Game&)> programMessage = {};
};

std::function<std::string(const Game&)> Succeeds() {
    return [](const Game&) { return std::string(); };
}
std::function<std::string(const Game&)> Says(const std::string& message) {
    return [message](const Game&) { return message; };
}

// The command line names a save too short for its slot block, and its size.
std::function<std::string(const Game&)> TooShort(std::size_t size) {
    return [size](const Game& g) {
        return "\"" + g.paths.savePath + "\" (" + std::to_string(size) +
               " bytes) is too short for its slot block: Stream read error";
    };
}

std::vector<Case> BadInputs() {
    const std::string pattern = [] {
        // Every byte value but NUL, CR and LF, in an order without lines.
        std::string bytes;
        for (int i = 0; i < 4096; ++i) {
            const auto b = static_cast<char>((i * 97 + 11) % 256);
            bytes += (b == 0 || b == '\r' || b == '\n') ? '\x7F' : b;
        }
        return bytes;
    }();
    const auto tableLines = [](std::string_view name) {
        return "itm_no_item|无\r\nitm_no_item_pl|无\r\nitm_axe|" + std::string(name) +
               "\r\nitm_axe_pl|斧们\r\n";
    };
    return {
        // The save.
        {"an empty save",
         [](Game& g) { g.PutSave({}); },
         Says("Stream read error"),
         {},
         TooShort(0)},
        {"a 1-byte save",
         [](Game& g) { g.PutSave({0xAB}); },
         Says("Stream read error"),
         {},
         TooShort(1)},
        {"a 23-byte save",
         [](Game& g) { g.PutSave(std::vector<std::uint8_t>(23, 7)); },
         Says("Stream read error"),
         {},
         TooShort(23)},
        // Its anchor is its first three bytes: the block would start at -856.
        {"a 24-byte save",
         [](Game& g) { g.PutSave(std::vector<std::uint8_t>(24, 7)); },
         Says("Stream read error"),
         {},
         TooShort(24)},
        {"an anchor that occurs before offset 856",
         [](Game& g) {
             std::vector<std::uint8_t> save = testsupport::MakeSave({});
             save[500] = 0xAB, save[501] = 0xCD, save[502] = 0xEF;
             g.PutSave(save);
         },
         Says("Stream read error"),
         {},
         TooShort(testsupport::MakeSave({}).size())},
        // No file of the name: the core loads nothing and finds the block
        // outside the empty image, as the window's load does; the command
        // line says why.
        {"a folder in place of the save",
         [](Game& g) { g.PutFolder(g.paths.savePath); },
         Says("Stream read error"),
         {},
         [](const Game& g) {
             return CannotOpen(g.paths.savePath, testsupport::FolderAsFileText());
         }},
        {"a missing save",
         [](Game& g) { fs::remove(g.paths.savePath); },
         Says("Stream read error"),
         {},
         [](const Game& g) { return "No such save \"" + g.paths.savePath + "\""; }},

        // The definition files.
        {"binary bytes among the item definitions",
         [pattern](Game& g) {
             g.Put(g.ItemDefinitions(), " itm_no_item x\r\n" + pattern + "\r\n itm_axe x\r\n");
         },
         Succeeds(),
         [](const Game&, const CoreLoad& l) {
             EXPECT_EQ(l.catalog.items, (EntryList{"itm_no_item 无", "itm_axe 斧"}));
         }},
        {"item definitions cut by a NUL byte",
         [](Game& g) {
             using namespace std::string_literals;
             g.Put(g.ItemDefinitions(), " itm_no_item x\r\n itm_axe\0 x\r\n itm_bow x\r\n"s);
         },
         Succeeds(),
         // The line with the NUL is cut there: "itm_axe" has no space left.
         [](const Game&, const CoreLoad& l) {
             EXPECT_EQ(l.catalog.items, (EntryList{"itm_no_item 无", ""}));
         }},
        {"100,000-byte lines in the item definitions",
         [](Game& g) {
             g.Put(g.ItemDefinitions(), " itm_no_item " + std::string(100000, 'x') + "\r\n itm_" +
                                            std::string(100000, 'y') + "\r\n itm_axe x\r\n");
         },
         Succeeds(),
         [](const Game&, const CoreLoad& l) {
             EXPECT_EQ(l.catalog.items, (EntryList{"itm_no_item 无", "", "itm_axe 斧"}));
         }},
        {"empty item definitions", [](Game& g) { g.Put(g.ItemDefinitions(), ""); }, Succeeds(),
         [](const Game&, const CoreLoad& l) { EXPECT_TRUE(l.catalog.items.empty()); }},
        {"a folder in place of the item definitions",
         [](Game& g) { g.PutFolder(g.ItemDefinitions()); },
         [](const Game& g) {
             return CannotOpen(g.ItemDefinitions(), testsupport::FolderAsFileText());
         },
         {}},
        {"missing item definitions",
         [](Game& g) { fs::remove(g.ItemDefinitions()); },
         [](const Game& g) {
             return CannotOpen(g.ItemDefinitions(), testsupport::MissingFileText());
         },
         {}},
        {"binary modifier definitions",
         [pattern](Game& g) { g.Put(g.ModifierDefinitions(), pattern); }, Succeeds(),
         // One line of 4096 bytes: its identifier is what stands before its
         // first space, and its name the next word, in UTF-8 that is well formed.
         [pattern](const Game&, const CoreLoad& l) {
             const std::string trimmed = pattern.substr(1);  // it starts with byte 11
             ASSERT_EQ(l.catalog.modifiers.size(), 1u);
             const std::string& entry = l.catalog.modifiers[0];
             const std::size_t space = trimmed.find(' ');
             EXPECT_EQ(entry.substr(0, space + 1), trimmed.substr(0, space + 1));
             const std::string name = entry.substr(space + 1);
             EXPECT_FALSE(name.empty());
             EXPECT_EQ(catalog::ShownText(name), name);
         }},
        {"a folder in place of the modifier definitions",
         [](Game& g) { g.PutFolder(g.ModifierDefinitions()); },
         [](const Game& g) {
             return CannotOpen(g.ModifierDefinitions(), testsupport::FolderAsFileText());
         },
         {}},
        {"missing modifier definitions",
         [](Game& g) { fs::remove(g.ModifierDefinitions()); },
         [](const Game& g) {
             return CannotOpen(g.ModifierDefinitions(), testsupport::MissingFileText());
         },
         {}},

        // The name tables.
        {"an item table with bytes that are not UTF-8",
         [tableLines](Game& g) { g.Put(g.CnsItemTable(), tableLines("\xFF\xE6\x96")); }, Succeeds(),
         // Each broken sequence is one "?"; the rest of the table still counts.
         [](const Game&, const CoreLoad& l) {
             EXPECT_EQ(l.catalog.items[0], "itm_no_item 无");
             EXPECT_EQ(l.catalog.items[1], "itm_axe ??");
         }},
        {"an item table in UTF-16",
         [](Game& g) {
             const std::u16string text = u"\uFEFFitm_axe|斧\r\nitm_axe_pl|斧们\r\n";
             std::string bytes;
             for (char16_t c : text)
                 bytes += {static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
             g.Put(g.CnsItemTable(), bytes);
         },
         Succeeds(),
         [](const Game&, const CoreLoad& l) {
             EXPECT_EQ(l.catalog.items, kItemsNamedByDefinitions);
         }},
        {"a huge item table whose names stand at its end",
         [](Game& g) {
             g.Put(g.CnsItemTable(),
                   Repeat("itm_other|别的名字\r\nitm_other_pl|别的名字们\r\n", 400000) +
                       "itm_axe|斧\r\nitm_axe_pl|斧们\r\n");
         },
         Succeeds(),
         [](const Game&, const CoreLoad& l) {
             EXPECT_EQ(l.catalog.items[1], "itm_axe 斧");
             EXPECT_EQ(l.catalog.items[2], "itm_bow itm bow name");
         }},
        {"an item table without \"|\"",
         [](Game& g) { g.Put(g.CnsItemTable(), "itm_axe 斧\r\nitm_axe_pl 斧们\r\n"); }, Succeeds(),
         [](const Game&, const CoreLoad& l) {
             EXPECT_EQ(l.catalog.items, kItemsNamedByDefinitions);
         }},
        {"a folder in place of the item table", [](Game& g) { g.PutFolder(g.CnsItemTable()); },
         Succeeds(),
         // A folder is no table: the load goes on without names, as the
         // window's load does when no table exists.
         [](const Game&, const CoreLoad& l) {
             EXPECT_EQ(l.catalog.items, kItemsNamedByDefinitions);
             EXPECT_FALSE(l.catalog.itemTablePath.has_value());
         }},

        // The language setting.
        {"an empty language file", [](Game& g) { g.Put(g.LanguageFile(), ""); }, Succeeds(),
         [](const Game& g, const CoreLoad& l) {
             EXPECT_EQ(l.catalog.languageCode, "");
             EXPECT_EQ(l.catalog.itemTablePath, g.CnsItemTable());
             EXPECT_EQ(l.catalog.items, kNamedItems);
         }},
        {"a folder in place of the language file",
         [](Game& g) { g.PutFolder(g.LanguageFile()); },
         Says("File access denied"),
         {}},
        // Without it the command line would go on with the cns tables, which
        // these modules lack: the file is named, on its own line for the window.
        {"a missing language file",
         [](Game& g) {
             fs::remove(g.LanguageFile());
             fs::remove_all(fs::path(g.CnsItemTable()).parent_path());
         },
         [](const Game& g) { return "File not found\n" + platform::FullPath(g.LanguageFile()); },
         {},
         [](const Game& g) { return NoLanguageSetting(g); }},
        {"a missing game folder of the user",
         [](Game& g) {
             fs::remove_all(fs::path(g.LanguageFile()).parent_path());
             fs::remove_all(fs::path(g.CnsItemTable()).parent_path());
         },
         [](const Game& g) { return "Invalid filename\n" + platform::FullPath(g.LanguageFile()); },
         {},
         [](const Game& g) { return NoLanguageSetting(g); }},
        {"a binary language file", [pattern](Game& g) { g.Put(g.LanguageFile(), pattern); },
         Succeeds(),
         [](const Game& g, const CoreLoad& l) {
             EXPECT_EQ(l.catalog.itemTablePath, g.CnsItemTable());
             EXPECT_EQ(l.catalog.items, kNamedItems);
         }},
    };
}

// Language codes that would lead out of the module's languages folder. A table
// put where each one leads is never read: the code names no language, and
// the "cns" tables are used.
const char* const kTraversals[] = {"..",          "../../../..", "../../Demo/x", "..\\..\\x",
                                   "cns/../../x", "/tmp",        "C:\\Windows",  "C:x"};

void ExpectTheLoadToFinish(const Case& c, Game& game) {
    const auto before = Snapshot(game.dir.Path());
    std::string message = c.message(game);
    const std::string program = testsupport::CliProgramPath();
    const std::vector<std::string> gameArgs = {"--game", game.paths.gameFolder};

    const CoreLoad core = LoadWithTheCore(game.paths);
    EXPECT_EQ(core.failure, message) << "the core";
    if (message.empty() && c.check) c.check(game, core);

    auto args = gameArgs;
    args.insert(args.end(), {"show", game.paths.savePath, "--json"});
    const auto shown = RunProgram(program, args);
    if (message.empty()) {
        EXPECT_EQ(shown.code, 0) << shown.err;
        EXPECT_NE(shown.out.find("\"language\": " + cli::JsonString(core.catalog.languageCode)),
                  std::string::npos);
    } else {
        if (c.programMessage) message = c.programMessage(game);
        EXPECT_EQ(shown.code, 1);
        EXPECT_EQ(shown.err, "inveditor-cli: error: " + message + "\n");
        EXPECT_EQ(shown.out, "");
        // A failed load writes nothing, even when asked to.
        args = gameArgs;
        args.insert(args.end(), {"set", game.paths.savePath, "1=0"});
        const auto set = RunProgram(program, args);
        EXPECT_EQ(set.code, 1);
        EXPECT_EQ(set.err, "inveditor-cli: error: " + message + "\n");
    }
    EXPECT_EQ(Snapshot(game.dir.Path()), before) << "a file was changed";
}

TEST(BadInputs, EachEndsWithItsMessageOrItsResultAndWritesNothing) {
    for (const Case& c : BadInputs()) {
        SCOPED_TRACE(c.what);
        Game game;
        c.damage(game);
        ExpectTheLoadToFinish(c, game);
    }
}

TEST(BadInputs, ALanguageCodeThatLeadsOutOfItsFolderIsNotFollowed) {
    for (const char* code : kTraversals) {
        SCOPED_TRACE(code);
        Game game;
        game.Put(game.LanguageFile(), std::string(code) + "\r\n");
        // Where a relative code would lead if it were followed, a table waits
        // that must not be read. (Absolute codes would lead out of the test's
        // folder; nothing is put there.)
        const std::string_view text(code);
        std::string lured;
        if (text.find(':') == std::string_view::npos && text[0] != '/' && text[0] != '\\') {
            lured = game.ModulePath("languages/") + code + game.sep + "item_kinds.csv";
            game.Put(lured, "itm_axe|lured\r\nitm_axe_pl|lured\r\n");
        }
        const Case c{code, {}, Succeeds(), [](const Game& g, const CoreLoad& l) {
                         EXPECT_EQ(l.catalog.itemTablePath, g.CnsItemTable());
                         EXPECT_EQ(l.catalog.items, kNamedItems);
                     }};
        ExpectTheLoadToFinish(c, game);
    }
}

#ifndef _WIN32
// File names on Linux are bytes: a module folder named in a legacy code page.
TEST(BadInputs, AModuleFolderWhoseNameIsNotUtf8LoadsAndPrintsAsValidJson) {
    testsupport::FixtureContents contents;
    contents.module = "\xD6\xD0\xCE\xC4";  // "中文" in GBK
    Game game(contents);
    const auto before = Snapshot(game.dir.Path());

    const CoreLoad core = LoadWithTheCore(game.paths);
    ASSERT_EQ(core.failure, "");
    EXPECT_EQ(core.catalog.moduleName, contents.module);
    EXPECT_EQ(core.catalog.items, kNamedItems);
    EXPECT_EQ(core.catalog.modifiers, kNamedModifiers);

    const auto shown =
        RunProgram(testsupport::CliProgramPath(),
                   {"--game", game.paths.gameFolder, "show", game.paths.savePath, "--json"});
    ASSERT_EQ(shown.code, 0) << shown.err;
    EXPECT_NE(shown.out.find("\"module\": \"\uFFFD\uFFFD\uFFFD\uFFFD\""), std::string::npos);
    EXPECT_EQ(Snapshot(game.dir.Path()), before);
}
#endif

}  // namespace
