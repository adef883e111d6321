/*
 * Checks that a save written under old item and modifier lists can be renumbered for a module
 * whose lists have changed, and that two saves can be compared slot by slot. Each Remap test
 * builds its own UpdatedModule, which writes the old lists, the new module and a save still
 * holding old numbers, then compares the reported changes as text. HasUnsavedEdits shows whether a
 * refused call left the session alone.
 */
#include "session/remap.h"

#include <gtest/gtest.h>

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
        oldModifiers =
            dir.Write("old/item_modifiers.txt",
                      "imod_plain plain 1.0\nimod_sharp sharp 1.0\nimod_rusty rusty 1.0\n");
        testsupport::FixtureContents c;
        // The dagger at 1 pushes the axe from 1 to 2 and the bow from 2 to 3; the missing sword
        // cancels that shift for the shield, which stays at 4.
        c.items = {{"itm_no_item", ""},
                   {"itm_dagger", ""},
                   {"itm_axe", ""},
                   {"itm_bow", ""},
                   {"itm_shield", ""}};
        c.modifiers = {
            {"imod_plain", ""}, {"imod_heavy", ""}, {"imod_sharp", ""}, {"imod_rusty", ""}};
        // These numbers count in the old lists: a sharp axe, a rusty bow, a plain sword and a
        // plain shield, with the item in byte 0 and the modifier in byte 7.
        c.records = {{1, 0, 0, 0, 0, 0, 0, 1},
                     {2, 0, 0, 0, 0, 0, 0, 2},
                     {3, 0, 0, 0, 0, 0, 0, 0},
                     {4, 0, 0, 0, 0, 0, 0, 0}};
        return testsupport::WriteFixtureGame(dir, c);
    }
};

std::vector<std::string> Lines(const std::vector<session::RemappedSlot>& changed) {
    std::vector<std::string> lines;
    lines.reserve(changed.size());
    for (const auto& r : changed) {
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

TEST(Remap, RefusesANumberBeyondTheOldList) {
    UpdatedModule m;
    // Two entries cover only numbers 0 and 1, so the 2 in slot 2 has no identifier to look up, and
    // even Empty does not excuse that.
    const catalog::EntryList shorter = {"itm_no_item", "itm_axe"};
    EXPECT_EQ(MessageOf([&] {
                  session::Remap(m.save, shorter, nullptr, MissingIdentifiers::Empty);
              }).rfind("Slot 2 holds item number 2, which names no entry of the item list", 0),
              0u);
    EXPECT_FALSE(m.save.HasUnsavedEdits());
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
