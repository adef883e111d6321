/*
 * Checks that a loadout carries a save's slots by identifier instead of by number, so they can be
 * put into a module whose lists are ordered differently. Most tests write a small game into a
 * temporary folder, open it as a session, export or import a loadout there, and compare the slots
 * or the stored bytes with expected records. A slot of a loadout has three states that the tests
 * keep apart: not given, which leaves the save's slot alone; given but empty, which empties it;
 * and given with an item. The rest cover the text form, its refusals and the slot lists that limit
 * an import.
 */
#include "session/loadout.h"

#include <gtest/gtest.h>

#include <functional>

#include "session/loadout_export.h"
#include "session/loadout_import.h"
#include "session/slot_list.h"
#include "support/error_message.h"
#include "support/fixture_game.h"
#include "support/open_session.h"

namespace {

using session::Loadout;
using session::LoadoutSlot;
using session::SaveSession;
using testsupport::MessageOf;
using testsupport::OpenFixture;

// This gives 1144, where slot 1's record begins. Records are 8 bytes each, so slot n begins at
// 1144 + 8 * (n - 1), and slot 96 at 1904.
constexpr std::size_t kBlockStart = 2000 - 856;  // the fixture's anchor at 2000

// Reads a record straight from the file's bytes, so a check does not depend on the session code
// that wrote them. The slot counts from 1, and the caller must pass a whole save, as the copy
// checks no bounds.
std::array<std::uint8_t, 8> RecordIn(const std::vector<std::uint8_t>& save, int slot) {
    std::array<std::uint8_t, 8> r{};
    std::copy_n(
        save.begin() + static_cast<std::ptrdiff_t>(
                           kBlockStart + std::size_t{8} * static_cast<std::size_t>(slot - 1)),
        8, r.begin());
    return r;
}

// A module with the fixture's identifiers at other positions.
testsupport::FixtureContents Reordered(const std::string& folder) {
    testsupport::FixtureContents c;
    c.folder = folder;
    // An entry's position is its number, counted from 0. The fixture's own order is axe 1, bow 2,
    // sword 3, shield 4; here it is shield 1, sword 2, bow 3, axe 4.
    c.items = {{"itm_no_item", "无"},
               {"itm_shield", "盾"},
               {"itm_sword", "剑"},
               {"itm_bow", "弓"},
               {"itm_axe", "斧"}};
    // Plain, sharp and rusty are 0, 1 and 2 in the fixture's own list, but 1, 2 and 0 here.
    c.modifiers = {{"imod_rusty", "生锈"}, {"imod_plain", "普通"}, {"imod_sharp", "锋利"}};
    // Slots 1 to 3 start with the bow, item 3, so a test can tell a slot that was left alone from
    // one that was emptied or given the axe.
    c.records = {{3, 0, 0, 0, 0, 0, 0, 0}, {3, 0, 0, 0, 0, 0, 0, 0}, {3, 0, 0, 0, 0, 0, 0, 0}};
    return c;
}

// `head` replaces the format and version, so a case can leave one out or give a wrong one. Both
// arguments go in as raw text.
std::string Document(const std::string& slots,
                     const std::string& head = R"("format": "inveditor-loadout", "version": 1)") {
    return "{" + head + R"(, "module": "Demo", "slots": [)" + slots + "]}";
}

TEST(Loadout, ItsTextReadsBackAsTheSameSlots) {
    Loadout loadout;
    loadout.module = "Demo 模组";
    loadout.slots[0] =
        LoadoutSlot{"itm_axe", "imod_sharp", savefile::SlotRecord{1, 0, 0, 0, 0, 0x1f, 0xa0, 1}};
    // A default `LoadoutSlot` is a slot that is given as empty and is written with nulls. Slots 3
    // to 95 hold no value at all and get no line in the text.
    loadout.slots[1] = LoadoutSlot{};
    // Slot 96 is the last one. Without a record its line has no "record" key, and the quotes in
    // its identifier must be escaped.
    loadout.slots[95] = LoadoutSlot{"itm_\"quoted\"", "imod_plain", std::nullopt};
    const std::string text = session::LoadoutText(loadout);
    // The whole text is compared, so key order, line breaks and spacing are fixed too. A record is
    // its 8 bytes in order, two lower-case hex digits each: 1, 0, 0, 0, 0, 0x1f, 0xa0, 1 gives
    // 01000000001fa001.
    EXPECT_EQ(text,
              R"({"format":"inveditor-loadout","version":2,"module":"Demo 模组","slots":[)"
              "\n"
              R"({"slot":1,"item":"itm_axe","modifier":"imod_sharp","record":"01000000001fa001"},)"
              "\n"
              R"({"slot":2,"item":null,"modifier":null},)"
              "\n"
              R"({"slot":96,"item":"itm_\"quoted\"","modifier":"imod_plain"})"
              "\n]}\n");

    const Loadout read = session::ReadLoadout(text, "kit.json");
    EXPECT_EQ(read.module, loadout.module);
    EXPECT_EQ(read.slots, loadout.slots);  // slot 3 to 95 given by neither
}

