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

std::string TextOf(const std::string& path) {
    const std::vector<std::uint8_t> bytes = ReadBytes(path);
    return {bytes.begin(), bytes.end()};
}

void WriteText(const std::string& path, const std::string& text) {
    std::ofstream(platform::FsPath(path), std::ios::binary | std::ios::trunc) << text;
}

// A definitions file's lines, CR LF and all, and the places of its item lines.
struct DefinitionLines {
    explicit DefinitionLines(const std::string& path) {
        const std::string text = TextOf(path);
        for (std::size_t from = 0; from < text.size();) {
            const std::size_t end = std::min(text.find('\n', from), text.size() - 1) + 1;
            if (text.compare(from, 4, " itm") == 0) items.push_back(lines.size());
            lines.push_back(text.substr(from, end - from));
            from = end;
        }
    }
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
    const std::size_t at = json.find("\"anchor_offset\": ") + 17;
    const std::size_t anchor = std::stoul(json.substr(at));
    const std::vector<std::uint8_t> bytes = ReadBytes(save);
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
    for (std::size_t i = lines.items.size() - 1; i > 0; --i) {
        reversed.push_back(lines.lines[lines.items[i]]);
    }
    for (std::size_t i = 1; i < lines.items.size(); ++i) {
        lines.lines[lines.items[i]] = reversed[i - 1];
    }
    lines.Write(items);
    fs::create_directories(game / "User/Saves/Moved");
    fs::copy_file(platform::FsPath(demo.SavePath()), game / "User/Saves/Moved/moved.sav");
    return demo.Folder() + "/User/Saves/Moved/moved.sav";
}

