/*
 * Drives a real window through WindowDriver and reads the results back from its controls. The
 * tests act by driver calls, plain window messages or direct calls on the form, then compare
 * texts, list entries, selections and enabled buttons. Error boxes, messages, questions and folder
 * answers pass through the driver's own fields, so the tests can compare them as data. An edit
 * keeps one order: load, choose a slot in ListBox2, set rows in ListBox1 or ListBox3, press
 * Button2, then Button3 to write the file. List rows count from 0 while slot numbers count from 1,
 * so row 4 is slot 5.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <new>
#include <set>
#include <utility>

#include "form/layout.h"
#include "form/look.h"
#include "platform/messages.h"
#include "platform/native_file.h"
#include "win32/windows_controls.h"
// clang-format off
#include <shlobj.h>  // DROPFILES, after <windows.h>
// clang-format on
#include "support/demo_game.h"
#include "support/temp_dir.h"
#include "window_driver.h"

// What the window does: loading and saving, failures, keys and filters, the
// lists' rows, hovering, the folder picker, dropped files and closing.
namespace {

using form::Control;
using form::WindowLanguage;
using testsupport::CopyDemoGame;
using testsupport::DemoSave;
using win32test::ListPicture;
using win32test::LoadedDemo;
using win32test::TextOf;
using win32test::WindowDriver;

using win32test::Shown;

TEST(Win32Window, LoadsTheDemoSaveFromAChineseFolder) {
    LoadedDemo demo("游戏 文件夹");
    WindowDriver& window = demo.window;
    // The text after << is evaluated only when the assertion fails, that is when errors has an
    // element 0 to read.
    ASSERT_TRUE(window.errors.empty()) << window.errors[0].text;
    EXPECT_EQ(window.Entries(Control::ListBox1).size(), 42u);
    EXPECT_EQ(window.Entries(Control::ListBox3).size(), 30u);
    EXPECT_EQ(window.Entries(Control::ListBox1)[1], "itm_bread 面包");
    const std::vector<std::string> slots = window.Entries(Control::ListBox2);
    ASSERT_EQ(slots.size(), 96u);
    // U+2007 is a space as wide as a digit, so a one-digit number lines up with the two-digit
    // ones. The escape takes exactly four hex digits; the 1 after it is the slot's number.
    EXPECT_EQ(slots.front(), "\u20071  长剑 · 淬火的");
    EXPECT_EQ(slots.back(), "96  —");
    // LB_ERR here means that no row is selected: loading chooses no slot, while the two lists to
    // choose from start at row 0.
    EXPECT_EQ(SendMessageW(window.Window(Control::ListBox2), LB_GETCURSEL, 0, 0), LB_ERR);
    EXPECT_EQ(SendMessageW(window.Window(Control::ListBox1), LB_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(SendMessageW(window.Window(Control::ListBox3), LB_GETCURSEL, 0, 0), 0);
    for (Control c : {Control::ListBox1, Control::ListBox2, Control::ListBox3, Control::ItemFilter,
                      Control::ModifierFilter}) {
        EXPECT_TRUE(Shown(window.Window(c)));
    }
    EXPECT_FALSE(Shown(window.Window(Control::Label4)));
    // The string holds the digits of the enabled buttons: Button2 and Button3 after a load, with
    // Button1 disabled.
    EXPECT_EQ(window.EnabledButtons(), "23");
    EXPECT_EQ(window.Text(Control::SaveName), "demo.sav");
}

TEST(Win32Window, TheUsersChoiceOfASlotShowsItAndAChoiceFromCodeDoesNot) {
    LoadedDemo demo;
    WindowDriver& window = demo.window;
    ASSERT_TRUE(window.errors.empty());

    // A Win32 list box sends no selection notice when code moves its selection, so the slot's
    // fields stay empty although row 4 is selected.
    window.Form().SetItemIndex(Control::ListBox2, 4);
    EXPECT_EQ(window.Text(Control::Edit1), "");

    window.ChooseRow(Control::ListBox2, 0);
    EXPECT_EQ(window.Text(Control::Edit1), "1");
    EXPECT_EQ(window.Text(Control::Edit2), "itm_long_sword 长剑");
    EXPECT_EQ(window.Text(Control::Edit3), "imod_tempered 淬火的");

    // The list itself tells of a selection that a key makes.
    window.PressKey(Control::ListBox2, VK_DOWN);
    // Down moves from row 0 to row 1, which is slot 2.
    EXPECT_EQ(window.Text(Control::Edit1), "2");
}

TEST(Win32Window, ModifiedSlotIsSavedAndLoadsBack) {
    testsupport::TempDir dir;
    const std::string game = CopyDemoGame(dir, "存档 测试");
    // Declared outside the block because it is compared after the first window is gone.
    std::string chosenItem;
    {
        // The block ends this window's life before the second one opens, so what the second shows
        // can come only from the file on disk.
        WindowDriver window(game);
        window.PressLoad(DemoSave(game));
        ASSERT_TRUE(window.errors.empty());
        window.ChooseRow(Control::ListBox2, 4);
        // These two rows, item 3 and modifier 2, are what Button2 writes into slot 5; setting them
        // alone changes nothing in the slot.
        window.Form().SetItemIndex(Control::ListBox1, 3);
        window.Form().SetItemIndex(Control::ListBox3, 2);
        window.Click(Control::Button2);
        chosenItem = window.Entries(Control::ListBox1)[3];
        EXPECT_EQ(window.Text(Control::Edit1), "5");
        EXPECT_EQ(window.Text(Control::Edit2), chosenItem);
        EXPECT_EQ(window.Text(Control::SaveName), "demo.sav (未保存)");
        window.Click(Control::Button3);
        ASSERT_TRUE(window.errors.empty()) << window.errors[0].text;
        const win32test::ShownBox saved = {"win32_tests", "ok保存成功,请关闭修改器进行游戏"};
        // Comparing the whole vector also proves that saving showed exactly one box.
        EXPECT_EQ(window.messages, std::vector<win32test::ShownBox>{saved});
        // A successful save leaves no button enabled, and the mark for unsaved changes goes from
        // the file name.
        EXPECT_EQ(window.EnabledButtons(), "");
        EXPECT_EQ(window.Text(Control::SaveName), "demo.sav");
    }
    WindowDriver again(game);
    again.PressLoad(DemoSave(game));
    ASSERT_TRUE(again.errors.empty());
    again.ChooseRow(Control::ListBox2, 4);
    EXPECT_EQ(again.Text(Control::Edit2), chosenItem);
    // The expected text is taken from row 2 of the new window's own list, the row that was set
    // before saving.
    EXPECT_EQ(again.Text(Control::Edit3), again.Entries(Control::ListBox3)[2]);
}

TEST(Win32Window, AFailureIsShownCaptionedWithTheTitle) {
    testsupport::TempDir dir;
    const std::string game = CopyDemoGame(dir);
    // Five bytes are too few for a save, so the load starts and then fails while reading.
    const std::string notASave = dir.Write("game\\User\\Saves\\Demo\\short.sav", "short");
    WindowDriver window(game);
    window.PressLoad(notASave);
    const win32test::ShownBox shown = {"win32_tests", "Stream read error."};
    EXPECT_EQ(window.errors, std::vector<win32test::ShownBox>{shown});
    // After a failed load Button1 alone is enabled, the same state that a later attempt starts
    // from.
    EXPECT_EQ(window.EnabledButtons(), "1");
}

// A failure that escapes even the form's guard (here its error display runs
// out of memory once) is told by the window's last net, in its language.
TEST(Win32Window, AFailureThatEscapesTheFormIsToldByTheLastNetInTheWindowsLanguage) {
    testsupport::TempDir dir;
    const std::string game = CopyDemoGame(dir);
    const std::string notASave = dir.Write("game\\User\\Saves\\Demo\\short.sav", "short");
    WindowDriver window(game, WindowLanguage::Chinese);
    bool failedOnce = false;
    window.Form().ErrorBox = [&window, &failedOnce](HWND, const std::string& caption,
                                                    const std::string& text) {
        // std::exchange returns the old value: false on the first call, which throws before
        // anything is recorded, and true on later calls, which record their box.
        if (!std::exchange(failedOnce, true)) throw std::bad_alloc();
        window.errors.push_back({caption, text});
    };
    window.PressLoad(notASave);
    const win32test::ShownBox shown = {"win32_tests", "内存不足."};
    // Only the out-of-memory text is expected. The read error was lost when its display threw, so
    // it must not appear beside it.
    EXPECT_EQ(window.errors, std::vector<win32test::ShownBox>{shown});
    EXPECT_EQ(window.EnabledButtons(), "1");
}

TEST(Win32Window, FilterBoxesAndKeysReachTheForm) {
    LoadedDemo demo;
    WindowDriver& window = demo.window;
    ASSERT_TRUE(window.errors.empty());

    // Setting the text of a single-line edit box sends the same change notice as typing does, so
    // the list is already filtered when it is read on the next line.
    SetWindowTextW(window.Window(Control::ItemFilter), L"剑");
    const std::vector<std::string> swords = window.Entries(Control::ListBox1);
    ASSERT_FALSE(swords.empty());
    EXPECT_LT(swords.size(), 42u);
    for (const std::string& entry : swords) EXPECT_NE(entry.find("剑"), std::string::npos);

    window.PressKey(Control::ItemFilter, VK_ESCAPE);
    EXPECT_EQ(window.Text(Control::ItemFilter), "");
    EXPECT_EQ(window.Entries(Control::ListBox1).size(), 42u);

    // The keys are the boxes' own, not the window's dialog keys.
    MSG escape = {window.Window(Control::ModifierFilter), WM_KEYDOWN, VK_ESCAPE, 1, 0, {0, 0}};
    // The dialog code is asked with the key's own MSG in lParam. DLGC_WANTMESSAGE makes
    // IsDialogMessage leave Escape to the box; without it the key would become the dialog's cancel
    // command.
    EXPECT_TRUE(SendMessageW(window.Window(Control::ModifierFilter), WM_GETDLGCODE, VK_ESCAPE,
                             reinterpret_cast<LPARAM>(&escape)) &
                DLGC_WANTMESSAGE);

    // Enter in the item list presses modify.
    window.ChooseRow(Control::ListBox2, 9);
    window.Form().SetItemIndex(Control::ListBox1, 2);
    window.PressKey(Control::ListBox1, VK_RETURN);
    // Slot row 9 is slot 10, and its item is now the entry in row 2 of the item list.
    EXPECT_EQ(window.Text(Control::Edit1), "10");
    EXPECT_EQ(window.Text(Control::Edit2), window.Entries(Control::ListBox1)[2]);
}

// Names are typed in Chinese through an input method; the read-only fields
// take no typing, so none is loaded when the first of them takes the focus.
TEST(Win32Window, OnlyTheBoxesThatTakeTypingHaveAnInputMethod) {
    LoadedDemo demo;
    WindowDriver& window = demo.window;
    ASSERT_TRUE(window.errors.empty());
    // ImmGetContext returns null for a window with no input context. A context that it does return
    // must be released with the same window.
    const auto hasInputMethod = [](HWND w) {
        HIMC context = ImmGetContext(w);
        if (context) ImmReleaseContext(w, context);
        return context != nullptr;
    };
    // A system without input methods gives no window one.
    const bool systemHasThem = hasInputMethod(window.Form().Handle());
    // Compared with the system's answer instead of with true, so the test holds on a machine with
    // no input methods too.
    for (const Control c : {Control::ItemFilter, Control::ModifierFilter}) {
        EXPECT_EQ(hasInputMethod(window.Window(c)), systemHasThem) << static_cast<int>(c);
    }
    for (const Control c : {Control::Edit1, Control::Edit2, Control::Edit3}) {
        EXPECT_FALSE(hasInputMethod(window.Window(c))) << static_cast<int>(c);
    }
}

// What undo and redo do is the form's; the window's message loop hands it
// the keys, except in a filter box, whose own undo takes back its text.
TEST(Win32Window, UndoAndRedoKeysReachTheFormOutsideTheFilterBoxes) {
    LoadedDemo demo;
    WindowDriver& window = demo.window;
    window.ChooseRow(Control::ListBox2, 4);
    const std::string before = window.Text(Control::Edit2);
    window.Form().SetItemIndex(Control::ListBox1, 3);
    window.Click(Control::Button2);
    const std::string after = window.Text(Control::Edit2);
    // If the slot already held item 3, undo and redo would show the same text and the cases below
    // would prove nothing.
    ASSERT_NE(after, before);

    // The cases run in order, each on the state the last one left: undo, redo, undo, then redo by
    // Ctrl+Shift+Z. Reordering them breaks the expected texts, and the checks after the loop need
    // the edit to be in place at the end.
    struct Case {
        Control where;
        WPARAM key;
        bool shift;
        const std::string& item;  // in slot 5 then
        // Serves both as the trace label and as the expected text of SaveName, which loses its
        // mark when undo returns to the loaded state.
        const char* name;
    } cases[] = {
        {Control::ListBox1, 'Z', false, before, "demo.sav"},
        {Control::ListBox2, 'Y', false, after, "demo.sav (未保存)"},
        {Control::Button2, 'Z', false, before, "demo.sav"},
        {Control::Edit2, 'Z', true, after, "demo.sav (未保存)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window.PressWithCtrl(c.where, c.key, c.shift);
        EXPECT_EQ(window.Text(Control::Edit2), c.item);
        // Undo and redo leave the slot selected, so its fields show the change at once.
        EXPECT_EQ(SendMessageW(window.Window(Control::ListBox2), LB_GETCURSEL, 0, 0), 4);
        EXPECT_EQ(window.Text(Control::SaveName), c.name);
    }

    // Typed with WM_CHAR because an edit box can undo typing, while setting its text from code
    // clears its undo buffer.
    SendMessageW(window.Window(Control::ItemFilter), WM_CHAR, L's', 1);
    ASSERT_EQ(window.Text(Control::ItemFilter), "s");
    window.PressWithCtrl(Control::ItemFilter, 'Z');
    EXPECT_EQ(window.Text(Control::ItemFilter), "");
    EXPECT_EQ(window.Text(Control::Edit2), after);
    // Undone from a list first, so that a redo is waiting. The two redo keys pressed in the filter
    // box must then leave it alone.
    window.PressWithCtrl(Control::ListBox1, 'Z');
    ASSERT_EQ(window.Text(Control::Edit2), before);
    window.PressWithCtrl(Control::ItemFilter, 'Y');
    window.PressWithCtrl(Control::ItemFilter, 'Z', true);
    EXPECT_EQ(window.Text(Control::Edit2), before);
    EXPECT_TRUE(window.errors.empty());
}

// The demo's tide saber is "潮 汐 弯 刀" in its table; a filter that matches
// nothing says so in the list's place.
TEST(Win32Window, FilterFindsNamesWithoutTheirSpacesAndSaysWhenNothingMatches) {
    LoadedDemo demo;
    WindowDriver& window = demo.window;
    ASSERT_TRUE(window.errors.empty());
    SetWindowTextW(window.Window(Control::ItemFilter), L"弯刀");
    EXPECT_EQ(window.Entries(Control::ListBox1),
              std::vector<std::string>{"itm_tide_saber 潮 汐 弯 刀"});
    SetWindowTextW(window.Window(Control::ItemFilter), L"zzz");
    EXPECT_EQ(window.Entries(Control::ListBox1), std::vector<std::string>{"无匹配"});
    // Disabled, so the row with the message cannot be chosen as if it were an item.
    EXPECT_FALSE(IsWindowEnabled(window.Window(Control::ListBox1)));
}

// Each row is painted as the system paints a list of strings: the window's
// colours, the selection's for the selected row, grey text for the one row
// that says nothing matches.
TEST(Win32Window, ListsPaintTheirRowsAsTheSystemsListsDo) {
    LoadedDemo demo;
    WindowDriver& window = demo.window;
    ASSERT_TRUE(window.errors.empty());
    HWND items = window.Window(Control::ListBox1);
    // Row 2 is selected, so the first case looks at an unselected row beside it and the second at
    // the selected one.
    window.Form().SetItemIndex(Control::ListBox1, 2);
    const struct {
        const wchar_t* filter;
        int row;
        int background;
        int text;
        int notText;  // a colour that the row's text must not take
    } cases[] = {
        {L"", 1, COLOR_WINDOW, COLOR_WINDOWTEXT, COLOR_HIGHLIGHT},
        {L"", 2, COLOR_HIGHLIGHT, COLOR_HIGHLIGHTTEXT, COLOR_WINDOWTEXT},
        {L"zzz", 0, COLOR_WINDOW, COLOR_GRAYTEXT, COLOR_WINDOWTEXT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        SetWindowTextW(window.Window(Control::ItemFilter), c.filter);
        const std::set<COLORREF> colours = ListPicture(items).RowColours(c.row);
        // Looks for single colours in the set instead of comparing all of it, since smoothed text
        // may add blended shades.
        EXPECT_TRUE(colours.count(GetSysColor(c.background)));
        EXPECT_TRUE(colours.count(GetSysColor(c.text)));
        EXPECT_FALSE(colours.count(GetSysColor(c.notText)));
    }
}

// A click on row k of a filtered list chooses the entry that row shows, and
// modify writes that entry's own position in the full list.
TEST(Win32Window, AClickOnARowChoosesTheEntryItShows) {
    LoadedDemo demo;
    WindowDriver& window = demo.window;
    ASSERT_TRUE(window.errors.empty());
    window.Form().Show();
    // Taken before the filter is set; the position of the chosen entry is looked up in this full
    // list further down.
    const std::vector<std::string> all = window.Entries(Control::ListBox1);

    window.ClickRow(Control::ListBox2, 6);
    EXPECT_EQ(window.Text(Control::Edit1), "7");

    SetWindowTextW(window.Window(Control::ItemFilter), L"剑");
    const std::vector<std::string> swords = window.Entries(Control::ListBox1);
    // Row 1 is clicked below, so the filter must leave at least two rows.
    ASSERT_GE(swords.size(), 2u);
    EXPECT_EQ(SendMessageW(window.Window(Control::ListBox1), LB_GETCOUNT, 0, 0),
              static_cast<LRESULT>(swords.size()));
    window.ClickRow(Control::ListBox1, 1);
    EXPECT_EQ(SendMessageW(window.Window(Control::ListBox1), LB_GETCURSEL, 0, 0), 1);
    window.Click(Control::Button2);
    EXPECT_EQ(window.Text(Control::Edit2), swords[1]);
    const auto position = std::find(all.begin(), all.end(), swords[1]) - all.begin();
    ASSERT_NE(window.Form().Form().Session(), nullptr);
    // Slot takes the number from 1, so row 6 is Slot(7). Row 1 of the full list is the bread,
    // which the filter hides; writing the filtered row number 1 would therefore fail here.
    EXPECT_EQ(window.Form().Form().Session()->Slot(7).item, position);
}

// The list box's own search takes 4, then 2 as a search for "2" alone; the
// form's prefix takes them as one (its clock stands still here).
TEST(Win32Window, TypingASlotsNumberInTheSlotListChoosesAndShowsIt) {
    LoadedDemo demo;
    WindowDriver& window = demo.window;
    ASSERT_TRUE(window.errors.empty());
    // With a constant time no pause ever passes between two keys, so the typed prefix cannot lapse
    // however slowly the test runs.
    window.Form().Form().SetClock([] { return std::chrono::steady_clock::time_point{}; });
    HWND slots = window.Window(Control::ListBox2);
    SendMessageW(slots, WM_CHAR, L'4', 0);
    SendMessageW(slots, WM_CHAR, L'2', 0);
    // Typing 4 and then 2 gives slot 42, which is row 41.
    EXPECT_EQ(SendMessageW(slots, LB_GETCURSEL, 0, 0), 41);
    EXPECT_EQ(window.Text(Control::Edit1), "42");
    EXPECT_EQ(window.Text(Control::Edit2), "itm_no_item 无");
    // The clock still stands, so this also shows that the digits typed in the slot list do not run
    // on into the item list's prefix. Capitals find entries whose names are in lower case.
    for (const wchar_t c : std::wstring(L"ITM_TI")) {
        SendMessageW(window.Window(Control::ListBox1), WM_CHAR, c, 0);
    }
    EXPECT_EQ(SendMessageW(window.Window(Control::ListBox1), LB_GETCURSEL, 0, 0), 14);
}

TEST(Win32Window, HoveringASlotShowsWhatItHolds) {
    LoadedDemo demo;
    WindowDriver& window = demo.window;
    ASSERT_TRUE(window.errors.empty());
    // No slot has been chosen: the hint comes from the row under the pointer, with the item and
    // its modifier on separate lines.
    EXPECT_EQ(window.HoverRow(Control::ListBox2, 0), "itm_long_sword 长剑\nimod_tempered 淬火的");
}

// A file dropped from the shell: the block that WM_DROPFILES hands over.
HGLOBAL DropOf(const std::wstring& path) {
    // The header, the path and two closing nulls: one ends the name, the other ends the list of
    // names. A path of 10 characters needs 12 wide characters, 24 bytes, after the header.
    const std::size_t bytes = sizeof(DROPFILES) + (path.size() + 2) * sizeof(wchar_t);
    // GHND gives movable memory filled with zeros. The zeros supply both closing nulls, as the
    // copy below writes none, and the header fields that are not set.
    HGLOBAL memory = GlobalAlloc(GHND, bytes);
    auto* drop = static_cast<DROPFILES*>(GlobalLock(memory));
    // An offset in bytes from the start of the block, not a pointer; the names follow the header
    // directly.
    drop->pFiles = sizeof(DROPFILES);
    drop->fWide = TRUE;
    auto* names = reinterpret_cast<wchar_t*>(reinterpret_cast<char*>(drop) + sizeof(DROPFILES));
    path.copy(names, path.size());
    GlobalUnlock(memory);
    // Handed on without being freed: by the rule of WM_DROPFILES, the window that takes the drop
    // releases it with DragFinish.
    return memory;
}

// Without a game folder the window asks the folder picker first, in its
// language, and refuses a folder without Modules.
TEST(Win32Window, TheFolderPickerGivesTheGameBeforeTheFileDialog) {
    testsupport::TempDir dir;
    const std::string game = CopyDemoGame(dir, "游戏");
    WindowDriver window(std::nullopt);
    // The game's own User folder has no Modules in it, so this first answer is refused. The path
    // in game already ends with a separator.
    window.folderAnswers.Queue(game + "User");
    window.PressLoad(DemoSave(game));
    ASSERT_EQ(window.errors.size(), 1u);
    EXPECT_EQ(window.errors[0].text,
              platform::FormatMessage(window.Form().Form().Texts().notAGameFolder, game + "User"));
    // No filter was recorded, so the refusal came before the file dialog was opened.
    EXPECT_TRUE(window.dialogFilters.empty());

    window.folderAnswers.Queue(game);
    window.PressLoad(DemoSave(game));
    // Still the one error from the first attempt; the second added none.
    EXPECT_EQ(window.errors.size(), 1u);
    // Two equal captions, one for each attempt: a refused folder is not kept, so the next load
    // asks again.
    EXPECT_EQ(
        window.folderCaptions,
        std::vector<std::string>(2, std::string(window.Form().Form().Texts().chooseGameFolder)));
    EXPECT_EQ(window.Entries(Control::ListBox1).size(), 42u);
    EXPECT_EQ(window.EnabledButtons(), "23");
}

TEST(Win32Window, ADroppedSaveLoads) {
    testsupport::TempDir dir;
    const std::string game = CopyDemoGame(dir, "拖放");
    WindowDriver window(game);
    EXPECT_TRUE(GetWindowLongPtrW(window.Form().Handle(), GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
    // SendMessageW returns only after the window has handled the drop, so the results can be read
    // on the next lines.
    SendMessageW(window.Form().Handle(), WM_DROPFILES,
                 reinterpret_cast<WPARAM>(DropOf(platform::Wide(DemoSave(game)))), 0);
    ASSERT_TRUE(window.errors.empty());
    // The dropped path is used directly, without the file dialog.
    EXPECT_TRUE(window.dialogFilters.empty());
    EXPECT_EQ(window.Entries(Control::ListBox1).size(), 42u);
    EXPECT_EQ(window.EnabledButtons(), "23");
    // Loaded, a further drop would do nothing: the window takes none.
    EXPECT_FALSE(GetWindowLongPtrW(window.Form().Handle(), GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
}

TEST(Win32Window, ClosingWithUnsavedEditsAsksFirst) {
    struct Case {
        form::CloseAnswer answer;
        bool closed;
    } cases[] = {
        {form::CloseAnswer::Cancel, false},
        {form::CloseAnswer::DontSave, true},
        {form::CloseAnswer::Save, true},
    };
    // Each answer gets its own folder and window, since two of them destroy the window and one
    // rewrites the save.
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        testsupport::TempDir dir;
        const std::string game = CopyDemoGame(dir);
        WindowDriver window(game);
        window.closeAnswer = c.answer;
        window.PressLoad(DemoSave(game));
        window.ChooseRow(Control::ListBox2, 0);
        window.Form().SetItemIndex(Control::ListBox1, 5);
        window.Click(Control::Button2);
        SendMessageW(window.Form().Handle(), WM_CLOSE, 0, 0);
        // Handles whatever messages the closing has left in the queue before the results are read.
        win32test::PumpMessages();
        const std::vector<std::string> asked = {
            "win32_tests", "存档有尚未保存的修改。关闭前保存吗?", "保存", "不保存", "取消"};
        EXPECT_EQ(window.questions, std::vector<std::vector<std::string>>{asked});
        // The handle is null once the window is destroyed; after Cancel it must still be there.
        EXPECT_EQ(window.Form().Handle() == nullptr, c.closed);
        // Only the Save answer writes the file, and so only it shows the box that tells of a
        // successful save.
        EXPECT_EQ(window.messages.size(), c.answer == form::CloseAnswer::Save ? 1u : 0u);
    }
}

TEST(Win32Window, ClosingWithoutEditsAsksNothing) {
    // The folder need not exist, as nothing is loaded; with no edits the close goes straight
    // through.
    WindowDriver window("C:\\nowhere\\");
    SendMessageW(window.Form().Handle(), WM_CLOSE, 0, 0);
    win32test::PumpMessages();
    EXPECT_TRUE(window.questions.empty());
    EXPECT_EQ(window.Form().Handle(), nullptr);
}

}  // namespace