// The two bad records fail for different reasons: one has only 14 digits, the other has 16
// characters but one is an x. Both say version 2, the version whose records are read.
TEST(Loadout, ReadingRefusesEveryOtherShape) {
    const struct {
        std::string text;
        std::string reason;
    } cases[] = {
        {"{\"format\": ", "it is not JSON"},
        {"[1, 2]", "it is not one JSON object"},
        {Document("", R"("format": "other", "version": 1)"),
         R"(its format is "other", not "inveditor-loadout")"},
        {Document("", R"("version": 1)"), "its format is not given"},
        {Document("", R"("format": "inveditor-loadout", "version": 3)"),
         "its version is 3, and only versions 1 and 2 are known"},
        {Document(R"({"slot": 1, "item": "itm_axe", "record": "01000000001fa0"})",
                  R"("format": "inveditor-loadout", "version": 2)"),
         "its record is not 16 hex digits or null"},
        {Document(R"({"slot": 1, "item": "itm_axe", "record": "010000000x1fa001"})",
                  R"("format": "inveditor-loadout", "version": 2)"),
         "its record is not 16 hex digits or null"},
        {Document(R"({"slot": 0, "item": null})"), "it names slot 0, and slots are 1 to 96"},
        {Document(R"({"slot": 97, "item": null})"), "it names slot 97, and slots are 1 to 96"},
        {Document(R"({"slot": 4, "item": null}, {"slot": 4, "item": "itm_axe"})"),
         "it gives slot 4 twice"},
        {Document(R"({"slot": "4", "item": null})"), "its slot is not a whole number"},
        {Document(R"({"slot": 4, "item": 3})"), "its item is not a text or null"},
        {Document(R"({"item": "itm_axe"})"), "its slot is not given"},
        {Document("7"), "its slot entry is not an object"},
        {R"({"format": "inveditor-loadout", "version": 1, "module": "Demo", "slots": {}})",
         "its slots is not a list"},
    };
    for (const auto& c : cases) {
        const std::string message = MessageOf([&] { session::ReadLoadout(c.text, "kit.json"); });
        EXPECT_EQ(
            message.rfind("\"kit.json\" is not a loadout that this editor reads: " + c.reason, 0),
            0u)
            << c.text << "\n"
            << message;
    }
}

