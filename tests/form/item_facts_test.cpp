#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "demo_form.h"
#include "fake_view.h"
#include "form/editor_form.h"
#include "form_harness.h"
#include "support/demo_game.h"
#include "support/temp_dir.h"

namespace {

using form::Control;
using formtest::DemoForm;
using formtest::FakeView;
using namespace formtest::demo;
using Entries = std::vector<std::string>;

std::vector<int> AllBut(const std::vector<int>& kept, int count) {
    std::vector<int> rest;
    for (int i = 0; i < count; ++i) {
        if (std::find(kept.begin(), kept.end(), i) == kept.end()) rest.push_back(i);
    }
    return rest;
}

TEST(FormTypeChoice, OffersEveryTypeOfTheModuleWithItsCountInBothLanguages) {
    const struct {
        form::WindowLanguage language;
        Entries choices;
    } cases[] = {
        {form::WindowLanguage::Chinese,
         {"全部类型", "马匹 (1)",     "单手武器 (3)", "双手武器 (1)", "长杆武器 (1)", "箭矢 (1)",
          "弩矢 (1)", "盾牌 (2)",     "弓 (2)",       "弩 (1)",       "投掷武器 (1)", "货物 (8)",
          "头盔 (2)", "身体护甲 (4)", "腿部护甲 (2)", "手套 (2)",     "手枪 (1)",     "火枪 (1)",
          "弹药 (1)", "牲畜 (1)",     "书籍 (1)",     "其他 (5)"}},
        {form::WindowLanguage::English,
         {"All types", "Horse (1)", "One-handed weapon (3)", "Two-handed weapon (1)"}},
    };
    for (const auto& c : cases) {
        DemoForm d(c.language);
        // Waiting for a load, the type choice, the check box and the facts
        // line are hidden with the filter boxes; a load shows them all.
        for (Control shown : {Control::TypeChoice, Control::OnlyAllowedBox, Control::FactsLine}) {
            EXPECT_EQ(d.view.Visible(shown), d.view.Visible(Control::ItemFilter));
        }
        ASSERT_TRUE(d.Load());
        for (Control shown : {Control::TypeChoice, Control::OnlyAllowedBox, Control::FactsLine}) {
            EXPECT_TRUE(d.view.Visible(shown));
        }
        const Entries& choices = d.view.Choices(Control::TypeChoice);
        ASSERT_GE(choices.size(), c.choices.size());
        EXPECT_EQ(Entries(choices.begin(), choices.begin() + static_cast<long>(c.choices.size())),
                  c.choices);
        EXPECT_EQ(d.view.Chosen(Control::TypeChoice), 0);
        EXPECT_FALSE(d.view.Checked(Control::OnlyAllowedBox));
    }
}

TEST(FormTypeChoice, NarrowsTheItemListWithTheFilterAndModifyWritesTheRealPosition) {
    DemoForm d;
    ASSERT_TRUE(d.Load());
    // Highlighted before the choice, the kite shield stays highlighted.
    d.Highlight(Control::ListBox1, kKiteShield);
    d.form.TypeChosen(kShields);
    EXPECT_EQ(d.view.Entries(Control::ListBox1),
              (Entries{"itm_buckler 小圆盾", "itm_kite_shield 鸢盾"}));
    EXPECT_EQ(d.Highlighted(Control::ListBox1), kKiteShield);

    const struct {
        int choice;
        std::string filter;
        std::vector<int> shown;
    } cases[] = {
        {kShields, "鸢", {kKiteShield}},
        {kShields, "sword", {-1}},  // the row that says nothing matches
        {2, "long", {kLongSword}},  // one-handed weapons
        {2, "", {12, kLongSword, 14}},
        {0, "long", {kLongSword, 19}},   // the long bow too
        {99, "long", {kLongSword, 19}},  // no such choice: as it was
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.choice << " " << c.filter);
        d.form.FilterChanged(Control::ItemFilter, c.filter);
        d.form.TypeChosen(c.choice);
        EXPECT_EQ(d.Shown(Control::ListBox1), c.shown);
    }

