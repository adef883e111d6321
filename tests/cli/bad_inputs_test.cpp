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
using testsupport::FixturePaths;
using testsupport::RunProgram;
using testsupport::TempDir;

// What the core makes of a save, loaded as the window loads it.
struct CoreLoad {
    std::string failure;  // empty when the load succeeded
    savefile::SlotNumbers slot1;
    catalog::Catalog catalog;
};

CoreLoad LoadWithTheCore(const FixturePaths& paths) {
    CoreLoad load;
    try {
        const session::SaveSession s = session::SaveSession::Open(paths.gameFolder, paths.savePath,
                                                                  session::MissingSave::NoBlock);
        load.slot1 = {s.Slot(1).item, s.Slot(1).modifier};
        load.catalog = s.Catalog();
    } catch (const platform::Error& e) {
        load.failure = e.Message();
    }
    return load;
}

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

const EntryList kNamedItems = {"itm_no_item 无", "itm_axe 斧", "itm_bow 弓", "itm_sword 剑",
                               "itm_shield 盾"};
// Where no table names them, the items bear their definitions' names.
const EntryList kItemsNamedByDefinitions = {"itm_no_item itm no item name", "itm_axe itm axe name",
                                            "itm_bow itm bow name", "itm_sword itm sword name",
                                            "itm_shield itm shield name"};
const EntryList kNamedModifiers = {"imod_plain 普通", "imod_sharp 锋利", "imod_rusty 生锈"};

// The game of a case, where the damage is done.
struct Game {
    TempDir dir;
    FixturePaths paths;
    char sep = '/';

    explicit Game(const testsupport::FixtureContents& contents = {})
        : paths(testsupport::WriteFixtureGame(dir, contents)), sep(paths.gameFolder.back()) {}

    std::string ModulePath(std::string_view rest) const {
        std::string path = paths.gameFolder + "Modules" + sep + "Demo" + sep;
        for (char c : rest) path += c == '/' ? sep : c;
        return path;
    }
    std::string ItemDefinitions() const { return ModulePath("item_kinds1.txt"); }
    std::string ModifierDefinitions() const {
        return paths.gameFolder + "Data" + sep + "item_modifiers.txt";
    }
    std::string LanguageFile() const {
        return paths.userFolder + "Tessilune" + sep + "language.txt";
    }
    std::string CnsItemTable() const { return ModulePath("languages/cns/item_kinds.csv"); }

    void Put(const std::string& path, std::string_view bytes) const {
        fs::remove_all(path);
        fs::create_directories(fs::path(path).parent_path());
        std::FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr) << path;
        ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), f), bytes.size());
        std::fclose(f);
    }
    void PutFolder(const std::string& path) const {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    void PutSave(const std::vector<std::uint8_t>& bytes) const {
        Put(paths.savePath, std::string(bytes.begin(), bytes.end()));
    }
};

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

std::uint64_t BytesReadSoFar() {
    std::ifstream io("/proc/self/io");
    std::string key;
    std::uint64_t value = 0;
    while (io >> key >> value) {
        if (key == "rchar:") return value;
    }
    return 0;
}

// A save of 1 GiB that takes no room on disk: its block and anchor at the end,
// nothing but zeros before. The load reads it in one pass and holds it once.
TEST(BadInputs, A1GiBSaveIsReadInOnePassAndHeldOnce) {
    constexpr std::int64_t kSize = std::int64_t{1} << 30;
    Game game;
    {
        const int fd = ::open(game.paths.savePath.c_str(), O_WRONLY | O_TRUNC);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::ftruncate(fd, kSize), 0);
        const std::uint8_t record[8] = {3, 0, 0, 0, 0, 0, 0, 2};
        const std::uint8_t anchor[3] = {0xAB, 0xCD, 0xEF};
        ASSERT_EQ(::pwrite(fd, record, 8, kSize - 24 - 856), 8);
        ASSERT_EQ(::pwrite(fd, anchor, 3, kSize - 24), 3);
        ::close(fd);
    }

    const std::uint64_t readBefore = BytesReadSoFar();
    const CoreLoad core = LoadWithTheCore(game.paths);
    const std::uint64_t read = BytesReadSoFar() - readBefore;
    ASSERT_EQ(core.failure, "");
    EXPECT_EQ(core.slot1, (savefile::SlotNumbers{3, 2}));
    EXPECT_GE(read, static_cast<std::uint64_t>(kSize));
    EXPECT_LT(read, static_cast<std::uint64_t>(kSize) + (1u << 20)) << "more than one pass";

    const auto shown =
        RunProgram(testsupport::CliProgramPath(),
                   {"--game", game.paths.gameFolder, "show", game.paths.savePath, "--json"});
    ASSERT_EQ(shown.code, 0) << shown.err;
    EXPECT_NE(shown.out.find("\"anchor_offset\": " + std::to_string(kSize - 24)),
              std::string::npos);
    EXPECT_NE(shown.out.find("{\"slot\": 1, \"item\": 3, \"item_entry\": \"itm_sword 剑\""),
              std::string::npos);
    // The largest child so far is this one: a second copy of the save would
    // take it past 2 GiB.
    rusage usage{};
    ASSERT_EQ(::getrusage(RUSAGE_CHILDREN, &usage), 0);
    const std::int64_t peakBytes = std::int64_t{usage.ru_maxrss} * 1024;
    EXPECT_LT(peakBytes, kSize + kSize / 2) << "the program held more than one copy";
}
// A sparse file of `size` zero bytes, taking no room on disk.
void PutSparse(const std::string& path, std::int64_t size) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0) << path;
    ASSERT_EQ(::ftruncate(fd, size), 0);
    ::close(fd);
}

