// export, import, remap and diff as players run them, on a fresh copy of the
// demo game each: what they print, their exit codes and the save's bytes.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "demo_program.h"
#include "platform/native_file.h"
#include "support/temp_dir.h"

namespace {

using testsupport::DemoProgram;
using testsupport::ProgramResult;
using testsupport::ReadBytes;

// The bytes come back untranslated, so the CR LF of a definitions file is still in the text, and
// an export can be compared with the program's output byte for byte.
std::string TextOf(const std::string& path) {
    const std::vector<std::uint8_t> bytes = ReadBytes(path);
    return {bytes.begin(), bytes.end()};
}

// Binary mode keeps each line ending as the caller wrote it, and trunc replaces a longer old file
// whole. The stream is a temporary, closed at the end of the statement, so a program run next
// finds the text on disk.
void WriteText(const std::string& path, const std::string& text) {
    std::ofstream(platform::FsPath(path), std::ios::binary | std::ios::trunc) << text;
}

// A loadout's text without the item numbers of its records (bytes 0 to 3),
// which are each module's own.
std::string WithoutRecordNumbers(std::string text) {
    // Eight hex digits after the key are bytes 0 to 3: "0d0000000000000e" becomes "0000000e".
    // Bytes 4 to 7, with the count and the modifier, remain to be compared.
    const std::string key = "\"record\":\"";
    for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + 1)) {
        text.erase(at + key.size(), 8);
    }
    return text;
}

// A definitions file's lines, CR LF and all, and the places of its item lines.
struct DefinitionLines {
    // Splits the text after each line feed. For a last line without one, find gives npos, the min
    // takes size - 1, and the line ends with the text; an empty file skips the loop, so size - 1
    // can't wrap.
    explicit DefinitionLines(const std::string& path) {
        const std::string text = TextOf(path);
        for (std::size_t from = 0; from < text.size();) {
            const std::size_t end = std::min(text.find('\n', from), text.size() - 1) + 1;
            // Runs before the push_back below, while lines.size() is still the index this line is
            // about to get. A line counts as an item's by its start alone; other lines are kept
            // but not indexed.
            if (text.compare(from, 4, " itm") == 0) items.push_back(lines.size());
            lines.push_back(text.substr(from, end - from));
            from = end;
        }
    }
    // The lines still carry their own endings, so joining them is enough, and a file that was read
    // and not edited is written back with the same bytes.
    void Write(const std::string& path) const {
        std::string text;
        for (const std::string& line : lines) text += line;
        WriteText(path, text);
    }
    std::vector<std::string> lines;
    std::vector<std::size_t> items;  // indices into `lines`, item 0 first
};

// The demo's slots 1 to 96 as the save's bytes hold them (show's anchor).
std::vector<std::uint8_t> SlotBytes(const DemoProgram& demo, const std::string& save) {
    const std::string json = demo.Run({"--game", "@D@", "show", save, "--json"}).out;
    // The key with its colon and space is 17 characters long, so `at` is the first digit of the
    // number; stoul stops at the first character that is no digit.
    const std::size_t at = json.find("\"anchor_offset\": ") + 17;
    const std::size_t anchor = std::stoul(json.substr(at));
    const std::vector<std::uint8_t> bytes = ReadBytes(save);
    // Slot 1 begins 856 bytes before the anchor, and 96 records of 8 bytes make 768, so the range
    // ends 88 bytes before the anchor. Slot n is at (n - 1) * 8 of the result.
    return {bytes.begin() + static_cast<std::ptrdiff_t>(anchor - 856),
            bytes.begin() + static_cast<std::ptrdiff_t>(anchor - 856 + std::size_t{96} * 8)};
}