    // Modify writes the shield's position in the full list, from its row.
    d.form.FilterChanged(Control::ItemFilter, "");
    d.form.TypeChosen(kShields);
    d.ChooseSlot(10);
    EXPECT_EQ(d.view.Chosen(Control::TypeChoice), 0);  // slot 10's empty item is no shield
    d.form.TypeChosen(kShields);
    d.Highlight(Control::ListBox1, 1);
    d.form.Button2Click();
    EXPECT_EQ(d.Numbers(10).first, kKiteShield);
    // The typed prefix looks among the rows shown.
    d.form.ListTyped(Control::ListBox1, "i");
    EXPECT_EQ(d.Highlighted(Control::ListBox1), kBuckler);

    // A slot whose item the choice hides ends the choice and shows the item.
    d.ChooseSlot(1);
    EXPECT_EQ(d.view.Chosen(Control::TypeChoice), 0);
    EXPECT_EQ(d.Highlighted(Control::ListBox1), kLongSword);
    EXPECT_EQ(d.view.Entries(Control::ListBox1).size(), 42u);
    EXPECT_TRUE(d.view.errors.empty());
}

TEST(FormModifierFit, GreysTheModifiersThatTheHighlightedItemDoesNotGet) {
    DemoForm d;
    ASSERT_TRUE(d.Load());
    // Item 0, nothing, gets the plain modifier only.
    EXPECT_EQ(d.view.GreyRows(Control::ListBox3), AllBut({0}, 30));

    const int repaints = d.view.Repaints(Control::ListBox3);
    d.Highlight(Control::ListBox1, kBuckler);
    EXPECT_EQ(d.view.GreyRows(Control::ListBox3), AllBut(kShieldModifiers, 30));
    EXPECT_EQ(d.view.Repaints(Control::ListBox3), repaints + 1);
    // The other shield gets the same: greyness is asked per row, the rows
    // are drawn again all the same.
    d.Highlight(Control::ListBox1, kKiteShield);
    EXPECT_EQ(d.view.GreyRows(Control::ListBox3), AllBut(kShieldModifiers, 30));
    // Arrows and the typed prefix move the highlight as clicks do.
    d.form.ListTyped(Control::ListBox1, "itm_cou");
    EXPECT_EQ(d.view.GreyRows(Control::ListBox3), AllBut({0, 5, 8, 18, 28, 29}, 30));
    // No item highlighted: nothing is grey.
    d.form.FilterChanged(Control::ItemFilter, "nothing at all");
    EXPECT_TRUE(d.view.GreyRows(Control::ListBox3).empty());
    // The rows that a filter shows are grey by their entry, not their row.
    d.form.FilterChanged(Control::ItemFilter, "");
    d.Highlight(Control::ListBox1, kBuckler);
    d.form.FilterChanged(Control::ModifierFilter,
                         "imod_c");  // cracked chipped crude cheap champion
    EXPECT_EQ(d.view.GreyRows(Control::ListBox3), (std::vector<int>{1, 2, 3, 4}));
}

TEST(FormModifierFit, TheCheckBoxHidesTheModifiersTheItemDoesNotGetWithTheFilter) {
    DemoForm d;
    ASSERT_TRUE(d.Load());
    d.Highlight(Control::ListBox1, kBuckler);
    d.Highlight(Control::ListBox3, kReinforced);
    d.form.OnlyAllowedClicked(true);
    EXPECT_EQ(d.Shown(Control::ListBox3), kShieldModifiers);
    EXPECT_TRUE(d.view.GreyRows(Control::ListBox3).empty());
    EXPECT_EQ(d.Highlighted(Control::ListBox3), kReinforced);  // kept where shown

    d.form.FilterChanged(Control::ModifierFilter, "的");  // every modifier but plain, masterwork
    EXPECT_EQ(d.Shown(Control::ListBox3), (std::vector<int>{1, 5, 22, 23, 24}));
    // Another item: the list follows it.
    d.Highlight(Control::ListBox1, kCourser);
    EXPECT_EQ(d.Shown(Control::ListBox3), (std::vector<int>{5, 8, 18, 28, 29}));
    EXPECT_EQ(d.Highlighted(Control::ListBox3), -1);  // reinforced went
    d.form.FilterChanged(Control::ModifierFilter, "");
    d.Highlight(Control::ListBox3, 1);  // battered
    d.form.OnlyAllowedClicked(false);
    EXPECT_EQ(d.view.Entries(Control::ListBox3).size(), 30u);
    EXPECT_EQ(d.Highlighted(Control::ListBox3), 5);

    // A slot whose modifier its item does not get unchecks the box, so that
    // the modifier is seen highlighted.
    d.view.SetChecked(Control::OnlyAllowedBox, true);  // the player's click checks the box
    d.form.OnlyAllowedClicked(true);
    d.ChooseSlot(12);  // the star amulet, exquisite
    EXPECT_FALSE(d.view.Checked(Control::OnlyAllowedBox));
    EXPECT_EQ(d.Highlighted(Control::ListBox3), 16);
    EXPECT_EQ(d.view.Entries(Control::ListBox3).size(), 30u);
    EXPECT_TRUE(d.view.errors.empty());
}

