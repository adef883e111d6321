#include "session/remap.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "session/slot_diff.h"
#include "support/error_message.h"
#include "support/fixture_game.h"
#include "support/open_session.h"

namespace {

using session::MissingIdentifiers;
using session::SaveSession;
using testsupport::MessageOf;
using testsupport::OpenFixture;

// A save written under the fixture's lists (no_item, axe, bow, sword, shield;
// plain, sharp, rusty), opened in a module update that inserted a dagger and
// a heavy modifier and removed the sword.
struct UpdatedModule {
    testsupport::TempDir dir;
    std::string oldItems;
    std::string oldModifiers;
    // Members are initialised in declaration order, and Write() uses dir and assigns both strings,
    // so save must stay below them; declared earlier, it would run Write() on members not yet
    // constructed.
    SaveSession save = OpenFixture(Write());

    testsupport::FixturePaths Write() {
        std::string items = "itemsfile version 3\r\n5\r\n";
        for (const char* id : {"itm_no_item", "itm_axe", "itm_bow", "itm_sword", "itm_shield"}) {
            items += std::string(" ") + id + " " + id + "_name 0 0\r\n 0 0 0 0 0\r\n";
        }
        oldItems = dir.Write("old/item_kinds1.txt", items);
        oldModifiers = dir.Write(
            "old/item_modifiers.txt",
            "imod_plain plain 1.0 1.0\nimod_sharp sharp 1.0 1.0\nimod_rusty rusty 1.0 1.0\n");
        testsupport::FixtureContents c;
        c.items = {{"itm_no_item", ""},
                   {"itm_dagger", ""},
                   {"itm_axe", ""},
                   {"itm_bow", ""},
                   {"itm_shield", ""}};
        c.modifiers = {
            {"imod_plain", ""}, {"imod_heavy", ""}, {"imod_sharp", ""}, {"imod_rusty", ""}};
        c.records = {{1, 0, 0, 0, 0, 0, 0, 1},
                     {2, 0, 0, 0, 0, 0, 0, 2},
                     {3, 0, 0, 0, 0, 0, 0, 0},
                     {4, 0, 0, 0, 0, 0, 0, 0}};
        return testsupport::WriteFixtureGame(dir, c);
    }
};

std::vector<std::string> Lines(const session::RemapOutcome& outcome) {
    std::vector<std::string> lines;
    for (const auto& r : outcome.changed) {
        lines.push_back(std::to_string(r.slot) + ": " + std::to_string(r.was.item) + ":" +
                        std::to_string(r.was.modifier) + " -> " + std::to_string(r.now.item) + ":" +
                        std::to_string(r.now.modifier) + " " + r.item + " " + r.modifier);
    }
    return lines;
}

TEST(Remap, GivesEachSlotItsIdentifiersNewPositions) {
    UpdatedModule m;
    const auto oldItems = session::LoadItemDefinitions(m.oldItems);
    const auto oldModifiers = session::LoadModifierDefinitions(m.oldModifiers);

    // Slots 1 and 2 could be mapped, yet the sword in slot 3 fails the whole call before any slot
    // changes, so the next call still starts from the old numbers.
    EXPECT_EQ(MessageOf([&] {
                  session::Remap(m.save, oldItems, &oldModifiers, MissingIdentifiers::Refuse);
              }),
              "The module \"Demo\" has no single position for these identifiers, so nothing was "
              "changed: slot 3 item 'itm_sword' (not in the list)");
    EXPECT_FALSE(m.save.HasUnsavedEdits());

    // Slot 3 is emptied to 0:0, but its line still names the sword it lost. Slot 4 has no line
    // because neither of its numbers moved.
    EXPECT_EQ(Lines(session::Remap(m.save, oldItems, &oldModifiers, MissingIdentifiers::Empty)),
              (std::vector<std::string>{"1: 1:1 -> 2:2 itm_axe imod_sharp",
                                        "2: 2:2 -> 3:3 itm_bow imod_rusty",
                                        "3: 3:0 -> 0:0 itm_sword imod_plain"}));
    EXPECT_EQ(m.save.Slot(4).item, 4);  // the shield kept its position
    EXPECT_EQ(m.save.Slot(5).item, 0);  // empty slots stay empty
}

TEST(Remap, LeavesModifiersAsTheyAreWithoutTheirOldList) {
    UpdatedModule m;
    const auto changed = session::Remap(m.save, session::LoadItemDefinitions(m.oldItems), nullptr,
                                        MissingIdentifiers::Empty);
    // Without the old modifier list the number stays and is named from the new list: slot 1 keeps
    // 1, once sharp, now imod_heavy.
    EXPECT_EQ(Lines(changed), (std::vector<std::string>{"1: 1:1 -> 2:1 itm_axe imod_heavy",
                                                        "2: 2:2 -> 3:2 itm_bow imod_sharp",
                                                        "3: 3:0 -> 0:0 itm_sword imod_plain"}));
}

// A number beyond the old list says nothing of what the slot held: the remap
// is refused, naming every such slot, or leaves those slots as they are.
TEST(Remap, ANumberBeyondTheOldListIsRefusedOrKeptAsItIs) {
    UpdatedModule m;
    const catalog::EntryList shorter = {"itm_no_item", "itm_axe"};
    const catalog::EntryList modifiers = {"imod_plain", "imod_sharp"};
    EXPECT_EQ(
        MessageOf([&] { session::Remap(m.save, shorter, &modifiers, MissingIdentifiers::Empty); }),
        "These slots hold numbers beyond the old definitions, so what they held is not "
        "known, and nothing was changed: slot 2 item 2 (the old list has 2), slot 3 item 3 "
        "(the old list has 2), slot 4 item 4 (the old list has 2). Keep such slots as they "
        "are to carry the others");
    EXPECT_FALSE(m.save.HasUnsavedEdits());

    const session::RemapOutcome outcome = session::Remap(
        m.save, shorter, &modifiers, MissingIdentifiers::Empty, session::UnknownNumbers::Keep);
    EXPECT_EQ(Lines(outcome), (std::vector<std::string>{"1: 1:1 -> 2:2 itm_axe imod_sharp"}));
    ASSERT_EQ(outcome.kept.size(), 3u);
    EXPECT_EQ(outcome.kept[0].slot, 2);
    EXPECT_EQ(outcome.kept[0].what, "item");
    EXPECT_EQ(outcome.kept[0].number, 2);
    EXPECT_EQ(m.save.Slot(2).item, 2);
}

// Bytes 4 to 6 hold what the game keeps beside the item (a quiver's arrows):
// the item keeps its identifier, so its record keeps them under its new
// number; only an emptied slot starts afresh.
TEST(Remap, ARenumberedSlotKeepsTheRestOfItsRecord) {
    testsupport::TempDir dir;
    testsupport::FixtureContents c;
    c.items = {{"itm_no_item", ""}, {"itm_dagger", ""}, {"itm_axe", ""}, {"itm_bow", ""}};
    c.modifiers = {{"imod_plain", ""}, {"imod_heavy", ""}, {"imod_sharp", ""}};
    c.records = {{1, 0, 0, 0, 0, 0x11, 0, 1},  // the axe, 0x11 in byte 5
                 {2, 0, 7, 7, 5, 6, 7, 0},     // the bow, bytes 2 to 6 set
                 {3, 0, 0, 0, 9, 0, 0, 0}};    // a sword, which the module lost
    const auto paths = testsupport::WriteFixtureGame(dir, c);
    SaveSession save = OpenFixture(paths);
    const catalog::EntryList oldItems = {"itm_no_item", "itm_axe", "itm_bow", "itm_sword"};
    const catalog::EntryList oldModifiers = {"imod_plain", "imod_sharp"};
    session::Remap(save, oldItems, &oldModifiers, MissingIdentifiers::Empty);
    const savefile::SlotRecord expected[] = {
        {2, 0, 0, 0, 0, 0x11, 0, 2}, {3, 0, 0, 0, 5, 6, 7, 0}, {255, 255, 255, 255, 0, 0, 0, 0}};
    for (int slot = 1; slot <= 3; ++slot) EXPECT_EQ(save.Record(slot), expected[slot - 1]) << slot;
    EXPECT_TRUE(save.HasUnsavedEdits());
    save.Store(session::Backup::None);
    const auto bytes = testsupport::ReadBytes(paths.savePath);
    for (int slot = 1; slot <= 3; ++slot) {
        EXPECT_TRUE(std::equal(expected[slot - 1].begin(), expected[slot - 1].end(),
                               bytes.begin() + 2000 - 856 + std::ptrdiff_t{8} * (slot - 1)))
            << slot;
    }
}

// Real modules define some identifiers twice: the k-th copy in the old list
// becomes the k-th in the new one when both hold it equally often.
TEST(Remap, ATwiceDefinedIdentifierPairsCopyByCopy) {
    const struct {
        catalog::EntryList oldItems;
        std::string outcome;  // the slots' new items, or the refusal's end
    } cases[] = {
        {{"itm_no_item", "itm_helm", "itm_helm", "itm_axe"}, "2 3 4"},
        // Defined once in the old list, twice in the new: which is meant?
        {{"itm_no_item", "itm_helm", "itm_axe", "itm_axe"},
         "slot 1 item 'itm_helm' (at positions 2 and 3)"},
        // Three times before: no pairing holds.
        {{"itm_no_item", "itm_helm", "itm_helm", "itm_helm"},
         "slot 1 item 'itm_helm' (at positions 2 and 3), slot 2 item 'itm_helm' (at positions 2 "
         "and 3), slot 3 item 'itm_helm' (at positions 2 and 3)"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.outcome);
        testsupport::TempDir dir;
        testsupport::FixtureContents c;
        c.items = {{"itm_no_item", ""},
                   {"itm_dagger", ""},
                   {"itm_helm", ""},
                   {"itm_helm", ""},
                   {"itm_axe", ""}};
        c.records = {{1, 0, 0, 0, 1, 0, 0, 0}, {2, 0, 0, 0, 2, 0, 0, 0}, {3, 0, 0, 0, 0, 0, 0, 0}};
        SaveSession save = OpenFixture(testsupport::WriteFixtureGame(dir, c));
        std::string got;
        const std::string message = MessageOf([&] {
            session::Remap(save, k.oldItems, nullptr, MissingIdentifiers::Refuse);
            for (int slot = 1; slot <= 3; ++slot) {
                got += (slot > 1 ? " " : "") + std::to_string(save.Slot(slot).item);
            }
        });
        if (got.empty()) {
            EXPECT_TRUE(message.ends_with(k.outcome)) << message;
        } else {
            EXPECT_EQ(got, k.outcome);
            EXPECT_EQ(save.Record(2)[4], 2);  // the second helm kept its byte 4
        }
    }
}

// The old definitions are files the player names: a name table, or the
// other list, given by mistake would move every slot to a wrong item.
TEST(Remap, TakesOnlyFilesOfTheDefinitionsForm) {
    testsupport::TempDir dir;
    const std::string csv =
        dir.Write("item_kinds.csv", "\xEF\xBB\xBFitm_shield|盾\r\nitm_bow|弓\r\n");
    const std::string items =
        dir.Write("item_kinds1.txt",
                  "itemsfile version 2\r\r\n3\r\r\n itm_no_item a 0 0\r\r\n\r\r\n"
                  " itm_axe b 0 0\r\r\n itm_bow c 0 0\r\r\n");
    const std::string modifiers =
        dir.Write("item_modifiers.txt", "\r\nimod_plain Plain 1.000000 1.000000\r\n");
    EXPECT_EQ(session::LoadItemDefinitions(items),
              (catalog::EntryList{"itm_no_item ", "itm_axe ", "itm_bow "}));
    EXPECT_EQ(session::LoadModifierDefinitions(modifiers), catalog::EntryList{"imod_plain "});
    const struct {
        std::string file;
        bool asItems;
        std::string message;
    } refused[] = {
        {csv, true,
         "\"" + csv +
             "\" is not a module's item definitions: its first line is not \"itemsfile version "
             "N\"; nothing was changed"},
        {modifiers, true, "\"" + modifiers + "\" is not a module's item definitions"},
        {items, false,
         "\"" + items +
             "\" is not the game's modifier definitions: its first line is not a modifier's "
             "(imod_... NAME PRICE_FACTOR RARITY); nothing was changed"},
        {csv, false, "\"" + csv + "\" is not the game's modifier definitions"},
    };
    for (const auto& r : refused) {
        const std::string message = MessageOf([&] {
            if (r.asItems) {
                session::LoadItemDefinitions(r.file);
            } else {
                session::LoadModifierDefinitions(r.file);
            }
        });
        EXPECT_EQ(message.rfind(r.message, 0), 0u) << message;
    }
}

TEST(SlotDiff, ListsTheSlotsWhoseItemOrModifierDiffer) {
    testsupport::TempDir dir;
    testsupport::FixtureContents a;
    a.folder = "a";
    a.records = {{1, 0, 0, 0, 0, 0, 0, 1}, {2, 0, 0, 0, 0, 0, 0, 2}, {3, 0, 0, 0, 0, 0, 0, 0}};
    testsupport::FixtureContents b = a;
    b.folder = "b";
    b.records[1][7] = 1;                      // another modifier
    b.records[2] = {4, 0, 0, 0, 9, 0, 0, 0};  // another item; byte 4 is no number
    // This lands in slot 4, which is empty in a and reads as item 0; 9 lies past the item list,
    // hence the null entry below.
    b.records.push_back({9, 0, 0, 0, 0, 0, 0, 0});
    const SaveSession save = OpenFixture(testsupport::WriteFixtureGame(dir, a));
    const SaveSession other = OpenFixture(testsupport::WriteFixtureGame(dir, b));

    const auto differences = session::DiffSlots(save, other);
    ASSERT_EQ(differences.size(), 3u);
    EXPECT_EQ(differences[0].slot, 2);
    EXPECT_EQ(differences[0].save.modifier, 2);
    EXPECT_EQ(differences[0].other.modifier, 1);
    EXPECT_EQ(differences[1].slot, 3);
    EXPECT_EQ(*differences[1].other.itemEntry, "itm_shield 盾");
    EXPECT_EQ(differences[2].slot, 4);
    EXPECT_EQ(differences[2].other.itemEntry, nullptr);
    EXPECT_TRUE(session::DiffSlots(save, save).empty());
}

}  // namespace