// A module "Moved" beside the demo's with the same items in reverse order
// (but item 0, the empty slot's), and a save of it that holds the demo save's
// bytes, numbers and all.
std::string MovedModuleSave(const DemoProgram& demo) {
    namespace fs = std::filesystem;
    const fs::path game = platform::FsPath(demo.Folder());
    fs::copy(game / "Modules/Demo", game / "Modules/Moved", fs::copy_options::recursive);
    const std::string items = demo.Folder() + "/Modules/Moved/item_kinds1.txt";
    DefinitionLines lines(items);
    std::vector<std::string> reversed;
    // The lines are collected before one is overwritten, since a swap done in a single forward
    // pass would read lines already replaced. reversed[0] is the last item, 41, and goes to
    // position 1 in the loop below; only item lines move, and whatever lies between them stays.
    for (std::size_t i = lines.items.size() - 1; i > 0; --i) {
        reversed.push_back(lines.lines[lines.items[i]]);
    }
    for (std::size_t i = 1; i < lines.items.size(); ++i) {
        lines.lines[lines.items[i]] = reversed[i - 1];
    }
    lines.Write(items);
    fs::create_directories(game / "User/Saves/Moved");
    // The bytes are the demo save's, so until an import its numbers mean other items here: the 13
    // in slot 1 is the demo's long sword, which this module has at 42 - 13 = 29.
    fs::copy_file(platform::FsPath(demo.SavePath()), game / "User/Saves/Moved/moved.sav");
    return demo.Folder() + "/User/Saves/Moved/moved.sav";
}

