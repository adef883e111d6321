#include <gtest/gtest.h>

#include <filesystem>

#include "form_harness.h"
#include "platform/native_file.h"

namespace {

using form::Control;
using form::FormState;
using formtest::FormHarness;

// The number that each row of the slot list starts with, past the spacing
// that right-aligns it.
std::vector<std::string> SlotNumbersOf(const std::vector<std::string>& rows) {
    std::vector<std::string> numbers;
    for (const std::string& row : rows) {
        const std::size_t from = row.find_first_of("0123456789");
        numbers.push_back(row.substr(from, row.find(' ', from) - from));
    }
    return numbers;
}

// The rows expected in the slot list after a load: "1" to "96", counted from one and not from
// zero.
std::vector<std::string> SlotNumbers() {
    std::vector<std::string> numbers;
    for (int i = 1; i <= 96; ++i) numbers.push_back(std::to_string(i));
    return numbers;
}

void ExpectLoaded(const FormHarness& h) {
    EXPECT_EQ(h.form.State(), FormState::Loaded);
    EXPECT_EQ(h.view.EnabledButtons(), "23");
    EXPECT_EQ(h.view.ShownLists(), "123");
    EXPECT_EQ(SlotNumbersOf(h.view.Entries(Control::ListBox2)), SlotNumbers());
    EXPECT_EQ(h.view.ItemIndex(Control::ListBox1), 0);
    EXPECT_EQ(h.view.ItemIndex(Control::ListBox3), 0);
    EXPECT_EQ(h.view.ItemIndex(Control::ListBox2), -1);
}

TEST(FormLoad, ShowsTheListsWithNamesAndSelectsTheirFirstEntries) {
    FormHarness h;
    // A snapshot by value: the form moves on after the paint, so state read once the load has
    // ended would say nothing about the moment of painting.
    struct AtPaint {
        bool loadingShown;
        std::string enabled;
        FormState state;
    };
    std::vector<AtPaint> paints;
    h.view.onPaint = [&] {
        paints.push_back(
            {h.view.Visible(Control::Label4), h.view.EnabledButtons(), h.form.State()});
    };

    h.PressLoad(h.game.savePath);

    EXPECT_TRUE(h.view.errors.empty());
    EXPECT_EQ(h.view.dialogFilters, std::vector<std::string>{"存档|*.sav"});
    ExpectLoaded(h);
    EXPECT_EQ(h.view.Entries(Control::ListBox1),
              (std::vector<std::string>{"itm_no_item 无", "itm_axe 斧", "itm_bow 弓",
                                        "itm_sword 剑", "itm_shield 盾"}));
    EXPECT_EQ(h.view.Entries(Control::ListBox3),
              (std::vector<std::string>{"imod_plain 普通", "imod_sharp 锋利", "imod_rusty 生锈"}));
    EXPECT_EQ(h.view.Fields(), (std::vector<std::string>{"", "", ""}));
    EXPECT_EQ(h.form.Session()->SavePath(), platform::FullPath(h.game.savePath));
    EXPECT_EQ(h.Numbers(1), std::make_pair(1, 1));
    EXPECT_EQ(h.Numbers(2), std::make_pair(2, 2));
    // "loading.." is painted once, while the load still runs.
    ASSERT_EQ(paints.size(), 1u);
    EXPECT_TRUE(paints[0].loadingShown);
    EXPECT_EQ(paints[0].enabled, "");
    EXPECT_EQ(paints[0].state, FormState::Loading);

    // A completed load cannot be run again.
    h.PressLoad(h.game.savePath);
    // Still one dialog: the second press ends before it even asks for a file.
    EXPECT_EQ(h.view.dialogFilters.size(), 1u);
}

// The dialog is cancelled, which is enough, since its filter is recorded when it opens. The
// expected text comes from the form's own texts, so a new wording does not break the test; the
// last check makes sure it is not the Chinese one.
TEST(FormLoad, TheDialogSpeaksTheWindowsLanguage) {
    FormHarness h({}, form::WindowLanguage::English);
    h.PressLoad(std::nullopt);
    EXPECT_EQ(h.view.dialogFilters,
              std::vector<std::string>{std::string(h.form.Texts().saveFilesFilter) + "|*.sav"});
    EXPECT_NE(h.view.dialogFilters[0], "存档|*.sav");
}

// Pressed again where the load paints "loading..", as an impatient user
// would: the press must not start a second load inside the first.
TEST(FormLoad, LoadButtonTakesNoPressWhileALoadRuns) {
    FormHarness h;
    // The hook presses from inside the outer press. If that press were let through, it would open
    // a dialog of its own and the count of filters below would exceed one.
    h.view.onPaint = [&] { h.PressLoad(h.game.savePath); };

    h.PressLoad(h.game.savePath);

    EXPECT_EQ(h.view.dialogFilters.size(), 1u);
    EXPECT_TRUE(h.view.errors.empty());
    ExpectLoaded(h);
}

TEST(FormLoad, CancelOrFailureEndsTheLoadAndALaterOneGoesThrough) {
    struct Case {
        const char* what;
        void (*spoil)(const testsupport::FixturePaths&, std::optional<std::string>& answer);
        std::string error;  // the shown text starts with this; empty: none shown
        FormState state;
        const char* shown;  // the lists and "loading.."
    } cases[] = {
        {"cancelled dialog",
         [](const testsupport::FixturePaths&, std::optional<std::string>& answer) {
             answer.reset();
         },
         "", FormState::Waiting, ""},
        {"missing save",
         [](const testsupport::FixturePaths& g, std::optional<std::string>& answer) {
             answer = g.savePath + ".typed-name";
         },
         "Stream read error.", FormState::BrokenOff, "L"},
        {"save shorter than its anchor",
         [](const testsupport::FixturePaths& g, std::optional<std::string>&) {
             std::filesystem::resize_file(g.savePath, 10);
         },
         "Stream read error.", FormState::Waiting, ""},
        {"no item definitions",
         [](const testsupport::FixturePaths& g, std::optional<std::string>&) {
             std::filesystem::remove(g.gameFolder + "Modules/Demo/item_kinds1.txt");
         },
         "Cannot open file \"", FormState::BrokenOff, "L"},
        {"no language setting",
         [](const testsupport::FixturePaths& g, std::optional<std::string>&) {
             std::filesystem::remove(g.userFolder + "Tessilune/language.txt");
         },
         "File not found\n", FormState::BrokenOff, "L"},  // the file on the next line
        {"no user's game folder",
         [](const testsupport::FixturePaths& g, std::optional<std::string>&) {
             std::filesystem::remove_all(g.userFolder + "Tessilune");
         },
         "Invalid filename\n", FormState::BrokenOff, "L"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FormHarness h;
        std::optional<std::string> answer = h.game.savePath;
        c.spoil(h.game, answer);

        h.PressLoad(answer);

        const std::size_t shownErrors = c.error.empty() ? 0 : 1;
        ASSERT_EQ(h.view.errors.size(), shownErrors);
        if (shownErrors) {
            EXPECT_EQ(h.view.errors[0].text.rfind(c.error, 0), 0u) << h.view.errors[0].text;
            EXPECT_EQ(h.view.errors[0].caption, formtest::kTitle);
        }
        EXPECT_EQ(h.form.State(), c.state);
        EXPECT_EQ(h.view.ShownLists(), c.shown);
        EXPECT_EQ(h.view.EnabledButtons(), "1");
        EXPECT_EQ(h.form.Session(), nullptr);

        // A cancel now loads nothing, not even the file that failed.
        h.PressLoad(std::nullopt);
        EXPECT_EQ(h.view.errors.size(), shownErrors);
        EXPECT_EQ(h.form.State(), c.state);

        // With the game put back as it was, the load goes through.
        testsupport::WriteFixtureGame(h.dir);
        h.PressLoad(h.game.savePath);
        EXPECT_EQ(h.view.errors.size(), shownErrors);
        ExpectLoaded(h);
        EXPECT_EQ(h.view.Entries(Control::ListBox1).size(), 5u);
        EXPECT_EQ(h.view.dialogFilters.size(), 3u);
    }
}

TEST(FormLoad, ModuleWithoutNameTablesLoadsWithTheDefinitionsNames) {
    struct Case {
        bool itemTable;
        bool modifierTable;
        const char* firstItem;
        const char* firstModifier;
    } cases[] = {
        {false, true, "itm_no_item itm no item name", "imod_plain 普通"},
        {true, false, "itm_no_item 无", "imod_plain imod plain name"},
        {false, false, "itm_no_item itm no item name", "imod_plain imod plain name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("item table ") + (c.itemTable ? "yes" : "no") +
                     ", modifier table " + (c.modifierTable ? "yes" : "no"));
        testsupport::FixtureContents contents;
        contents.languageCode = "en";  // and no "cns" fallback either
        contents.writeItemTable = c.itemTable;
        contents.writeModifierTable = c.modifierTable;
        FormHarness h(contents);

        h.PressLoad(h.game.savePath);

        EXPECT_TRUE(h.view.errors.empty());
        ExpectLoaded(h);
        EXPECT_EQ(h.view.Entries(Control::ListBox1)[0], c.firstItem);
        EXPECT_EQ(h.view.Entries(Control::ListBox3)[0], c.firstModifier);
    }
}

}  // namespace

namespace {

using form::Control;
using form::FormState;
using formtest::FormHarness;

// The window is closed while the load still runs, from the load button or a
// drop: closing waits for the load's end, whether it loads or fails, and then
// the window closes with nothing asked or written.
TEST(FormLoad, ClosingDuringALoadWaitsForItsEnd) {
    struct Case {
        const char* what;
        bool dropped;
        bool fails;  // the module's item definitions are missing
        FormState state;
    } cases[] = {
        {"load button", false, false, FormState::Loaded},
        {"dropped save", true, false, FormState::Loaded},
        {"load that fails", false, true, FormState::BrokenOff},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FormHarness h;
        if (c.fails) std::filesystem::remove(h.game.gameFolder + "Modules/Demo/item_kinds1.txt");
        // Taken before the load, to show at the end that closing wrote nothing to the save.
        const auto before = testsupport::ReadBytes(h.game.savePath);
        std::vector<std::string> events;
        // Asks to close in the middle of the load. The form must refuse and must not have closed
        // the view yet; a close at that point would add a second event and fail the comparison
        // below.
        h.view.onPaint = [&] {
            events.push_back(h.form.CloseQuery() ? "closes at once" : "close waits");
            if (h.view.closes) events.push_back("closed during the load");
        };

        if (c.dropped) {
            h.form.FileDropped(h.game.savePath);
        } else {
            h.PressLoad(h.game.savePath);
        }

        EXPECT_EQ(h.view.backgroundRuns, 1);
        EXPECT_EQ(events, std::vector<std::string>{"close waits"});
        EXPECT_EQ(h.view.errors.size(), c.fails ? 1u : 0u);
        // The refused request is remembered: the form closes the window itself, once, when the
        // load ends, after a failure as well.
        EXPECT_EQ(h.view.closes, 1);
        EXPECT_EQ(h.form.State(), c.state);
        EXPECT_TRUE(h.view.closeQuestions.empty());
        EXPECT_EQ(testsupport::ReadBytes(h.game.savePath), before);
        // Asked again, as the window asks once the load has ended, it closes.
        EXPECT_TRUE(h.form.CloseQuery());
        // Agreeing to close must not trigger another close, so the count stays at one.
        EXPECT_EQ(h.view.closes, 1);
    }
}

// A large save takes a while to read: "loading.." stands from the start.
TEST(FormLoad, LoadingStandsFromTheStartOfTheLoad) {
    FormHarness h;
    std::string shownAtStart;
    // Runs as the background work begins, so "L" here means that the lists were hidden and
    // "loading.." shown before any reading was done.
    h.view.onBackground = [&] { shownAtStart = h.view.ShownLists(); };

    h.PressLoad(h.game.savePath);

    EXPECT_EQ(shownAtStart, "L");
    EXPECT_EQ(h.form.State(), FormState::Loaded);
    EXPECT_EQ(h.view.ShownLists(), "123");
}

// A load over a save whose save was refused (the game wrote the file): while
// it runs, neither modify nor save nor a drop does anything to the save that
// is still loaded.
TEST(FormLoad, NoOtherCommandRunsWhileALoadRuns) {
    FormHarness h;
    ASSERT_TRUE(h.Load());
    h.ChooseSlot(1);
    h.view.UserSelects(Control::ListBox1, 3);
    h.form.Button2Click();
    h.GameWritesTheSave(formtest::DefaultSaveWith({{2, {3, 0, 0, 0, 0, 0, 0, 0}}}));
    h.form.Button3Click();
    ASSERT_EQ(h.view.errors.size(), 1u);
    ASSERT_EQ(h.view.EnabledButtons(), "123");
    const auto gameVersion = testsupport::ReadBytes(h.game.savePath);
    std::string enabledDuringLoad = "not painted";
    h.view.onPaint = [&] {
        enabledDuringLoad = h.view.EnabledButtons();
        h.view.UserSelects(Control::ListBox1, 4);
        h.form.Button2Click();
        h.form.Button3Click();
        EXPECT_FALSE(h.form.TakesDrops());
        h.form.FileDropped(h.game.savePath);
    };
    h.view.closeAnswer = form::CloseAnswer::DontSave;

    h.PressLoad(h.game.savePath);

    EXPECT_EQ(enabledDuringLoad, "");
    EXPECT_EQ(h.view.errors.size(), 1u);
    EXPECT_TRUE(h.view.messages.empty());
    EXPECT_EQ(h.view.backgroundRuns, 2);
    EXPECT_EQ(testsupport::ReadBytes(h.game.savePath), gameVersion);
    EXPECT_EQ(h.form.State(), FormState::Loaded);
    EXPECT_EQ(h.Numbers(1), std::make_pair(1, 1));  // the game's version, unchanged
}

}  // namespace
