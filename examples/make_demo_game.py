#!/usr/bin/env python3
"""Writes the demo game in examples/demo-game/: a module "Demo" with its item
definitions and name tables (cns and en), the game's modifier definitions, and
a user folder with the language setting and one save.

The files are committed; run this only to change the demo. The save is built
to the rule the editor reads it by: the three bytes 24 before the end of the
file first occur at the anchor, and the 96 slot records start 856 bytes
before it.
"""
import os
import random

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "demo-game")

# Two names are written as real Chinese tables write many, with a space after
# every character; players type them without.
ITEMS = [  # identifier, Chinese name, English name
    ("itm_no_item", "无", "Nothing"),
    ("itm_bread", "面包", "Bread"),
    ("itm_dried_fish", "鱼干", "Dried Fish"),
    ("itm_honey_cake", "蜂蜜糕", "Honey Cake"),
    ("itm_moon_tea", "月光茶", "Moonlight Tea"),
    ("itm_healing_herb", "疗伤草", "Healing Herb"),
    ("itm_lantern", "提灯", "Lantern"),
    ("itm_rope", "麻绳", "Hemp Rope"),
    ("itm_torch", "火把", "Torch"),
    ("itm_map_fragment", "地图残片", "Map Fragment"),
    ("itm_copper_key", "铜钥匙", "Copper Key"),
    ("itm_silver_key", "银钥匙", "Silver Key"),
    ("itm_short_sword", "短剑", "Short Sword"),
    ("itm_long_sword", "长剑", "Long Sword"),
    ("itm_tide_saber", "潮 汐 弯 刀", "Tide Saber"),
    ("itm_hand_axe", "手斧", "Hand Axe"),
    ("itm_war_hammer", "战 锤", "War Hammer"),
    ("itm_spear", "长矛", "Spear"),
    ("itm_short_bow", "短弓", "Short Bow"),
    ("itm_long_bow", "长弓", "Long Bow"),
    ("itm_crossbow", "弩", "Crossbow"),
    ("itm_arrows", "箭", "Arrows"),
    ("itm_bolts", "弩矢", "Bolts"),
    ("itm_buckler", "小圆盾", "Buckler"),
    ("itm_kite_shield", "鸢盾", "Kite Shield"),
    ("itm_leather_cap", "皮帽", "Leather Cap"),
    ("itm_iron_helm", "铁盔", "Iron Helm"),
    ("itm_padded_coat", "棉甲", "Padded Coat"),
    ("itm_mail_shirt", "锁子甲", "Mail Shirt"),
    ("itm_scale_armor", "鳞甲", "Scale Armor"),
    ("itm_leather_boots", "皮靴", "Leather Boots"),
    ("itm_riding_boots", "马靴", "Riding Boots"),
    ("itm_wool_gloves", "羊毛手套", "Wool Gloves"),
    ("itm_gauntlets", "铁手套", "Gauntlets"),
    ("itm_travel_cloak", "旅行斗篷", "Travel Cloak"),
    ("itm_star_amulet", "星辰护符", "Star Amulet"),
    ("itm_jade_ring", "玉戒指", "Jade Ring"),
    ("itm_salt_sack", "盐袋", "Sack of Salt"),
    ("itm_silk_bolt", "丝绸", "Bolt of Silk"),
    ("itm_spice_jar", "香料罐", "Jar of Spices"),
    ("itm_pony", "小马", "Pony"),
    ("itm_courser", "骏马", "Courser"),
]

MODIFIERS = [  # identifier, Chinese name, English name, price factor
    ("imod_plain", "普通", "Plain", 1.0),
    ("imod_cracked", "开裂的", "Cracked", 0.5),
    ("imod_rusty", "生锈的", "Rusty", 0.55),
    ("imod_bent", "弯曲的", "Bent", 0.65),
    ("imod_chipped", "缺口的", "Chipped", 0.72),
    ("imod_battered", "破旧的", "Battered", 0.75),
    ("imod_poor", "劣质的", "Poor", 0.8),
    ("imod_crude", "粗糙的", "Crude", 0.83),
    ("imod_old", "陈旧的", "Old", 0.86),
    ("imod_cheap", "廉价的", "Cheap", 0.9),
    ("imod_fine", "精良的", "Fine", 1.4),
    ("imod_well_made", "精制的", "Well Made", 2.5),
    ("imod_sharp", "锋利的", "Sharp", 1.6),
    ("imod_balanced", "平衡的", "Balanced", 3.5),
    ("imod_tempered", "淬火的", "Tempered", 6.7),
    ("imod_deadly", "致命的", "Deadly", 9.0),
    ("imod_exquisite", "精美的", "Exquisite", 14.5),
    ("imod_masterwork", "大师级", "Masterwork", 17.5),
    ("imod_heavy", "沉重的", "Heavy", 1.9),
    ("imod_strong", "强力的", "Strong", 4.9),
    ("imod_powerful", "强大的", "Powerful", 3.2),
    ("imod_tattered", "褴褛的", "Tattered", 0.5),
    ("imod_thick", "厚实的", "Thick", 1.2),
    ("imod_hardened", "硬化的", "Hardened", 3.4),
    ("imod_reinforced", "加固的", "Reinforced", 6.5),
    ("imod_lordly", "王者的", "Lordly", 11.5),
    ("imod_fresh", "新鲜的", "Fresh", 1.0),
    ("imod_day_old", "隔夜的", "Day-old", 1.0),
    ("imod_spirited", "烈性的", "Spirited", 6.5),
    ("imod_champion", "冠军的", "Champion", 14.5),
]