// Carries the demo's inventory into a module with other item numbers, then checks it three ways:
// the slot records, the rest of the file's bytes, and a second export that must match the first by
// identifier.
TEST(MovingInventory, ExportThenImportGivesEachSlotItsItemAtTheNewPosition) {
    const DemoProgram demo;
    const std::string moved = MovedModuleSave(demo);
    // In the arguments @D@ is the demo's folder and @S@ its save. With -o the loadout goes to the
    // file and nothing is printed; without it the same text is the output, which the second export
    // below compares.
    ProgramResult r = demo.Run({"--game", "@D@", "export", "@S@", "-o", "@D@/kit.json"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "");
    const std::string kit = TextOf(demo.Folder() + "/kit.json");
    EXPECT_EQ(demo.Run({"--game", "@D@", "export", "@S@"}).out, kit);

    // Both are read before the import, which changes this file in place and, with --no-backup,
    // leaves no copy to compare with.
    const std::vector<std::uint8_t> before = ReadBytes(moved);
    const std::vector<std::uint8_t> slotsBefore = SlotBytes(demo, moved);
    r = demo.Run({"--game", "@D@", "import", moved, "@D@/kit.json", "--no-backup"});
    ASSERT_EQ(r.code, 0) << r.err;
    // rfind from position 0 that returns 0 means "starts with"; the lines of the later slots are
    // left to the check of the bytes. The numbers are the new module's: the sword's 13 gives 29,
    // the shield's 24 gives 18.
    EXPECT_EQ(r.out.rfind("slot 1: item 29 itm_long_sword 长剑, modifier 14 imod_tempered 淬火的\n"
                          "slot 2: item 18 itm_kite_shield 鸢盾, modifier 24 imod_reinforced "
                          "加固的\n",
                          0),
              0u)
        << r.out;

    // Item n of 1 to 41 is now at 42 - n, with the count that the loadout's
    // record carries (the bread's 4, the herbs' 2); an empty slot stays as it
    // was, and so does slot 7, whose arrows (21) keep their place.
    const std::vector<std::uint8_t> slots = SlotBytes(demo, moved);
    for (std::size_t slot = 0; slot < 96; ++slot) {
        SCOPED_TRACE(slot + 1);
        const auto* was = &slotsBefore[slot * 8];
        const auto* now = &slots[slot * 8];
        // The item number is read from the record's first two bytes, low byte first.
        const int item = was[0] | (was[1] << 8);
        // An empty slot may hold 0 or 0xffff, and either must come through as it was. Item 21 is
        // the middle of 1 to 41, so 42 - 21 is 21 again.
        if (item == 0 || item == 0xffff || item == 21) {
            EXPECT_TRUE(std::equal(was, was + 8, now));
            continue;
        }
        // The new number is 41 at most, so it fits byte 0 and bytes 1 to 3 are zero. The
        // modifier's number in byte 7 stays the same, because only the item lines were reversed
        // and not the modifiers.
        const std::uint8_t expected[8] = {
            static_cast<std::uint8_t>(42 - item), 0, 0, 0, was[4], was[5], was[6], was[7]};
        EXPECT_TRUE(std::equal(expected, expected + 8, now));
    }
    std::vector<std::uint8_t> after = ReadBytes(moved);
    ASSERT_EQ(after.size(), before.size());
    // Finds where the slot block lies in the file by its new contents, which were read from this
    // same file, so the search has a match.
    const std::size_t block = static_cast<std::size_t>(
        std::search(after.begin(), after.end(), slots.begin(), slots.end()) - after.begin());
    // With the old slots put back over the new ones, the file must equal the one before the
    // import. That proves that not a byte outside the slot block changed.
    std::copy(slotsBefore.begin(), slotsBefore.end(),
              after.begin() + static_cast<std::ptrdiff_t>(block));
    EXPECT_EQ(after, before);

    // The moved save now holds the same inventory by identifier, each record
    // with its own numbers.
    std::string kitOfMoved = WithoutRecordNumbers(kit);
    // The loadout names its module, so that name is the one difference to expect once the record
    // numbers are taken out.
    kitOfMoved.replace(kitOfMoved.find("\"Demo\""), 6, "\"Moved\"");
    EXPECT_EQ(WithoutRecordNumbers(demo.Run({"--game", "@D@", "export", moved}).out), kitOfMoved);
}

// An import is all or nothing: one identifier that can't be placed, or a file that is no loadout,
// stops it before the save or a backup is written.
TEST(MovingInventory, AnImportThatIsRefusedLeavesTheSaveAsItWas) {
    // Ends in a comma and a space, so that each case adds its slots and closes the object. The
    // case with version 3 writes its own head.
    const std::string head = R"({"format": "inveditor-loadout", "version": 1, "module": "Demo", )";
    // In the first case slot 1 is fine and slots 5 and 9 are not: both faults must appear in one
    // message, and the good slot must not be written either. The last three are refused as a
    // whole: an unknown version, a slot past 96, and text that is not JSON.
    const struct {
        std::string loadout;
        bool breadTwice;  // the module defines itm_bread twice
        std::string err;  // the message's start
    } cases[] = {
        {head + R"("slots": [{"slot": 1, "item": "itm_bread", "modifier": "imod_plain"},
            {"slot": 5, "item": "itm_flying_carpet", "modifier": "imod_plain"},
            {"slot": 9, "item": "itm_rope", "modifier": "imod_shiny"}]})",
         false,
         "The module \"Demo\" has no single position for these identifiers, so nothing was "
         "changed: slot 5 item 'itm_flying_carpet' (not in the list), slot 9 modifier 'imod_shiny' "
         "(not in the list)\n"},
        {head + R"("slots": [{"slot": 3, "item": "itm_bread", "modifier": "imod_plain"}]})", true,
         "The module \"Demo\" has no single position for these identifiers, so nothing was "
         "changed: slot 3 item 'itm_bread' (at positions 1 and 42)\n"},
        {R"({"format": "inveditor-loadout", "version": 3, "slots": []})", false,
         "\"@D@/kit.json\" is not a loadout that this editor reads"},
        {head + R"("slots": [{"slot": 97, "item": null}]})", false,
         "\"@D@/kit.json\" is not a loadout that this editor reads"},
        {"slot 1: itm_bread", false, "\"@D@/kit.json\" is not a loadout that this editor reads"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.loadout);
        const DemoProgram demo;
        WriteText(demo.Folder() + "/kit.json", c.loadout);
        if (c.breadTwice) {
            const std::string items = demo.Folder() + "/Modules/Demo/item_kinds1.txt";
            DefinitionLines lines(items);
            // The copy of item 1's line goes after the last item, 41, and so becomes item 42. With
            // bread at 1 and 42 the identifier has no single position, and the import must not
            // pick one.
            lines.lines.push_back(lines.lines[lines.items[1]]);
            lines.Write(items);
        }
        const std::vector<std::uint8_t> before = ReadBytes(demo.SavePath());
        const ProgramResult r = demo.Run({"--game", "@D@", "import", "@S@", "@D@/kit.json"});
        EXPECT_EQ(r.code, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err.rfind("inveditor-cli: error: " + c.err, 0), 0u) << r.err;
        EXPECT_EQ(ReadBytes(demo.SavePath()), before);
        // The import was run without --no-backup, so a backup made before the loadout was checked
        // would show up here as a second name.
        EXPECT_EQ(testsupport::NamesIn(demo.Folder() + "/User/Saves/Demo"),
                  std::vector<std::string>{"demo.sav"});
    }
}