TEST(FormFactsLine, FollowsTheHighlightsAndSaysWhenASlotsModifierIsNotTheItems) {
    DemoForm d;
    ASSERT_TRUE(d.Load());
    // Entry 0 is what an empty slot holds.
    EXPECT_EQ(d.view.Text(Control::FactsLine), "空格");

    d.Highlight(Control::ListBox1, kKiteShield);
    EXPECT_EQ(d.view.Text(Control::FactsLine),
              "鸢盾 · 盾牌 · 价格 290 × 1 = 290 · 重量 4 · 耐久 460 · 护甲 14 · 速度 82 · "
              "尺寸 90");
    d.Highlight(Control::ListBox3, kReinforced);
    EXPECT_EQ(d.view.Text(Control::FactsLine),
              "加固的 鸢盾 · 盾牌 · 价格 290 × 6.5 = 1885 · 重量 4 · 耐久 460 · 护甲 14 · "
              "速度 82 · 尺寸 90");
    // An item row's tip is the item's facts without a modifier.
    d.form.TypeChosen(kShields);
    const form::ListRows* items = d.view.Rows(Control::ListBox1);
    ASSERT_NE(items, nullptr);
    EXPECT_EQ(items->Tip(1),
              "鸢盾 · 盾牌 · 价格 290 · 重量 4 · 耐久 460 · 护甲 14 · 速度 82 · 尺寸 90");
    EXPECT_FALSE(items->Grey(1));

    // The slot list's hint and the facts line mark a modifier that the
    // slot's item does not get; modify gives one all the same.
    const std::string mark = "游戏不会给此物品这个前缀";
    EXPECT_EQ(d.view.ToolTips(Control::ListBox2)[11],
              "itm_star_amulet 星辰护符\nimod_exquisite 精美的\n" + mark);
    EXPECT_EQ(d.view.ToolTips(Control::ListBox2)[0], "itm_long_sword 长剑\nimod_tempered 淬火的");
    EXPECT_EQ(d.view.ToolTips(Control::ListBox2)[9], "itm_no_item 无\nimod_plain 普通");
    d.ChooseSlot(12);
    EXPECT_TRUE(d.view.Text(Control::FactsLine).starts_with("精美的 星辰护符 · "));
    EXPECT_TRUE(d.view.Text(Control::FactsLine).ends_with(" · " + mark));

    d.ChooseSlot(2);  // the kite shield
    EXPECT_FALSE(d.view.Text(Control::FactsLine).ends_with(mark));
    d.Highlight(Control::ListBox3, kMasterwork);
    EXPECT_TRUE(d.view.Text(Control::FactsLine).ends_with(" · " + mark));
    d.form.Button2Click();
    EXPECT_TRUE(d.view.errors.empty());
    EXPECT_EQ(d.Numbers(2), std::make_pair(kKiteShield, kMasterwork));
    EXPECT_TRUE(d.view.ToolTips(Control::ListBox2)[1].ends_with("\n" + mark));
    EXPECT_TRUE(d.view.Text(Control::FactsLine).ends_with(" · " + mark));
    // Taking it back shows the slot as it was, without the mark.
    d.form.Undo();
    EXPECT_FALSE(d.view.Text(Control::FactsLine).ends_with(mark));
    EXPECT_FALSE(d.view.ToolTips(Control::ListBox2)[1].ends_with(mark));
}

}  // namespace