// Listing the items or the modifiers takes the game's files and the save's
// name, never the save's bytes: the core reads none of a 1 GiB save, and the
// command lists as it does for a small save where the save could not be held.
TEST(BadInputs, ListingTheEntriesOfA1GiBSaveReadsNoneOfIt) {
    Game small;
    Game huge;
    PutSparse(huge.paths.savePath, std::int64_t{1} << 30);

    const std::uint64_t readBefore = BytesReadSoFar();
    const catalog::Catalog lists = session::OpenCatalog(huge.paths.gameFolder, huge.paths.savePath);
    EXPECT_LT(BytesReadSoFar() - readBefore, std::uint64_t{1} << 20);
    EXPECT_EQ(lists.items, kNamedItems);
    EXPECT_EQ(lists.modifiers, kNamedModifiers);

    for (const char* verb : {"items", "modifiers"}) {
        auto run = [&](const Game& game, const char* limit) {
            return RunProgram("/bin/sh",
                              {"-c", std::string(limit) + "exec \"$0\" \"$@\"",
                               testsupport::CliProgramPath(), "--game", game.paths.gameFolder, verb,
                               game.paths.savePath, "--find", "i", "--json"});
        };
        const auto expected = run(small, "");
#ifdef __SANITIZE_ADDRESS__
        // AddressSanitizer reserves more address space than the limit allows.
        const auto listed = run(huge, "");
#else
        const auto listed = run(huge, "ulimit -v 262144 && ");
#endif
        ASSERT_EQ(listed.code, 0) << verb << ": " << listed.err;
        EXPECT_EQ(listed.out, expected.out) << verb;
        EXPECT_NE(listed.out, "[]\n") << verb;
    }
}

// A first line of 1 GiB in the language setting is no language code: it is
// read only as far as a code can go and the names come from "cns".
TEST(BadInputs, AHugeLanguageLineIsReadOnlyAsFarAsACodeCanGo) {
    Game game;
    PutSparse(game.LanguageFile(), std::int64_t{1} << 30);

    const std::uint64_t readBefore = BytesReadSoFar();
    const CoreLoad core = LoadWithTheCore(game.paths);
    const std::uint64_t read = BytesReadSoFar() - readBefore;
    ASSERT_EQ(core.failure, "");
    EXPECT_EQ(core.catalog.languageCode.size(), catalog::kLongestLanguageCode + 1);
    EXPECT_EQ(core.catalog.itemTablePath, game.CnsItemTable());
    EXPECT_EQ(core.catalog.items, kNamedItems);
    EXPECT_LT(read, std::uint64_t{1} << 20);
}

// Out of memory is reported like any other failure, not as a crash.
TEST(BadInputs, OutOfMemoryIsAMessageAndExitCode1) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit allows";
#endif
    Game game;
    const std::int64_t size = std::int64_t{1} << 30;
    PutSparse(game.paths.savePath, size);
    const auto r = RunProgram(
        "/bin/sh", {"-c", "ulimit -v 262144 && exec \"$0\" \"$@\"", testsupport::CliProgramPath(),
                    "--game", game.paths.gameFolder, "show", game.paths.savePath});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err, "inveditor-cli: error: " + std::string(platform::msg::kOutOfMemory) + "\n");
    EXPECT_EQ(r.out, "");
}
#endif

}  // namespace
