#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "form_harness.h"
#include "platform/file_replace.h"
#include "platform/file_stamp.h"
#include "platform/messages.h"
#include "platform/native_file.h"

namespace {

using form::Control;
using form::FormState;
using formtest::FormHarness;
using formtest::kSaved;
using formtest::kTitle;
using Fields = std::vector<std::string>;

// The user chooses a slot and gives it another item.
void GiveItem(FormHarness& h, int slot, int item) {
    h.ChooseSlot(slot);
    h.view.UserSelects(Control::ListBox1, item);
    h.form.Button2Click();
}

// The numbers of a slot as the next load reads them from the file.
std::pair<int, int> NumbersOnDisk(const FormHarness& h, int slot) {
    const session::SaveSession s = session::SaveSession::Open(h.game.gameFolder, h.game.savePath,
                                                              session::MissingSave::NoBlock);
    EXPECT_EQ(s.AnchorOffset(), 2000);
    const session::SlotView v = s.Slot(slot);
    return {v.item, v.modifier};
}

TEST(FormSave, WritesTheSlotsAndFinishesTheRun) {
    FormHarness h;
    ASSERT_TRUE(h.Load());
    h.ChooseSlot(5);
    h.view.UserSelects(Control::ListBox1, 3);
    h.view.UserSelects(Control::ListBox3, 2);
    h.form.Button2Click();

    h.form.Button3Click();

    EXPECT_TRUE(h.view.errors.empty());
    EXPECT_EQ(h.view.messages, (std::vector<formtest::ShownBox>{{kTitle, kSaved}}));
    EXPECT_EQ(testsupport::ReadBytes(h.game.savePath),
              formtest::DefaultSaveWith({{5, {3, 0, 0, 0, 0, 0, 0, 2}}}));
    EXPECT_EQ(h.form.State(), FormState::Finished);
    EXPECT_EQ(h.view.EnabledButtons(), "");
    EXPECT_EQ(h.view.ShownLists(), "123");

    // Finished: the slot list still shows slots, nothing else works.
    h.ChooseSlot(1);
    EXPECT_EQ(h.view.Fields(), (Fields{"1", "itm_axe 斧", "imod_sharp 锋利"}));
    h.view.UserSelects(Control::ListBox1, 4);
    h.form.Button2Click();
    h.form.Button3Click();
    h.PressLoad(h.game.savePath);
    EXPECT_EQ(h.Numbers(1), std::make_pair(1, 1));
    EXPECT_EQ(h.view.messages.size(), 1u);
    EXPECT_EQ(h.view.dialogFilters.size(), 1u);
    EXPECT_TRUE(h.view.errors.empty());
}

// A save with another name (a hard link): the replacement leaves the old
// bytes under that name, and the message of the save says so.
TEST(FormSave, ASaveWithOtherNamesSaysTheyKeepTheOldBytes) {
    FormHarness h;
    const std::string other = h.dir / "user/Saves/Demo/other.sav";
    std::error_code ec;
    std::filesystem::create_hard_link(platform::FsPath(h.game.savePath), platform::FsPath(other),
                                      ec);
    if (ec) GTEST_SKIP() << "no hard links here: " << ec.message();
    const std::vector<std::uint8_t> before = testsupport::ReadBytes(h.game.savePath);
    ASSERT_TRUE(h.Load());
    GiveItem(h, 5, 3);

    h.form.Button3Click();

    EXPECT_TRUE(h.view.errors.empty());
    EXPECT_EQ(
        h.view.messages,
        (std::vector<formtest::ShownBox>{
            {kTitle, std::string(kSaved) + "\n" +
                         "注意：这个存档还有其他名字（硬链接），那些名字下仍是修改前的内容。"}}));
    EXPECT_EQ(testsupport::ReadBytes(other), before);
}

// Written with the anchor 03 00 00: item 3 in an empty slot then puts the
// anchor's bytes inside the block, before the anchor.
void WriteSaveWithAnchor030000(const FormHarness& h) {
    std::vector<std::uint8_t> bytes = testsupport::MakeSave(testsupport::FixtureContents{}.records);
    for (std::size_t at : {std::size_t{2000}, bytes.size() - 24}) {
        bytes[at] = 3;
        bytes[at + 1] = 0;
        bytes[at + 2] = 0;
    }
    h.dir.Write("user/Saves/Demo/slot1.sav", bytes);
}

// Nothing to write: the player is told it saved and the run ends as after a
// save, and neither the file nor a backup is written.
TEST(FormSave, ASaveWithNothingToWriteFinishesTheRunAndWritesNothing) {
    FormHarness h;
    ASSERT_TRUE(h.Load());
    GiveItem(h, 1, 3);
    GiveItem(h, 1, 1);  // back to what the file holds
    const platform::FileStamp loaded = platform::StampOf(h.game.savePath);

    h.form.Button3Click();

    EXPECT_TRUE(h.view.errors.empty());
    EXPECT_EQ(h.view.messages, (std::vector<formtest::ShownBox>{{kTitle, kSaved}}));
    EXPECT_EQ(h.form.State(), FormState::Finished);
    EXPECT_EQ(h.view.EnabledButtons(), "");
    EXPECT_TRUE(platform::StampOf(h.game.savePath) == loaded);
    EXPECT_EQ(testsupport::NamesIn(h.dir / "user/Saves/Demo"),
              std::vector<std::string>{"slot1.sav"});
}

TEST(FormSave, ARefusedSaveWritesNothingKeepsTheEditsAndCanBeRetried) {
    using Retry = std::function<void()>;
    struct Case {
        const char* what;
        void (*prepare)(const FormHarness&);  // before the load
        int slot;
        int item;  // given to the slot
        // Makes the save fail after the edit; returns what lets a retry save.
        std::function<Retry(FormHarness&)> spoil;
        std::function<std::string(const FormHarness&)> error;  // the shown text starts so
        const char* enabled;
        std::pair<int, int> saved;  // the slot's numbers once the retry saved
    } cases[] = {
        {"another program wrote the save",
         [](const FormHarness&) {},
         1,
         3,
         [](FormHarness& h) -> Retry {
             h.GameWritesTheSave(formtest::DefaultSaveWith({{1, {4, 0, 0, 0, 0, 0, 0, 0}}}));
             // The edit goes with the old version: the new one is loaded,
             // once the player says the edits may go.
             return [&h] {
                 h.view.closeAnswer = form::CloseAnswer::DontSave;
                 h.PressLoad(h.game.savePath);
             };
         },
         [](const FormHarness& h) {
             return "存档\"" + platform::FullPath(h.game.savePath) +
                    "\"在载入后被另一个程序改过，未写入任何内容。请重新载入，再修改新的版本.";
         },
         "123",
         {4, 0}},
        {"a false anchor",
         WriteSaveWithAnchor030000,
         10,
         3,
         [](FormHarness& h) -> Retry { return [&h] { GiveItem(h, 10, 4); }; },
         [](const FormHarness&) -> std::string {
             return "10号箱子不能存这个物品和前缀：它们的字节会让下次载入认错箱子的位置。"
                    "未写入任何内容，请给这个箱子换个物品或前缀.";
         },
         "23",
         {4, 0}},
        {"no folder to write in",
         [](const FormHarness&) {},
         2,
         4,
         [](FormHarness& h) -> Retry {
             // Moved away and back, so that it is the very file loaded, which
             // the game did not write.
             const std::filesystem::path folder =
                 std::filesystem::path(h.game.savePath).parent_path();
             std::filesystem::path away = folder;
             away += ".away";
             std::filesystem::rename(folder, away);
             return [folder, away] { std::filesystem::rename(away, folder); };
         },
         [](const FormHarness&) { return std::string("Cannot create file \""); },
         "23",
         {4, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FormHarness h;
        c.prepare(h);
        ASSERT_TRUE(h.Load());
        GiveItem(h, c.slot, c.item);
        ASSERT_TRUE(h.view.errors.empty());
        const Retry retry = c.spoil(h);
        const bool saveThere = std::filesystem::exists(h.game.savePath);
        const auto onDisk =
            saveThere ? testsupport::ReadBytes(h.game.savePath) : std::vector<std::uint8_t>{};

        h.form.Button3Click();

        ASSERT_EQ(h.view.errors.size(), 1u);
        EXPECT_EQ(h.view.errors[0].text.rfind(c.error(h), 0), 0u) << h.view.errors[0].text;
        EXPECT_EQ(h.view.errors[0].caption, kTitle);
        EXPECT_TRUE(h.view.messages.empty());
        EXPECT_EQ(std::filesystem::exists(h.game.savePath), saveThere);
        if (saveThere) {
            EXPECT_EQ(testsupport::ReadBytes(h.game.savePath), onDisk);
        }
        EXPECT_EQ(h.Numbers(c.slot).first, c.item);
        EXPECT_EQ(h.form.State(), FormState::Loaded);
        EXPECT_EQ(h.view.EnabledButtons(), c.enabled);

        retry();
        h.form.Button3Click();

        EXPECT_EQ(h.view.errors.size(), 1u);
        EXPECT_EQ(h.view.messages, (std::vector<formtest::ShownBox>{{kTitle, kSaved}}));
        EXPECT_EQ(h.form.State(), FormState::Finished);
        EXPECT_EQ(h.view.EnabledButtons(), "");
        EXPECT_EQ(NumbersOnDisk(h, c.slot), c.saved);
    }
}

// The game saved again while the editor held the save: the user loads the
// new version over the refused edits.
TEST(FormSave, ANewLoadAfterARefusedSaveStartsAfresh) {
    FormHarness h;
    ASSERT_TRUE(h.Load());
    GiveItem(h, 1, 3);
    h.GameWritesTheSave(formtest::DefaultSaveWith({{2, {3, 0, 0, 0, 0, 0, 0, 0}}}));
    h.form.Button3Click();
    h.form.Button3Click();  // still the game's version there: refused again
    ASSERT_EQ(h.view.errors.size(), 2u);
    EXPECT_EQ(h.view.errors[1], h.view.errors[0]);
    ASSERT_EQ(h.view.EnabledButtons(), "123");
    ASSERT_EQ(h.view.Fields(), (Fields{"1", "itm_sword 剑", "imod_sharp 锋利"}));
    h.view.closeAnswer = form::CloseAnswer::DontSave;

    h.PressLoad(h.game.savePath);

    EXPECT_EQ(h.view.errors.size(), 2u);
    EXPECT_EQ(h.view.Fields(), (Fields{"", "", ""}));
    EXPECT_EQ(h.view.ShownLists(), "123");
    EXPECT_EQ(h.view.EnabledButtons(), "23");
    EXPECT_EQ(h.view.ItemIndex(Control::ListBox2), -1);
    EXPECT_EQ(h.form.State(), FormState::Loaded);
    EXPECT_EQ(h.Numbers(1), std::make_pair(1, 1));
    EXPECT_EQ(h.Numbers(2), std::make_pair(3, 0));
    EXPECT_FALSE(h.form.Session()->HasUnsavedEdits());
}

TEST(FormSave, ALoadThatFailsAfterARefusedSaveKeepsTheSaveThatWasLoaded) {
    FormHarness h;
    ASSERT_TRUE(h.Load());
    GiveItem(h, 1, 3);
    h.GameWritesTheSave(formtest::DefaultSaveWith({{3, {4, 0, 0, 0, 0, 0, 0, 0}}}));
    h.form.Button3Click();
    ASSERT_EQ(h.view.errors.size(), 1u);
    h.PressLoad(std::nullopt);  // a cancel changes nothing either
    h.view.closeAnswer = form::CloseAnswer::DontSave;

    // Another module's save, whose module has no item definitions.
    const std::string other =
        h.dir.Write("user/Saves/Other/b.sav", testsupport::MakeSave({{4, 0, 0, 0, 0, 0, 0, 0}}));
    h.PressLoad(other);

    ASSERT_EQ(h.view.errors.size(), 2u);
    EXPECT_EQ(h.view.errors[1].text.rfind("Cannot open file", 0), 0u) << h.view.errors[1].text;
    EXPECT_EQ(h.form.State(), FormState::Loaded);
    EXPECT_EQ(h.view.ShownLists(), "123");
    EXPECT_EQ(h.view.EnabledButtons(), "123");
    EXPECT_EQ(h.form.Session()->SavePath(), platform::FullPath(h.game.savePath));
    EXPECT_EQ(h.form.Session()->AnchorOffset(), 2000);
    EXPECT_EQ(h.Numbers(1).first, 3);  // the edit, not the other save's 4
    h.ChooseSlot(2);
    EXPECT_EQ(h.view.Fields(), (Fields{"2", "itm_bow 弓", "imod_rusty 生锈"}));
    EXPECT_EQ(h.view.errors.size(), 2u);
}

}  // namespace

namespace {

// The command line saving the same file while the player presses save: the
// window waits for it, then says so in its own language, and the player may
// save again once it is done.
TEST(FormSave, ASaveWhileAnotherOfOursRunsIsRefusedInTheWindowsLanguage) {
    FormHarness h({}, form::WindowLanguage::Chinese);
    ASSERT_TRUE(h.Load());
    GiveItem(h, 5, 3);
    platform::ReplaceSteps other;
    other.beforeReplace = [&] {
        // The other save holds the file's lock here.
        std::thread player([&] { h.form.Button3Click(); });
        player.join();
    };
    const std::string path = platform::FullPath(h.game.savePath);
    platform::ReplaceFileContents(path, testsupport::ReadBytes(path), other);

    ASSERT_EQ(h.view.errors.size(), 1u);
    EXPECT_EQ(h.view.errors[0].text,
              form::ErrorDisplayText(platform::FormatMessage(
                  "另一个程序正在保存\"%s\"，未写入任何内容。请等它完成后再试", path)));
    EXPECT_EQ(h.form.State(), FormState::Loaded);
    EXPECT_EQ(h.view.EnabledButtons(), "23");
}

}  // namespace
