/*
 * Drives an editor form on a fake view to check when the game folder is asked for, what a refused
 * or accepted answer changes, and how a save reaches the form at the start, by the dialog or by a
 * drop. The view records each question, dialog and error, so the tests can tell a step that was
 * not reached from one that failed. Answers are placed in the view before the call that asks for
 * them. The later tests need no form: they pass argument lists to the parser and to the function
 * that answers help, version and usage errors as text with a code.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "catalog/folder_locations.h"
#include "form/window_arguments.h"
#include "form/window_texts.h"
#include "form/window_usage.h"
#include "form_harness.h"
#include "platform/error.h"
#include "platform/messages.h"
#include "platform/native_file.h"

namespace {

using form::FormState;
using form::WindowLanguage;
using formtest::kTitle;
using session::RememberedFolders;

// A form that was given no game folder, with its folders remembered in a
// file of its own, and a game beside it to be chosen.
struct WithoutGameFolder {
    // The form gets no folder and, by default, nothing is remembered either, so a load has to ask.
    // The fixture game is still written to disk, which lets a test answer the question with a real
    // folder.
    explicit WithoutGameFolder(WindowLanguage language = WindowLanguage::Chinese,
                               const std::string& rememberedSaves = "")
        : game(testsupport::WriteFixtureGame(dir, {.folder = "t"})),
          rememberedPath(dir / "cfg/inveditor/remembered.conf"),
          remembered(Prepared(rememberedPath, rememberedSaves)),
          form(view, std::nullopt, kTitle, language, &remembered) {
        form.FormCreate();
    }
    // The file's path, with the saves' folder remembered in it when one is given.
    static std::string Prepared(const std::string& path, const std::string& saves) {
        // The game folder is written empty, so remembering the saves' folder alone does not spare
        // the question. With no saves' folder no file is created, which the refusal test relies on
        // when it checks that none exists.
        if (!saves.empty()) session::WriteRemembered(path, {"", saves});
        return path;
    }
    // Reads the file afresh instead of asking the object in memory, so it shows what was really
    // written.
    RememberedFolders OnDisk() const { return session::ReadRemembered(rememberedPath); }

    // Members are initialised in this order, whatever the constructor's list says: the directory
    // before the game written into it, the path before the file object made from it, and the view
    // and remembered folders before the form that is given them. Destruction runs backwards, so
    // the form goes first and the directory last.
    testsupport::TempDir dir;
    testsupport::FixturePaths game;
    std::string rememberedPath;
    session::RememberedFile remembered;
    formtest::FakeView view;
    form::EditorForm form;
};

TEST(FormGameFolder, AskedBeforeTheFirstLoadAndThenRemembered) {
    WithoutGameFolder h(WindowLanguage::Chinese, "/remembered/saves/");
    // A cancelled question ends the load before its dialog.
    h.form.Button1Click();
    EXPECT_EQ(h.view.folderQuestions,
              std::vector<std::string>{std::string(h.form.Texts().chooseGameFolder)});
    // No dialog was opened, so the cancelled question alone stopped the load.
    EXPECT_TRUE(h.view.dialogFilters.empty());
    EXPECT_EQ(h.form.State(), FormState::Waiting);

    h.view.AnswerFolder(h.game.gameFolder);
    h.view.Answer(h.game.savePath);
    h.form.Button1Click();
    ASSERT_TRUE(h.view.errors.empty()) << h.view.errors[0].text;
    EXPECT_EQ(h.form.State(), FormState::Loaded);
    EXPECT_EQ(h.form.Session()->Catalog().items.at(1), "itm_axe 斧");
    // The dialog started where the last save was opened.
    EXPECT_EQ(h.view.dialogStarts, std::vector<std::string>{"/remembered/saves/"});
    // The saves' folder is taken from the full path of the save just loaded, so it replaces the
    // one remembered before.
    const RememberedFolders expected{h.game.gameFolder,
                                     catalog::FolderPartOf(platform::FullPath(h.game.savePath))};
    EXPECT_EQ(h.remembered.Folders(), expected);
#ifndef _WIN32
    // The file holds Linux paths only: nothing is remembered on Windows.
    EXPECT_EQ(h.OnDisk(), expected);
#endif
    // One question was cancelled and one answered; the cancelled one did not stop the form from
    // asking again.
    EXPECT_EQ(h.view.folderQuestions.size(), 2u);
}

TEST(FormGameFolder, AFolderWithoutModulesIsRefusedInTheWindowsLanguage) {
    for (WindowLanguage language : {WindowLanguage::Chinese, WindowLanguage::English}) {
        SCOPED_TRACE(static_cast<int>(language));
        WithoutGameFolder h(language);
        const std::string notAGame = h.dir / "t/user";
        h.view.AnswerFolder(notAGame);
        // A loadable save stands ready, so a form that went on after the refusal would open the
        // dialog and be caught below.
        h.view.Answer(h.game.savePath);
        h.form.Button1Click();

        ASSERT_EQ(h.view.errors.size(), 1u);
        EXPECT_EQ(h.view.errors[0].caption, kTitle);
        EXPECT_EQ(h.view.errors[0].text,
                  platform::FormatMessage(h.form.Texts().notAGameFolder, notAGame));
        // The comparison above builds its expected text from the same template, so it would still
        // pass if the template dropped the folder; this check would not.
        EXPECT_NE(h.view.errors[0].text.find(notAGame), std::string::npos);
        EXPECT_TRUE(h.view.dialogFilters.empty());
        EXPECT_EQ(h.form.State(), FormState::Waiting);
        EXPECT_EQ(h.OnDisk(), RememberedFolders{});
        EXPECT_FALSE(std::filesystem::exists(platform::FsPath(h.rememberedPath)));
    }
    // Without this, the loop would pass even if both languages held the same text.
    EXPECT_NE(form::WindowTextsIn(WindowLanguage::Chinese).notAGameFolder,
              form::WindowTextsIn(WindowLanguage::English).notAGameFolder);
}

TEST(FormGameFolder, ASaveGivenAtTheStartLoadsAsIfChosenAfterTheQuestion) {
    // Given the game folder: the save loads, and nothing is asked.
    formtest::FormHarness given;
    given.form.Start(given.game.savePath);
    EXPECT_EQ(given.form.State(), FormState::Loaded);
    EXPECT_TRUE(given.view.folderQuestions.empty());
    EXPECT_TRUE(given.view.dialogFilters.empty());
    // With the folder known, a start without a save has nothing to ask; the same call on a form
    // without a folder does ask.
    given.form.Start(std::nullopt);
    EXPECT_TRUE(given.view.folderQuestions.empty());

    // Without one, the question comes first.
    WithoutGameFolder asked;
    asked.view.AnswerFolder(asked.game.gameFolder);
    asked.form.Start(asked.game.savePath);
    EXPECT_EQ(asked.form.State(), FormState::Loaded);
    EXPECT_EQ(asked.view.folderQuestions.size(), 1u);
    EXPECT_TRUE(asked.view.dialogFilters.empty());

    // A save that does not load fails as one chosen in the dialog does.
    formtest::FormHarness broken;
    broken.form.Start(broken.dir / "missing.sav");
    ASSERT_EQ(broken.view.errors.size(), 1u);
    EXPECT_EQ(broken.view.errors[0].text, "Stream read error.");
}

TEST(FormGameFolder, WithoutASaveTheStartAsksAtOnceAndADroppedSaveAsksToo) {
    WithoutGameFolder h;
    h.form.Start(std::nullopt);
    // The question gets no answer here, so the form stays waiting and the drop below has to ask
    // again.
    EXPECT_EQ(h.view.folderQuestions.size(), 1u);
    EXPECT_EQ(h.form.State(), FormState::Waiting);

    h.view.AnswerFolder(h.game.gameFolder);
    h.form.FileDropped(h.game.savePath);
    EXPECT_EQ(h.view.folderQuestions.size(), 2u);
    EXPECT_EQ(h.form.State(), FormState::Loaded);
}

TEST(WindowArguments, GameFolderSaveHelpAndVersion) {
    // Help and version default to false, so rows that expect neither leave them out. The rows also
    // fix precedence: help wins over a save or an unknown option before it, version wins over a
    // missing folder, and after "--" even "--game" is a save.
    struct Case {
        std::vector<std::string> args;
        std::optional<std::string> game, save;
        bool help = false, version = false;
    } cases[] = {
        {{}, {}, {}},
        {{"a.sav"}, {}, "a.sav"},
        {{"--game", "/g", "a.sav"}, "/g", "a.sav"},
        {{"a.sav", "--game=/g"}, "/g", "a.sav"},
        {{"--", "--game"}, {}, "--game"},
        {{"-"}, {}, "-"},
        {{"a.sav", "--help"}, {}, {}, true},
        {{"--bogus", "-h"}, {}, {}, true},
        {{"--version", "--game"}, {}, {}, false, true},
    };
    for (const Case& c : cases) {
        const form::WindowArguments a = form::ParseWindowArguments(c.args);
        EXPECT_EQ(a.gameFolder, c.game);
        EXPECT_EQ(a.save, c.save);
        EXPECT_EQ(a.help, c.help);
        EXPECT_EQ(a.version, c.version);
    }
}

TEST(WindowArguments, WhatDoesNotFitIsAUsageErrorAnsweredWithoutAWindow) {
    // Each row names the first argument that does not fit: of two saves the second is reported,
    // and a repeated "--game" is reported by its name. A "--" after "--game" is not taken as the
    // folder.
    struct Case {
        std::vector<std::string> args;
        const char* error;
    } cases[] = {
        {{"--bogus"}, "unexpected argument '--bogus'"},
        {{"-x"}, "unexpected argument '-x'"},
        {{"a.sav", "b.sav"}, "unexpected argument 'b.sav'"},
        {{"--game"}, "--game needs a folder"},
        {{"--game", "--", "a.sav"}, "--game needs a folder"},
        {{"--game="}, "--game needs a folder"},
        {{"--game", "/a", "--game", "/b"}, "unexpected argument '--game'"},
    };
    for (const Case& c : cases) {
        form::WindowArguments parsed;
        // Reset for each case to a value no answer gives, so every case must set the 2 itself.
        int code = -1;
        const std::optional<std::string> answer = form::AnswerWithoutWindow(c.args, parsed, code);
        ASSERT_TRUE(answer) << c.error;
        EXPECT_EQ(code, 2);
        // Only the first line is compared; the usage text that follows is looked for separately.
        EXPECT_EQ(answer->substr(0, answer->find('\n')), std::string("inveditor: ") + c.error);
        EXPECT_NE(answer->find("Usage:\n  inveditor [--game DIR] [SAVE]"), std::string::npos);
    }
    form::WindowArguments parsed;
    int code = -1;
    EXPECT_EQ(form::AnswerWithoutWindow({"--version"}, parsed, code), "inveditor 1.1.0\n");
    EXPECT_EQ(code, 0);
    EXPECT_EQ(form::AnswerWithoutWindow({"--help"}, parsed, code), form::msg::kWindowUsage);
    // The calls above left 0 here. When a window is wanted there is no answer, the code must stay
    // untouched, and the parsed arguments are what the caller goes on with.
    code = -1;
    EXPECT_EQ(form::AnswerWithoutWindow({"--game", "/g", "a.sav"}, parsed, code), std::nullopt);
    EXPECT_EQ(code, -1);
    EXPECT_EQ(parsed.save, "a.sav");
}

// On Windows the help is a message box in the window's language, with the
// system's own words for the folder rules, and the box breaks its lines.
TEST(WindowArguments, TheWindowsHelpSpeaksTheWindowsLanguageAndItsFolderRules) {
    const struct {
        form::WindowLanguage language;
        std::string unexpected;
    } cases[] = {
        {form::WindowLanguage::Chinese, "inveditor: 未知的参数 '-x'"},
        {form::WindowLanguage::English, "inveditor: unexpected argument '-x'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.language));
        const form::WindowUsageTexts& texts = form::WindowsWindowUsage(c.language);
        form::WindowArguments parsed;
        int code = -1;
        const std::optional<std::string> help =
            form::AnswerWithoutWindow({"--help"}, parsed, code, texts);
        ASSERT_TRUE(help);
        EXPECT_EQ(code, 0);
        for (const char* said : {"inveditor.exe [--game", "%INVEDITOR_GAME%", "Modules"}) {
            EXPECT_NE(help->find(said), std::string::npos) << said;
        }
        // The last of these does not match "inveditor.exe [--game", because ".exe" stands between
        // the name and the bracket.
        for (const char* unsaid : {"$INVEDITOR_GAME", "Linux", "inveditor [--game"}) {
            EXPECT_EQ(help->find(unsaid), std::string::npos) << unsaid;
        }
        // Each paragraph is one line, which the box breaks where it fits.
        std::size_t from = 0;
        // Each pass takes the text up to the next line break and moves one past it; text after the
        // last break is not checked.
        for (std::size_t end; (end = help->find('\n', from)) != std::string::npos; from = end + 1) {
            const std::string line = help->substr(from, end - from);
            // The size counts bytes, so a Chinese line passes this limit with fewer characters
            // than an English one. Shorter lines, such as headings, may end without a full stop.
            if (line.size() > 60) {
                EXPECT_TRUE(line.ends_with(".") || line.ends_with("。")) << line;
            }
        }
        const std::optional<std::string> error =
            form::AnswerWithoutWindow({"-x"}, parsed, code, texts);
        ASSERT_TRUE(error);
        EXPECT_EQ(code, 2);
        EXPECT_EQ(error->substr(0, error->find('\n')), c.unexpected);
        // A usage error is its own first line followed by the whole help, in the same language.
        EXPECT_TRUE(error->ends_with(*help));
    }
    EXPECT_NE(form::WindowsWindowUsage(form::WindowLanguage::Chinese).usage,
              form::WindowsWindowUsage(form::WindowLanguage::English).usage);
}

}  // namespace