// The numbers must change while the identifiers stay. The source and target modules hold the same
// identifiers at different positions, and only the loadout's text passes between them.
TEST(Loadout, MovesASaveToAModuleWithItsIdentifiersElsewhere) {
    testsupport::TempDir dir;
    testsupport::FixtureContents from;
    from.folder = "from";
    from.records = {{1, 0, 0, 0, 0, 0, 0, 1},
                    {2, 0, 0, 0, 0, 0, 0, 2},
                    {255, 255, 255, 255, 0, 0, 0, 0},
                    {4, 0, 0, 0, 0, 0, 0, 0}};
    const SaveSession source = OpenFixture(testsupport::WriteFixtureGame(dir, from));
    const std::string text =
        session::LoadoutText(session::ExportLoadout(source, session::UnnamedSlots::Refuse));

    const testsupport::FixturePaths target = testsupport::WriteFixtureGame(dir, Reordered("to"));
    SaveSession s = OpenFixture(target);
    session::ImportLoadout(s, session::ReadLoadout(text, "kit.json"));
    s.Store(session::Backup::None);

    // The checks read the stored file and not the session, so they cover the store as well as the
    // import.
    const std::vector<std::uint8_t> saved = testsupport::ReadBytes(target.savePath);
    using R = std::array<std::uint8_t, 8>;
    // Slot 1 was item 1, modifier 1 in the source, which its lists name itm_axe and imod_sharp.
    // The target has these at 4 and 2, so bytes 0 and 7 become 4 and 2.
    EXPECT_EQ(RecordIn(saved, 1), (R{4, 0, 0, 0, 0, 0, 0, 2}));          // axe, sharp
    EXPECT_EQ(RecordIn(saved, 2), (R{3, 0, 0, 0, 0, 0, 0, 0}));          // bow, rusty: as it was
    EXPECT_EQ(RecordIn(saved, 3), (R{255, 255, 255, 255, 0, 0, 0, 0}));  // emptied
    EXPECT_EQ(RecordIn(saved, 4), (R{1, 0, 0, 0, 0, 0, 0, 1}));          // shield, plain
    EXPECT_EQ(RecordIn(saved, 96), (R{255, 255, 255, 255, 0, 0, 0, 0}));
}

