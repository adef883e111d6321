#include "form/facts_line.h"

#include <gtest/gtest.h>

#include "catalog/name_tables.h"

namespace {

void JoinNames(catalog::EntryList& entries, const platform::TextList& table) {
    platform::ListLines lines(table);
    catalog::JoinNames(entries, lines);
}

// A small catalog as the load builds it: definition lines, then names.
catalog::Catalog SmallCatalog() {
    catalog::Catalog c;
    // flags, capabilities, price, modifier bits, weight, abundance, head, body,
    // leg, difficulty, hit points, speed, missile speed, length, max ammo,
    // thrust, swing
    c.items = catalog::BuildItemList(
        {
            " itm_club Club Clubs 1 m 0 2 0 120 2 1.5 100 0 0 0 0 0 99 0 95 0 277 28",
            " itm_maul Maul Mauls 1 m 0 3 0 300 0 6.0 100 0 0 0 11 0 80 0 110 0 0 528",
            " itm_buckler B B 1 m 0 7 0 80 0 2.0 100 0 6 0 0 280 96 0 40 0 0 0",
            " itm_helm H H 1 m 0 12 0 260 0 2.25 100 38 0 0 8 0 0 0 0 0 0 0",
            " itm_bow B B 1 m 0 8 0 90 0 1.0 100 0 0 0 4 0 79 91 0 0 281 0",
            " itm_arrows A A 2 m 0 q 3 5 0 72 0 3.0 100 0 0 0 0 0 0 0 95 30 257 0",
            " itm_horse H H 1 m 0 1 0 1100 0 300.0 100 0 12 0 2 110 50 0 0 0 526 0",
            " itm_salt S S 1 m 0 11 0 48 0 2.0 100 0 0 0 0 0 0 0 0 40 0 0",
            " itm_old_style Old Old 0 2 0 10",
            " itm_bare B B 1 m 0 99 0 5 0 0.5 100 0 0 0 0 0 0 0 0 0 0 0",
        },
        &c.itemFacts);
    c.modifiers = catalog::BuildModifierList(
        {"imod_plain Plain 1.000000 1.000000", "imod_cracked Cracked_%s 1.900000 1.000000",
         "imod_tempered Tempered 6.7 0.6", "imod_odd Odd"},
        &c.modifierFacts);
    JoinNames(c.items, {"itm_club|木 棒", "itm_maul|大锤", "itm_buckler|小圆盾", "itm_helm|铁盔",
                        "itm_bow|长弓", "itm_arrows|箭", "itm_horse|骏马", "itm_salt|盐",
                        "itm_old_style|旧物"});
    JoinNames(c.modifiers, {"imod_plain|普通", "imod_cracked|开 裂 的 %s", "imod_tempered|淬火的",
                            "imod_odd|怪%s之%s"});
    return c;
}

TEST(FactsLine, TellsTheFullNameThePriceWithTheModifierAndTheFiguresOfTheType) {
    const catalog::Catalog c = SmallCatalog();
    const form::WindowTexts& zh = form::WindowTextsIn(form::WindowLanguage::Chinese);
    const form::WindowTexts& en = form::WindowTextsIn(form::WindowLanguage::English);
    const struct {
        std::int64_t item;
        std::optional<std::int64_t> modifier;
        const form::WindowTexts& texts;
        std::string line;
    } cases[] = {
        {0, 1, zh,
         "开 裂 的 木 棒 · 单手武器 · 价格 120 × 1.9 = 228 · 重量 1.5 · 砍 28 · 刺 21 · "
         "速度 99 · 长度 95"},
        {0, 1, en,
         "开 裂 的 木 棒 · One-handed weapon · price 120 × 1.9 = 228 · weight 1.5 · "
         "swing 28 · thrust 21 · speed 99 · length 95"},
        // the first modifier is the item's own name; a name without %s goes first
        {0, 0, zh,
         "木 棒 · 单手武器 · 价格 120 × 1 = 120 · 重量 1.5 · 砍 28 · 刺 21 · 速度 99 · "
         "长度 95"},
        {0, 2, zh,
         "淬火的 木 棒 · 单手武器 · 价格 120 × 6.7 = 804 · 重量 1.5 · 砍 28 · 刺 21 · "
         "速度 99 · 长度 95 · 游戏不会给此物品这个前缀"},
        // a modifier without facts, none, or beyond the list: the price alone
        {0, 3, zh,
         "怪木 棒之木 棒 · 单手武器 · 价格 120 · 重量 1.5 · 砍 28 · 刺 21 · 速度 99 · "
         "长度 95 · 游戏不会给此物品这个前缀"},
        {0, std::nullopt, zh,
         "木 棒 · 单手武器 · 价格 120 · 重量 1.5 · 砍 28 · 刺 21 · 速度 99 · 长度 95"},
        {0, 4, zh, "木 棒 · 单手武器 · 价格 120 · 重量 1.5 · 砍 28 · 刺 21 · 速度 99 · 长度 95"},
        // a swing that is not a cut says its kind
        {1, 0, zh,
         "大锤 · 双手武器 · 价格 300 × 1 = 300 · 重量 6 · 砍 16 钝伤 · 速度 80 · "
         "长度 110 · 难度 11"},
        {1, 0, en,
         "大锤 · Two-handed weapon · price 300 × 1 = 300 · weight 6 · swing 16 blunt · "
         "speed 80 · length 110 · difficulty 11"},
        {2, 1, en,
         "开 裂 的 小圆盾 · Shield · price 80 × 1.9 = 152 · weight 2 · hit points 280 · "
         "armor 6 · speed 96 · size 40 · this item does not get this modifier"},
        {3, 0, zh, "铁盔 · 头盔 · 价格 260 × 1 = 260 · 重量 2.25 · 头部护甲 38 · 难度 8"},
        {4, 0, zh, "长弓 · 弓 · 价格 90 × 1 = 90 · 重量 1 · 刺 25 · 速度 79 · 射速 91 · 难度 4"},
        {5, 0, zh, "箭 · 箭矢 · 价格 72 × 1 = 72 · 重量 3 · 刺 1 · 数量 30"},
        {6, 0, en,
         "骏马 · Horse · price 1100 × 1 = 1100 · weight 300 · armor 12 · speed 50 · "
         "hit points 110 · difficulty 2"},
        {7, 0, zh, "盐 · 货物 · 价格 48 × 1 = 48 · 重量 2"},
        // without facts: the name alone, and every modifier allowed
        {8, 2, zh, "淬火的 旧物"},
        // without a name: the identifier; a type of no name of its own: other
        {9, 0, en, "itm_bare · Other · price 5 × 1 = 5 · weight 0.5"},
        {10, 0, zh, ""},
        {-1, 0, zh, ""},
    };
    for (const auto& k : cases) {
        EXPECT_EQ(form::FactsLine(c, k.item, k.modifier, k.texts), k.line)
            << k.item << " " << k.modifier.value_or(-1);
    }
}

}  // namespace