# The save's inventory: slot number -> (item identifier, modifier identifier,
# bytes 2 to 6 as the game leaves them). Other slots are empty.
INVENTORY = {
    1: ("itm_long_sword", "imod_tempered", (0, 0, 0, 0, 0)),
    2: ("itm_kite_shield", "imod_reinforced", (0, 0, 0, 0, 0)),
    3: ("itm_mail_shirt", "imod_plain", (0, 0, 0, 0, 0)),
    4: ("itm_iron_helm", "imod_battered", (0, 0, 0, 0, 0)),
    5: ("itm_leather_boots", "imod_plain", (0, 0, 0, 0, 0)),
    6: ("itm_long_bow", "imod_fine", (0, 0, 0, 0, 0)),
    7: ("itm_arrows", "imod_plain", (0, 0, 23, 0, 0)),
    8: ("itm_bread", "imod_fresh", (0, 0, 4, 0, 0)),
    9: ("itm_healing_herb", "imod_plain", (0, 0, 2, 0, 0)),
    12: ("itm_star_amulet", "imod_exquisite", (0, 0, 0, 0, 0)),
    13: ("itm_copper_key", "imod_plain", (0, 0, 0, 0, 0)),
    20: ("itm_courser", "imod_spirited", (0, 0, 0, 0, 0)),
}

SAVE_SIZE = 6144
ANCHOR_AT = 4100
ANCHOR = bytes([0xC7, 0x5E, 0xA9])


def crlf(lines):
    return "".join(line + "\r\n" for line in lines)


def write(relative, data):
    path = os.path.join(ROOT, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data if isinstance(data, bytes) else data.encode("utf-8"))


def item_definitions():
    lines = ["itemsfile version 3", str(len(ITEMS))]
    for i, (ident, _, english) in enumerate(ITEMS):
        name = english.replace(" ", "_")
        lines.append(f" {ident} {name} {name} 1 {ident[4:]}_mesh 0 0 {10 * i} 0 1.0 100 0 0 0 0 0 0")
        lines.append(" 0")
        lines.append(" 0")
        lines.append("")
    return crlf(lines)


def modifier_definitions():
    return crlf(f"{ident} {english.replace(' ', '_')} {price:.6f} 1.000000"
                for ident, _, english, price in MODIFIERS)


def item_table(language):
    lines = []
    for ident, chinese, english in ITEMS:
        name = chinese if language == "cns" else english
        plural = chinese if language == "cns" else english + "s"
        lines += [f"{ident}|{name}", f"{ident}_pl|{plural}"]
    return "\ufeff" + crlf(lines)


def modifier_table(language):
    return "\ufeff" + crlf(f"{ident}|{chinese if language == 'cns' else english}"
                           for ident, chinese, english, _ in MODIFIERS)


def save_bytes():
    rng = random.Random(20240611)
    data = bytearray(rng.randrange(0, 0xC0) for _ in range(SAVE_SIZE))
    header = b"TESSILUNE SAVE\x00\x03\x00\x00Demo\x00Aveline of Marrow\x00"
    data[: len(header)] = header
    item_numbers = {ident: n for n, (ident, _, _) in enumerate(ITEMS)}
    modifier_numbers = {ident: n for n, (ident, _, _, _) in enumerate(MODIFIERS)}
    start = ANCHOR_AT - 856
    for slot in range(1, 97):
        if slot in INVENTORY:
            ident, modifier, middle = INVENTORY[slot]
            n = item_numbers[ident]
            record = bytes([n & 0xFF, n >> 8, *middle, modifier_numbers[modifier]])
        else:
            record = bytes([255, 255, 255, 255, 0, 0, 0, 0])
        data[start + 8 * (slot - 1): start + 8 * slot] = record
    for at in (ANCHOR_AT, SAVE_SIZE - 24):
        data[at: at + 3] = ANCHOR
    if bytes(data).find(ANCHOR) != ANCHOR_AT:
        raise SystemExit("the anchor occurs before its place; change the seed")
    return bytes(data)


def main():
    module = "Modules/Demo/"
    write(module + "item_kinds1.txt", item_definitions())
    for language in ("cns", "en"):
        write(module + f"languages/{language}/item_kinds.csv", item_table(language))
        write(module + f"languages/{language}/item_modifiers.csv", modifier_table(language))
    write("Data/item_modifiers.txt", modifier_definitions())
    write("User/Tessilune/language.txt", "cns\r\n")
    write("User/Saves/Demo/demo.sav", save_bytes())


if __name__ == "__main__":
    main()