// What the game keeps beside an item (a quiver's arrows in byte 4) travels
// with it in the loadout's record, to the same module or to another of the
// game's whose list the record's number can be read in; a record that no
// longer names its slot's item, and a loadout of version 1, carry nothing.
TEST(Loadout, ARecordCarriesBytes4To6WithItsItem) {
    testsupport::TempDir dir;
    testsupport::FixtureContents c;
    // Byte 4 of slot 1 is 37, the value that each case below either carries along or loses.
    c.records = {{2, 0, 0, 0, 37, 0, 0, 1}, {1, 0, 0, 0, 0, 0, 0, 0}};
    const auto paths = testsupport::WriteFixtureGame(dir, c);
    Loadout kit = session::ExportLoadout(OpenFixture(paths), session::UnnamedSlots::Refuse);
    ASSERT_EQ(kit.slots[0]->record, (savefile::SlotRecord{2, 0, 0, 0, 37, 0, 0, 1}));
    // The bow moves to slot 5, and slot 1 is emptied.
    Loadout moved;
    // The module's name has to come along: a record holds only a number, and the list of the
    // module it came from tells whether that number still names the slot's item.
    moved.module = kit.module;
    moved.slots[4] = kit.slots[0];
    moved.slots[0] = LoadoutSlot{};
    using R = savefile::SlotRecord;
    // Byte 4 shows the outcome: 37 where the record was carried, 0 where the slot was built from
    // its identifiers alone. In the hand-edited case the record's number 2 is still the bow while
    // the slot says sword, so the slot becomes item 3 with bytes 4 to 6 at zero.
    const struct {
        const char* what;
        std::function<void(Loadout&)> change;
        R slot5;
    } cases[] = {
        {"the same module", [](Loadout&) {}, R{2, 0, 0, 0, 37, 0, 0, 1}},
        {"another module of the game",
         [&](Loadout& l) {
             // This list has the bow at position 2, as the record does, so the record is still
             // accepted under another module's name. The list must be on disk before the import
             // looks for it.
             l.module = "Other";
             dir.Write(
                 "game/Modules/Other/item_kinds1.txt",
                 "itemsfile version 3\r\n3\r\n itm_no_item a\r\n itm_axe b\r\n itm_bow c\r\n");
         },
         R{2, 0, 0, 0, 37, 0, 0, 1}},
        {"a module the game does not have", [](Loadout& l) { l.module = "../Demo"; },
         R{2, 0, 0, 0, 0, 0, 0, 1}},
        {"an item edited by hand", [](Loadout& l) { l.slots[4]->item = "itm_sword"; },
         R{3, 0, 0, 0, 0, 0, 0, 1}},
        {"version 1",
         [](Loadout& l) {
             // Only the version number in the text is changed, so the records are still there and
             // the reader has to ignore them. The 11 replaced characters are the length of
             // `"version":2`.
             std::string text = session::LoadoutText(l);
             text.replace(text.find("\"version\":2"), 11, "\"version\":1");
             l = session::ReadLoadout(text, "kit.json");
         },
         R{2, 0, 0, 0, 0, 0, 0, 1}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        // Each case changes its own copy and opens the save anew. Nothing is stored inside the
        // loop, so one case cannot affect the next.
        Loadout l = moved;
        k.change(l);
        SaveSession s = OpenFixture(paths);
        session::ImportLoadout(s, l);
        EXPECT_EQ(s.Record(5), k.slot5);
        EXPECT_EQ(s.Record(1), (R{255, 255, 255, 255, 0, 0, 0, 0}));
        EXPECT_EQ(s.Record(2), (R{1, 0, 0, 0, 0, 0, 0, 0}));  // not given: as it was
    }
    // A record's count alone is a change that a store writes.
    SaveSession s = OpenFixture(paths);
    Loadout fewer;
    fewer.module = kit.module;
    fewer.slots[0] = kit.slots[0];
    // Item and modifier stay as the save has them and only byte 4 goes from 37 to 12. A comparison
    // of those two numbers alone would find no change, and the store would have nothing to write.
    fewer.slots[0]->record->at(4) = 12;
    session::ImportLoadout(s, fewer);
    EXPECT_TRUE(s.HasUnsavedEdits());
    s.Store(session::Backup::None);
    EXPECT_EQ(RecordIn(testsupport::ReadBytes(paths.savePath), 1), (R{2, 0, 0, 0, 12, 0, 0, 1}));
}

TEST(Loadout, ExportNamesASlotBeyondItsListOrLeavesItOut) {
    testsupport::TempDir dir;
    testsupport::FixtureContents c;
    // The fixture's lists end at item 4 and modifier 2, so item 9 in slot 2 and modifier 8 in slot
    // 3 have no identifier to export.
    c.records = {{1, 0, 0, 0, 0, 0, 0, 1}, {9, 0, 0, 0, 0, 0, 0, 1}, {1, 0, 0, 0, 0, 0, 0, 8}};
    const SaveSession s = OpenFixture(testsupport::WriteFixtureGame(dir, c));
    EXPECT_EQ(MessageOf([&] {
                  session::ExportLoadout(s, session::UnnamedSlots::Refuse);
              }).rfind("Slot 2 holds item number 9, which names no entry of the item list", 0),
              0u);
    // One number without a name leaves out the whole slot, even if the other has one: slot 3 holds
    // a valid axe. It is then not given, so a later import leaves that slot alone.
    const Loadout kept = session::ExportLoadout(s, session::UnnamedSlots::LeaveOut);
    EXPECT_EQ(kept.slots[0],
              (LoadoutSlot{"itm_axe", "imod_sharp", savefile::SlotRecord{1, 0, 0, 0, 0, 0, 0, 1}}));
    EXPECT_FALSE(kept.slots[1]);
    EXPECT_FALSE(kept.slots[2]);  // modifier 8 is in no list either
    // Slot 4 has no record in the fixture and is empty in the save. It is exported as given but
    // empty, unlike the two slots left out above.
    EXPECT_EQ(kept.slots[3], LoadoutSlot{});
}

TEST(Loadout, ImportRefusesEveryUnplacedIdentifierAtOnceAndChangesNothing) {
    testsupport::TempDir dir;
    testsupport::FixtureContents c = Reordered("");
    // The bow is now at positions 3 and 5, so the identifier no longer tells which number is
    // meant, and the import must not pick one.
    c.items.push_back({"itm_bow", "长弓"});  // defined twice
    SaveSession s = OpenFixture(testsupport::WriteFixtureGame(dir, c));
    Loadout loadout;
    // Slot 1 could be placed without trouble. It is here to show that the other slots' failures
    // hold it back too.
    loadout.slots[0] = LoadoutSlot{"itm_axe", "imod_sharp", std::nullopt};
    loadout.slots[4] = LoadoutSlot{"itm_bow", "imod_plain", std::nullopt};
    loadout.slots[6] = LoadoutSlot{"itm_axe", "imod_gone", std::nullopt};
    loadout.slots[7] = LoadoutSlot{"itm_lance", "imod_plain", std::nullopt};
    EXPECT_EQ(MessageOf([&] { session::ImportLoadout(s, loadout); }),
              "The module \"Demo\" has no single position for these identifiers, so nothing was "
              "changed: slot 5 item 'itm_bow' (at positions 3 and 5), slot 7 modifier "
              "'imod_gone' (not in the list), slot 8 item 'itm_lance' (not in the list)");
    EXPECT_FALSE(s.HasUnsavedEdits());
    // Slot 1 still has the bow, 3, and not the axe, 4. Identifiers must all be placed before the
    // first slot is changed, or a refusal would leave the save half imported.
    EXPECT_EQ(s.Slot(1).item, 3);
}

TEST(Loadout, ImportGivesOnlyTheChosenSlotsThatTheLoadoutGives) {
    testsupport::TempDir dir;
    SaveSession s = OpenFixture(testsupport::WriteFixtureGame(dir, Reordered("")));
    Loadout loadout;
    // All 96 slots are given and then slot 2 is taken out, so slots 1, 2 and 40 in the list below
    // meet in only two changes, slots 1 and 40.
    for (auto& slot : loadout.slots) slot = LoadoutSlot{"itm_axe", "imod_sharp", std::nullopt};
    loadout.slots[1].reset();
    session::ImportLoadout(s, loadout, session::ParseSlotList("1-2,40"));
    EXPECT_EQ(s.Slot(1).item, 4);
    EXPECT_EQ(s.Slot(1).modifier, 2);
    EXPECT_EQ(s.Slot(2).item, 3);  // chosen, but not in the loadout
    EXPECT_EQ(s.Slot(3).item, 3);  // in the loadout, but not chosen
    EXPECT_EQ(s.Slot(40).item, 4);
    // Slot 41 is in the loadout but just past the chosen 40. It was empty and still reads as item
    // 0.
    EXPECT_EQ(s.Slot(41).item, 0);
}

TEST(SlotList, ReadsSlotsAndRangesAndNamesABadPart) {
    // Slots count from 1 and bits from 0, so these are bits 0, 1, 2, 39 and 95, five in all.
    const session::SlotSet slots = session::ParseSlotList("1-3,40,96");
    EXPECT_EQ(slots.count(), 5u);
    EXPECT_TRUE(slots.test(0) && slots.test(2) && slots.test(39) && slots.test(95));
    EXPECT_EQ(session::ParseSlotList("7-7").count(), 1u);
    // These cover both ends of the range, a reversed range, one without an end, a part that is no
    // number, an empty part, an empty list and a part with two dashes.
    for (const char* bad : {"0", "97", "5-3", "1-", "a", "1,,2", "", "1-2-3"}) {
        EXPECT_NE(MessageOf([&] { session::ParseSlotList(bad); }).find("does not exist"),
                  std::string::npos)
            << bad;
    }
    // Only the part that fails is quoted, just as it was typed; the valid 1-12 before it is not
    // mentioned.
    EXPECT_EQ(MessageOf([&] { session::ParseSlotList("1-12,5-0"); }),
              "Slot 5-0 does not exist (1 to 96)");
}

}  // namespace