TEST(MovingInventory, ExportThenImportGivesEachSlotItsItemAtTheNewPosition) {
    const DemoProgram demo;
    const std::string moved = MovedModuleSave(demo);
    ProgramResult r = demo.Run({"--game", "@D@", "export", "@S@", "-o", "@D@/kit.json"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "");
    const std::string kit = TextOf(demo.Folder() + "/kit.json");
    EXPECT_EQ(demo.Run({"--game", "@D@", "export", "@S@"}).out, kit);

    const std::vector<std::uint8_t> before = ReadBytes(moved);
    const std::vector<std::uint8_t> slotsBefore = SlotBytes(demo, moved);
    r = demo.Run({"--game", "@D@", "import", moved, "@D@/kit.json", "--no-backup"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out.rfind("slot 1: item 29 itm_long_sword 长剑, modifier 14 imod_tempered 淬火的\n"
                          "slot 2: item 18 itm_kite_shield 鸢盾, modifier 24 imod_reinforced "
                          "加固的\n",
                          0),
              0u)
        << r.out;

    // Item n of 1 to 41 is now at 42 - n; an empty slot stays as it was, and
    // so does slot 7, whose arrows (21) keep their place and their count.
    const std::vector<std::uint8_t> slots = SlotBytes(demo, moved);
    for (std::size_t slot = 0; slot < 96; ++slot) {
        SCOPED_TRACE(slot + 1);
        const auto* was = &slotsBefore[slot * 8];
        const auto* now = &slots[slot * 8];
        const int item = was[0] | (was[1] << 8);
        if (item == 0 || item == 0xffff || item == 21) {
            EXPECT_TRUE(std::equal(was, was + 8, now));
            continue;
        }
        const std::uint8_t expected[8] = {
            static_cast<std::uint8_t>(42 - item), 0, 0, 0, 0, 0, 0, was[7]};
        EXPECT_TRUE(std::equal(expected, expected + 8, now));
    }
    std::vector<std::uint8_t> after = ReadBytes(moved);
    ASSERT_EQ(after.size(), before.size());
    const std::size_t block = static_cast<std::size_t>(
        std::search(after.begin(), after.end(), slots.begin(), slots.end()) - after.begin());
    std::copy(slotsBefore.begin(), slotsBefore.end(),
              after.begin() + static_cast<std::ptrdiff_t>(block));
    EXPECT_EQ(after, before);

    // The moved save now holds the same inventory by identifier.
    std::string kitOfMoved = kit;
    kitOfMoved.replace(kit.find("\"Demo\""), 6, "\"Moved\"");
    EXPECT_EQ(demo.Run({"--game", "@D@", "export", moved}).out, kitOfMoved);
}

TEST(MovingInventory, AnImportThatIsRefusedLeavesTheSaveAsItWas) {
    const std::string head = R"({"format": "inveditor-loadout", "version": 1, "module": "Demo", )";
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
        {R"({"format": "inveditor-loadout", "version": 2, "slots": []})", false,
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
            lines.lines.push_back(lines.lines[lines.items[1]]);
            lines.Write(items);
        }
        const std::vector<std::uint8_t> before = ReadBytes(demo.SavePath());
        const ProgramResult r = demo.Run({"--game", "@D@", "import", "@S@", "@D@/kit.json"});
        EXPECT_EQ(r.code, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err.rfind("inveditor-cli: error: " + c.err, 0), 0u) << r.err;
        EXPECT_EQ(ReadBytes(demo.SavePath()), before);
        EXPECT_EQ(testsupport::NamesIn(demo.Folder() + "/User/Saves/Demo"),
                  std::vector<std::string>{"demo.sav"});
    }
}

TEST(MovingInventory, ImportOfChosenSlotsOnly) {
    const DemoProgram demo;
    ASSERT_EQ(demo.Run({"--game", "@D@", "export", "@S@", "-o", "@D@/kit.json"}).code, 0);
    ASSERT_EQ(demo.Run({"--game", "@D@", "set", "@S@", "1-4=0", "20=0"}).code, 0);
    const ProgramResult r =
        demo.Run({"--game", "@D@", "import", "@S@", "@D@/kit.json", "--slots", "2-3,20"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out,
              "slot 2: item 24 itm_kite_shield 鸢盾, modifier 24 imod_reinforced 加固的\n"
              "slot 3: item 28 itm_mail_shirt 锁子甲, modifier 0 imod_plain 普通\n"
              "slot 20: item 41 itm_courser 骏马, modifier 28 imod_spirited 烈性的\n");
    const std::vector<std::uint8_t> before = ReadBytes(demo.SavePath());
    const ProgramResult wrong =
        demo.Run({"--game", "@D@", "import", "@S@", "@D@/kit.json", "--slots", "2,0-3"});
    EXPECT_EQ(wrong.code, 1);
    EXPECT_EQ(wrong.err, "inveditor-cli: error: Slot 0-3 does not exist (1 to 96)\n");
    EXPECT_EQ(ReadBytes(demo.SavePath()), before);
}

// The module updated: a lantern inserted after item 0 and the mail shirt
// (item 28, in slot 3) removed.
TEST(MovingInventory, RemapCarriesASaveAcrossAnInsertedAndARemovedItem) {
    const DemoProgram demo;
    const std::string items = demo.Folder() + "/Modules/Demo/item_kinds1.txt";
    std::filesystem::copy_file(platform::FsPath(items),
                               platform::FsPath(demo.Folder() + "/old_item_kinds1.txt"));
    DefinitionLines lines(items);
    lines.lines.erase(lines.lines.begin() + static_cast<std::ptrdiff_t>(lines.items[28]));
    lines.lines.insert(lines.lines.begin() + static_cast<std::ptrdiff_t>(lines.items[1]),
                       " itm_lantern Lantern Lantern 1 lantern_mesh 0 11 0 20 0 1.000000 100 0 "
                       "0 0 0 0 0 0 0 0 0 0\r\n");
    lines.Write(items);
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
    for (const std::string mode : {"--dry-run", "--no-backup"}) {
        SCOPED_TRACE(mode);
        r = demo.Run({"--game", "@D@", "remap", "@S@", "--from", "@D@/old_item_kinds1.txt",
                      "--empty-missing", mode});
        EXPECT_EQ(r.code, 0) << r.err;
        std::string expected = changes;
        const std::string gets = mode == "--dry-run" ? " would get" : "";
        for (std::size_t at = expected.find('@'); at != std::string::npos;
             at = expected.find('@')) {
            expected.replace(at, 1, gets);
        }
        EXPECT_EQ(r.out, expected);
        EXPECT_EQ(ReadBytes(demo.SavePath()) == before, mode == "--dry-run");
    }
    r = demo.Run({"--game", "@D@", "show", "@S@"});
    EXPECT_NE(r.out.find("   3      0  itm_no_item 无"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("   1     14  itm_long_sword 长剑"), std::string::npos) << r.out;
}

TEST(MovingInventory, DiffOfASaveAndItsBackup) {
    const DemoProgram demo;
    ProgramResult r = demo.Run({"--game", "@D@", "diff", "@S@"});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err,
              "inveditor-cli: error: The save \"@D@/User/Saves/Demo/demo.sav\" has no backups "
              "beside it\n");
    ASSERT_EQ(demo.Run({"--game", "@D@", "set", "@S@", "3=0", "5=:imod_fine"}).code, 0);
    const std::string text =
        "3: item 0 itm_no_item 无, modifier 0 imod_plain 普通 | item 28 itm_mail_shirt 锁子甲, "
        "modifier 0 imod_plain 普通\n"
        "5: item 30 itm_leather_boots 皮靴, modifier 10 imod_fine 精良的 | item 30 "
        "itm_leather_boots 皮靴, modifier 0 imod_plain 普通\n";
    const std::string json =
        R"([{"slot": 3, "save": {"item": 0, "modifier": 0}, "other": {"item": 28, "modifier": 0}}, )"
        R"({"slot": 5, "save": {"item": 30, "modifier": 10}, "other": {"item": 30, "modifier": 0}}])"
        "\n";
    std::vector<std::string> names = testsupport::NamesIn(demo.Folder() + "/User/Saves/Demo");
    std::erase_if(names, [](const std::string& n) { return n == "demo.sav" || n[0] == '.'; });
    ASSERT_EQ(names.size(), 1u);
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
        EXPECT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(r.out, f.out);
        EXPECT_EQ(r.err, "");
    }
    r = demo.Run({"--game", "@D@", "diff", "@S@", "nothing.sav"});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err, "inveditor-cli: error: \"@D@/User/Saves/Demo/nothing.sav\" does not exist\n");
}

}  // namespace
