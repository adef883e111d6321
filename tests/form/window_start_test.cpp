/*
 * Checks which game folder a window starts with and how the form stands after the start. A folder
 * named in the arguments comes before the one in the remembered file, and with neither there is
 * none. The form is built with that folder and goes through FormCreate before Begin; afterwards it
 * has loaded the named save, or waits with one question for the folder asked.
 */
#include "form/window_start.h"

#include <gtest/gtest.h>

#include "fake_view.h"
#include "form_harness.h"
#include "support/scoped_variable.h"

namespace {

using form::WindowArguments;
using form::WindowStart;

struct Game {
    // Declared first because the fixture game below is written into it.
    testsupport::TempDir dir;
    testsupport::FixturePaths game = testsupport::WriteFixtureGame(dir, {.folder = "t"});
    // The window's own folder holds no game, and nothing names one.
    testsupport::ScopedVariable noGame{"INVEDITOR_GAME", std::nullopt};
};

TEST(WindowStart, FindsTheGameFolderByTheFirstWayThatGivesOne) {
    Game g;
    const std::string file = g.dir / "remembered.conf";
    session::WriteRemembered(file, {g.game.gameFolder, ""});
    const std::string elsewhere = g.dir / "elsewhere";

    WindowArguments named;
    named.gameFolder = elsewhere;
    // The folder elsewhere is never created, so a named folder is given back without having to
    // exist.
    const WindowStart given(named, file);
    EXPECT_EQ(given.GameFolder(), elsewhere);  // as named, before the remembered one

#ifndef _WIN32
    // The file holds Linux paths only.
    WindowStart remembered({}, file);
    EXPECT_EQ(remembered.GameFolder(), g.game.gameFolder);
    ASSERT_NE(remembered.Remembered(), nullptr);
    EXPECT_EQ(remembered.Remembered()->Folders().gameFolder, g.game.gameFolder);
#endif

    // Without a file there is nothing remembered, and Remembered() is null.
    WindowStart none({}, std::nullopt);
    EXPECT_EQ(none.GameFolder(), std::nullopt);
    EXPECT_EQ(none.Remembered(), nullptr);
}

TEST(WindowStart, BeginsWithTheSaveOfTheCommandLineOrTheQuestionForTheGame) {
    Game g;
    WindowArguments withSave;
    withSave.gameFolder = g.game.gameFolder;
    withSave.save = g.game.savePath;
    const WindowStart start(withSave, std::nullopt);
    formtest::FakeView view;
    form::EditorForm form(view, start.GameFolder(), formtest::kTitle);
    form.FormCreate();
    start.Begin(form);
    EXPECT_EQ(form.State(), form::FormState::Loaded);
    EXPECT_TRUE(view.errors.empty());

    const WindowStart bare({}, std::nullopt);
    formtest::FakeView asked;
    form::EditorForm waiting(asked, bare.GameFolder(), formtest::kTitle);
    waiting.FormCreate();
    bare.Begin(waiting);
    EXPECT_EQ(asked.folderQuestions.size(), 1U);
    EXPECT_EQ(waiting.State(), form::FormState::Waiting);
}

}  // namespace
