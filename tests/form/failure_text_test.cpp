/*
 * Checks what the window tells the user when something goes wrong. Two tests press the form's
 * buttons through a FormHarness and compare the boxes that the fake view recorded with a table of
 * expected texts, one row for a failure in one window language. The third calls form::ErrorText on
 * error values directly, without a form. Each row of the first two tests builds a harness of its
 * own, so no failure carries over into the next row.
 */
#include "form/failure_text.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>

#include "form_harness.h"
#include "platform/messages.h"
#include "platform/native_file.h"

namespace {

using form::Control;
using form::FormState;
using form::WindowLanguage;
using formtest::FormHarness;

// Swaps in the first occurrence only. A text without the placeholder comes back unchanged, so rows
// that name no path can go through the same comparison.
std::string Replaced(std::string text, const std::string& placeholder, const std::string& value) {
    const std::size_t at = text.find(placeholder);
    if (at != std::string::npos) text.replace(at, placeholder.size(), value);
    return text;
}

// What the window shows when a handler fails, in each of its languages: our
// own messages in the window's language, the runtime's as they stand.
TEST(FormFailureText, OurOwnMessagesSpeakTheWindowsLanguageTheRuntimesStandAsTheyAre) {
    enum class Failure { GameWroteTheSave, MissingSave, SlotBeyondList };
    struct Case {
        WindowLanguage language;
        Failure failure;
        std::string shown;  // "@P@" stands for the save's full path
    } cases[] = {
        {WindowLanguage::Chinese, Failure::GameWroteTheSave,
         "存档\"@P@\"在载入后被另一个程序改过，未写入任何内容。请重新载入，再修改新的版本."},
        {WindowLanguage::English, Failure::GameWroteTheSave,
         "The save \"@P@\" was changed by another program after it was loaded; nothing was "
         "written. Load it again to edit the new version."},
        {WindowLanguage::Chinese, Failure::MissingSave, "Stream read error."},
        {WindowLanguage::English, Failure::MissingSave, "Stream read error."},
        {WindowLanguage::English, Failure::SlotBeyondList, "List index out of bounds (40)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        testsupport::FixtureContents contents;
        // Slot 1 gets item 40, a position that the fixture's item list does not reach. The
        // contents must be set before the harness is built from them.
        if (c.failure == Failure::SlotBeyondList) contents.records = {{40, 0, 0, 0, 0, 0, 0, 0}};
        FormHarness h(contents, c.language);
        switch (c.failure) {
            case Failure::GameWroteTheSave:
                ASSERT_TRUE(h.Load());
                h.ChooseSlot(1);
                h.view.UserSelects(Control::ListBox1, 3);
                h.form.Button2Click();
                // The order matters: the file is rewritten after the load and after Button2 has
                // made an edit, so Button3 has something to write and finds a save that differs
                // from the one loaded.
                h.GameWritesTheSave(formtest::DefaultSaveWith({{1, {4, 0, 0, 0, 0, 0, 0, 0}}}));
                h.form.Button3Click();
                break;
            case Failure::MissingSave:
                // Adding to the real path gives a file name that the fixture did not create, as if
                // the user had typed it into the dialog.
                h.PressLoad(h.game.savePath + ".typed-name");
                break;
            case Failure::SlotBeyondList:
                // The load itself accepts the number 40; the failure comes when the slot is chosen
                // and its item has to be found in the list.
                ASSERT_TRUE(h.Load());
                h.ChooseSlot(1);
                break;
        }
        // The path depends on the harness, so the table cannot hold it. The message names the full
        // path, hence FullPath and not savePath as it stands.
        const std::string shown = Replaced(c.shown, "@P@", platform::FullPath(h.game.savePath));
        // Comparing the whole vector also fails the test when a second box is shown or none is.
        EXPECT_EQ(h.view.errors, (std::vector<formtest::ShownBox>{{formtest::kTitle, shown}}));
    }
}

// A failure that is none of our errors (an exhausted memory, anything thrown
// at all) ends the handler like any other: told in the window's language,
// and the load broken off so that another may start.
TEST(FormFailureText, AnyOtherFailureIsToldAndEndsTheHandlerLikeAnError) {
    struct Case {
        WindowLanguage language;
        // A callable rather than a stored exception, so that one table can hold throws of
        // unrelated types, even a plain int.
        std::function<void()> fail;
        const char* shown;
    } cases[] = {
        {WindowLanguage::Chinese, [] { throw std::bad_alloc(); }, "内存不足."},
        {WindowLanguage::English, [] { throw std::bad_alloc(); }, "Out of memory."},
        {WindowLanguage::Chinese, [] { throw 42; }, "未知错误."},
        {WindowLanguage::English, [] { throw 42; }, "Unknown error."},
        {WindowLanguage::Chinese, [] { throw std::runtime_error("stopped at 7"); },
         "stopped at 7."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        FormHarness h({}, c.language);
        // FakeView::PaintNow calls this hook while the form paints in the middle of a load, so the
        // exception rises inside the handler and not in the test. It must be set before PressLoad.
        h.view.onPaint = c.fail;

        h.PressLoad(h.game.savePath);

        EXPECT_EQ(h.view.errors, (std::vector<formtest::ShownBox>{{formtest::kTitle, c.shown}}));
        // The load ends as broken off, with no session left behind. Button1 alone stays enabled,
        // so the user can start another load but can neither modify nor save.
        EXPECT_EQ(h.form.State(), FormState::BrokenOff);
        EXPECT_EQ(h.view.EnabledButtons(), "1");
        EXPECT_EQ(h.form.Session(), nullptr);
    }
}

// The Chinese texts take their values where Chinese puts them, with the
// lists named as the window names them; English is each error's own text.
TEST(FormFailureText, EachOfOurErrorsTakesItsValuesInChinese) {
    // Numbers in the Chinese text are derived from the error's values: a count of 42 is told as
    // the range 0 to 41, while a count of 0 is told as an empty list, since no range would fit it.
    struct Case {
        platform::Error error;
        const char* chinese;
    } cases[] = {
        {platform::NumberNotInList("item", "300", 42), "物品编号 300 不在物品列表中(0 到 41)"},
        {platform::NumberNotInList("modifier", "7", 0), "前缀编号 7 不在前缀列表中(列表是空的)"},
        {platform::NoSuchIdentifier("modifier", "imod_x"), "没有标识为'imod_x'的前缀"},
        {platform::SlotDoesNotExist("97"), "没有97号箱子(1 到 96)"},
        {platform::SlotCannotBeNamed(2, "item", 9),
         "2号箱子的物品编号 9 不在物品列表中，无法按标识写出；略过这样的箱子即可导出其余的"},
        {platform::NotDefinitions("/m/item_kinds.csv", "item"),
         "\"/m/item_kinds.csv\"不是模组的物品定义文件：它的第一行不是\"itemsfile version N\"；"
         "未做任何改动"},
        {platform::NotDefinitions("/m/item_kinds1.txt", "modifier"),
         "\"/m/item_kinds1.txt\"不是游戏的前缀定义文件：它的第一行不是前缀的定义(imod_... 名称 "
         "价格系数 稀有度)；未做任何改动"},
        {platform::NotABackupOf("/s/a.bak", "/s/a.sav"), "\"/s/a.bak\"不是存档\"/s/a.sav\"的备份"},
        {platform::CannotKeepBackup("/s/a.sav", "Disk full"),
         "无法给\"/s/a.sav\"做备份，所以未写入任何内容。Disk full"},
        {platform::CannotWriteFile("/s/a.sav", "File too large"),
         "无法写入文件\"/s/a.sav\"。File too large"},
        {platform::NotASave("/s/a.sav.bak"),
         "\"/s/a.sav.bak\"不可能是存档：它太短，放不下箱子数据和它的定位标记，或者箱子数据会超出"
         "文件末尾。未写入任何内容"},
        {platform::ListIndexOutOfBounds(5), "List index out of bounds (5)"},
        {platform::Error(std::string(platform::msg::kStreamRead)), "Stream read error"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(form::ErrorText(c.error, WindowLanguage::Chinese), c.chinese);
        // English has no table of its own here: it must equal Message(). The last two rows read
        // the same in both languages, because the runtime's messages are not translated.
        EXPECT_EQ(form::ErrorText(c.error, WindowLanguage::English), c.error.Message());
    }
}

}  // namespace