// Slots 1 to 4 and 20 are emptied after the export, so the loadout has something to give back to
// all of them, and only the chosen ones may take it.
TEST(MovingInventory, ImportOfChosenSlotsOnly) {
    const DemoProgram demo;
    ASSERT_EQ(demo.Run({"--game", "@D@", "export", "@S@", "-o", "@D@/kit.json"}).code, 0);
    ASSERT_EQ(demo.Run({"--game", "@D@", "set", "@S@", "1-4=0", "20=0"}).code, 0);
    // The output must be these three lines exactly: slots 1 and 4 are in the loadout too, but
    // outside 2-3,20, and must not be mentioned.
    const ProgramResult r =
        demo.Run({"--game", "@D@", "import", "@S@", "@D@/kit.json", "--slots", "2-3,20"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out,
              "slot 2: item 24 itm_kite_shield 鸢盾, modifier 24 imod_reinforced 加固的\n"
              "slot 3: item 28 itm_mail_shirt 锁子甲, modifier 0 imod_plain 普通\n"
              "slot 20: item 41 itm_courser 骏马, modifier 28 imod_spirited 烈性的\n");
    const std::vector<std::uint8_t> before = ReadBytes(demo.SavePath());
    // One bad range refuses the whole list, though slot 2 before it exists. Slot 1 is still empty
    // at this point, so an import that cut 0-3 down to 1-3 would fill it and change the bytes.
    const ProgramResult wrong =
        demo.Run({"--game", "@D@", "import", "@S@", "@D@/kit.json", "--slots", "2,0-3"});
    EXPECT_EQ(wrong.code, 1);
    EXPECT_EQ(wrong.err, "inveditor-cli: error: Slot 0-3 does not exist (1 to 96)\n");
    EXPECT_EQ(ReadBytes(demo.SavePath()), before);
}

// The demo's module updated: a lantern inserted after item 0 and the mail
// shirt (item 28, in slot 3) removed.
void UpdateTheModule(const std::string& items) {
    DefinitionLines lines(items);
    // The later line is erased first. Had the lantern gone in first, every index after it would be
    // one short, and items[28] would name a line above the mail shirt's.
    lines.lines.erase(lines.lines.begin() + static_cast<std::ptrdiff_t>(lines.items[28]));
    // The lantern becomes item 1, so items 1 to 27 move up by one. From 29 on the insertion and
    // the removal cancel out, and the number of item lines is the same as before.
    lines.lines.insert(lines.lines.begin() + static_cast<std::ptrdiff_t>(lines.items[1]),
                       " itm_lantern Lantern Lantern 1 lantern_mesh 0 11 0 20 0 1.000000 100 0 "
                       "0 0 0 0 0 0 0 0 0 0\r\n");
    lines.Write(items);
}

// First the remap must refuse, since the mail shirt has no new position; then --empty-missing lets
// it go through, as a dry run and for real.
TEST(MovingInventory, RemapCarriesASaveAcrossAnInsertedAndARemovedItem) {
    const DemoProgram demo;
    const std::string items = demo.Folder() + "/Modules/Demo/item_kinds1.txt";
    // The old list has to be copied before the update, which overwrites the module's file in
    // place.
    std::filesystem::copy_file(platform::FsPath(items),
                               platform::FsPath(demo.Folder() + "/old_item_kinds1.txt"));
    UpdateTheModule(items);
    const std::vector<std::uint8_t> before = ReadBytes(demo.SavePath());

    ProgramResult r =
        demo.Run({"--game", "@D@", "remap", "@S@", "--from", "@D@/old_item_kinds1.txt"});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err,
              "inveditor-cli: error: The module \"Demo\" has no single position for these "
              "identifiers, so nothing was "
              "changed: slot 3 item 'itm_mail_shirt' (not in the list)\n");
    EXPECT_EQ(ReadBytes(demo.SavePath()), before);

    // Items 29 and up (slots 5, 12, 20) are where they were.
    const std::string changes =
        "slot 1@: item 13 -> 14 itm_long_sword, modifier 14 -> 14 imod_tempered\n"
        "slot 2@: item 24 -> 25 itm_kite_shield, modifier 24 -> 24 imod_reinforced\n"
        // The mail shirt is gone: item 0 is not it.
        "slot 3@: item 28 (itm_mail_shirt) -> empty\n"
        "slot 4@: item 26 -> 27 itm_iron_helm, modifier 5 -> 5 imod_battered\n"
        "slot 6@: item 19 -> 20 itm_long_bow, modifier 10 -> 10 imod_fine\n"
        "slot 7@: item 21 -> 22 itm_arrows, modifier 0 -> 0 imod_plain\n"
        "slot 8@: item 1 -> 2 itm_bread, modifier 26 -> 26 imod_fresh\n"
        "slot 9@: item 5 -> 6 itm_healing_herb, modifier 0 -> 0 imod_plain\n"
        "slot 13@: item 10 -> 11 itm_copper_key, modifier 0 -> 0 imod_plain\n";
    // The dry run must come first: it leaves the save as it was, so the real run starts from the
    // same numbers and has the same changes to print.
    for (const std::string mode : {"--dry-run", "--no-backup"}) {
        SCOPED_TRACE(mode);
        r = demo.Run({"--game", "@D@", "remap", "@S@", "--from", "@D@/old_item_kinds1.txt",
                      "--empty-missing", mode});
        EXPECT_EQ(r.code, 0) << r.err;
        std::string expected = changes;
        const std::string gets = mode == "--dry-run" ? " would get" : "";
        // Each @ marks where a dry run says " would get" and a real run nothing. The replacement
        // holds no @, so searching from the start again comes to an end.
        for (std::size_t at = expected.find('@'); at != std::string::npos;
             at = expected.find('@')) {
            expected.replace(at, 1, gets);
        }
        EXPECT_EQ(r.out, expected);
        // Tests both directions at once: the bytes are the same after the dry run and differ after
        // the real one.
        EXPECT_EQ(ReadBytes(demo.SavePath()) == before, mode == "--dry-run");
    }
    r = demo.Run({"--game", "@D@", "show", "@S@"});
    // Left alone, slot 3's 28 would now name the item that used to be 27, so the remap has to
    // clear the slot and can't just skip it.
    EXPECT_NE(r.out.find("   3      0  itm_no_item 无"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("   1     14  itm_long_sword 长剑"), std::string::npos) << r.out;
}

// The old definitions as players mix them up: a name table given as the item
// list is refused before the save is touched, and slots beyond a shorter old
// list are kept as they are only when asked.
TEST(MovingInventory, RemapRefusesWhatIsNoItemListAndKeepsUnknownSlotsWhenAsked) {
    const DemoProgram demo;
    const std::vector<std::uint8_t> before = ReadBytes(demo.SavePath());
    // --empty-missing is given on purpose: it allows slots to be emptied, and must not turn a
    // wrong file into a save with its items gone.
    ProgramResult r =
        demo.Run({"--game", "@D@", "remap", "@S@", "--from",
                  "@D@/Modules/Demo/languages/cns/item_kinds.csv", "--empty-missing"});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err,
              "inveditor-cli: error: \"@D@/Modules/Demo/languages/cns/item_kinds.csv\" is not a "
              "module's item "
              "definitions: its first line is not \"itemsfile version N\"; nothing was changed\n");
    // The item list is right this time and the modifiers' file is the wrong one, so that option
    // needs a check of its own.
    r = demo.Run({"--game", "@D@", "remap", "@S@", "--from", "@D@/Modules/Demo/item_kinds1.txt",
                  "--modifiers-from", "@D@/Modules/Demo/item_kinds1.txt"});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err.rfind("inveditor-cli: error: \"@D@/Modules/Demo/item_kinds1.txt\" is not "
                          "the game's modifier "
                          "definitions",
                          0),
              0u)
        << r.err;

    // The module as it is: nothing moves.
    r = demo.Run({"--game", "@D@", "remap", "@S@", "--from", "@D@/Modules/Demo/item_kinds1.txt",
                  "--modifiers-from", "@D@/Data/item_modifiers.txt"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "Nothing changed; \"@D@/User/Saves/Demo/demo.sav\" was not written\n");

    // An old list of the first 25 items says nothing of items 25 and up.
    DefinitionLines lines(demo.Folder() + "/Modules/Demo/item_kinds1.txt");
    // Cuts the file just before the line of item 25, so items 0 to 24 remain. Slot 2's item 24 is
    // the last one that this list still knows.
    lines.lines.resize(lines.items[25]);
    lines.Write(demo.Folder() + "/old.txt");
    r = demo.Run({"--game", "@D@", "remap", "@S@", "--from", "@D@/old.txt"});
    EXPECT_EQ(r.code, 1);
    // Only the start of the message is compared; it goes on with the other slots whose numbers are
    // 25 or more.
    EXPECT_EQ(r.err.rfind("inveditor-cli: error: These slots hold numbers beyond the old "
                          "definitions, so what they held "
                          "is not known, and nothing was changed: slot 3 item 28 (the old list "
                          "has 25), slot 4 item 26 (the old list has 25), ",
                          0),
              0u)
        << r.err;
    // The same five slots are now reported and left alone. The rest hold items below 25, which
    // have not moved, so there is nothing to write.
    r = demo.Run({"--game", "@D@", "remap", "@S@", "--from", "@D@/old.txt", "--keep-unknown"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out,
              "slot 3 kept as it is: its item number 28 lies beyond the old list\n"
              "slot 4 kept as it is: its item number 26 lies beyond the old list\n"
              "slot 5 kept as it is: its item number 30 lies beyond the old list\n"
              "slot 12 kept as it is: its item number 35 lies beyond the old list\n"
              "slot 20 kept as it is: its item number 41 lies beyond the old list\n"
              "Nothing changed; \"@D@/User/Saves/Demo/demo.sav\" was not written\n");
    // Covers the whole test: neither the refusals nor the runs without changes may have touched
    // the save or left a backup.
    EXPECT_EQ(ReadBytes(demo.SavePath()), before);
    EXPECT_EQ(testsupport::NamesIn(demo.Folder() + "/User/Saves/Demo"),
              std::vector<std::string>{"demo.sav"});
}

// The editor notes the lists of each save it writes: after a module update,
// with no old item_kinds1.txt kept by hand, check says the module changed and
// remap --from-backup carries the save by identifier.
TEST(MovingInventory, RemapFromBackupAfterAModuleUpdateWithNoOldFileKept) {
    const DemoProgram demo;
    // Nothing has been written by the editor yet, so there are no lists to go by and the remap
    // must say so.
    ProgramResult r = demo.Run({"--game", "@D@", "remap", "@S@", "--from-backup"});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(
        r.err.rfind(
            "inveditor-cli: error: No item lists are noted for \"@D@/User/Saves/Demo/demo.sav\"",
            0),
        0u)
        << r.err;
    // This write is what makes the editor note the current lists. It also puts bread, item 1, in a
    // slot that was empty, to be followed through the remap.
    ASSERT_EQ(demo.Run({"--game", "@D@", "set", "@S@", "14=itm_bread"}).code, 0);
    r = demo.Run({"--game", "@D@", "check", "@S@"});
    EXPECT_EQ(r.out.find("the module changed"), std::string::npos) << r.out;

    UpdateTheModule(demo.Folder() + "/Modules/Demo/item_kinds1.txt");
    r = demo.Run({"--game", "@D@", "check", "@S@"});
    // check exits with 3 here, apart from the 1 of a command that fails.
    EXPECT_EQ(r.code, 3);
    EXPECT_EQ(r.out.rfind("the module changed since this save was last written by the editor; "
                          "remap --from-backup carries it by identifier\n",
                          0),
              0u)
        << r.out;

    r = demo.Run({"--game", "@D@", "remap", "@S@", "--from-backup", "--empty-missing"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("slot 3: item 28 (itm_mail_shirt) -> empty\n"), std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("slot 7: item 21 -> 22 itm_arrows, modifier 0 -> 0 imod_plain\n"),
              std::string::npos);
    EXPECT_NE(r.out.find("slot 14: item 1 -> 2 itm_bread, modifier 0 -> 0 imod_plain\n"),
              std::string::npos);
    // The remap wrote the save under the updated module, so check must no longer report a change.
    r = demo.Run({"--game", "@D@", "check", "@S@"});
    EXPECT_EQ(r.out.find("the module changed"), std::string::npos) << r.out;
    EXPECT_NE(demo.Run({"--game", "@D@", "show", "@S@"}).out.find("  14      2  itm_bread 面包"),
              std::string::npos);

    // The lists noted with the backup that the remap kept are the new ones:
    // nothing changes. Those of the set's backup are the old ones.
    const std::string listed = demo.Run({"--game", "@D@", "backups", "@S@"}).out;
    // backups prints the newest first, each line starting with the file's name, so the name runs
    // up to the first space. The second line is the backup that the set made.
    const std::string newest = listed.substr(0, listed.find(' '));
    const std::size_t second = listed.find('\n') + 1;
    const std::string older = listed.substr(second, listed.find(' ', second) - second);
    r = demo.Run({"--game", "@D@", "remap", "@S@", "--from-backup", newest, "--dry-run"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out,
              "Nothing would change; \"@D@/User/Saves/Demo/demo.sav\" would not be written\n");
    // By the old list, slot 9's present number 6 is the lantern, though the slot holds the herb,
    // moved from 5 to 6. The new module has a lantern at 1, the inserted one, and at 7, the old
    // one moved up, so the identifier has no single position.
    r = demo.Run({"--game", "@D@", "remap", "@S@", "--from-backup", older, "--dry-run"});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("slot 9 item 'itm_lantern' (at positions 1 and 7)"), std::string::npos)
        << r.err;
    r = demo.Run({"--game", "@D@", "remap", "@S@", "--from-backup", "nothing.bak"});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("is not a backup of the save"), std::string::npos) << r.err;
}

TEST(MovingInventory, DiffOfASaveAndItsBackup) {
    const DemoProgram demo;
    // Without a second file diff compares with a backup, and a fresh demo has none.
    ProgramResult r = demo.Run({"--game", "@D@", "diff", "@S@"});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err,
              "inveditor-cli: error: The save \"@D@/User/Saves/Demo/demo.sav\" has no backups "
              "beside it\n");
    ASSERT_EQ(demo.Run({"--game", "@D@", "set", "@S@", "3=0", "5=:imod_fine"}).code, 0);
    // The save is on the left of the bar and the backup on the right. Slots that are equal on both
    // sides are left out.
    const std::string text =
        "3: item 0 itm_no_item 无, modifier 0 imod_plain 普通 | item 28 itm_mail_shirt 锁子甲, "
        "modifier 0 imod_plain 普通\n"
        "5: item 30 itm_leather_boots 皮靴, modifier 10 imod_fine 精良的 | item 30 "
        "itm_leather_boots 皮靴, modifier 0 imod_plain 普通\n";
    // The record is the slot's eight bytes in hex: 1c is item 28, 1e is item 30, and the last
    // byte, 0a, is modifier 10. A slot emptied by set holds ff in bytes 0 to 3 and is still
    // reported as item 0.
    const std::string json =
        R"([{"slot": 3, "save": {"item": 0, "modifier": 0, "record": "ffffffff00000000"}, )"
        R"("other": {"item": 28, "modifier": 0, "record": "1c00000000000000"}}, )"
        R"({"slot": 5, "save": {"item": 30, "modifier": 10, "record": "1e0000000000000a"}, )"
        R"("other": {"item": 30, "modifier": 0, "record": "1e00000000000000"}}])"
        "\n";
    std::vector<std::string> names = testsupport::NamesIn(demo.Folder() + "/User/Saves/Demo");
    // Drops the save itself and the hidden files beside it, so that the one name left is the
    // backup of the set above.
    std::erase_if(names, [](const std::string& n) { return n == "demo.sav" || n[0] == '.'; });
    ASSERT_EQ(names.size(), 1u);
    // The backup may be left out, named bare, or given by its full path, with the same result. A
    // save compared with itself gives no text, but an empty array as JSON, so that a reader still
    // gets valid JSON.
    const struct {
        std::vector<std::string> args;
        std::string out;
    } forms[] = {
        {{"diff", "@S@"}, text},
        {{"diff", "@S@", names[0]}, text},
        {{"diff", "@S@", "@D@/User/Saves/Demo/" + names[0], "--json"}, json},
        {{"diff", "@S@", "@S@"}, ""},
        {{"diff", "@S@", "@S@", "--json"}, "[]\n"},
    };
    for (const auto& f : forms) {
        SCOPED_TRACE(f.args.back());
        std::vector<std::string> args = {"--game", "@D@"};
        args.insert(args.end(), f.args.begin(), f.args.end());
        r = demo.Run(args);
        // The exit code is 0 whether or not differences were found; a script has to look at the
        // output to tell.
        EXPECT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(r.out, f.out);
        EXPECT_EQ(r.err, "");
    }
    // A bare name is looked for in the save's folder, as the path in the message shows.
    r = demo.Run({"--game", "@D@", "diff", "@S@", "nothing.sav"});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err, "inveditor-cli: error: \"@D@/User/Saves/Demo/nothing.sav\" does not exist\n");
}

}  // namespace
