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

# The game's item types, as the low 8 bits of an item's flags.
HORSE, ONE_HANDED, TWO_HANDED, POLEARM, ARROWS, BOLTS, SHIELD, BOW, CROSSBOW = range(1, 10)
THROWN, GOODS, HEAD, BODY, FOOT, HAND, PISTOL, MUSKET, BULLETS, ANIMAL, BOOK = range(10, 21)
OTHER = 0

CUT, PIERCE, BLUNT = 0, 1, 2


def damage(points, kind):
    return points | kind << 8


# The modifiers that the game gives each kind of item, by identifier.
SWORD_MODS = ["imod_cracked", "imod_rusty", "imod_bent", "imod_chipped", "imod_sharp",
              "imod_balanced", "imod_tempered", "imod_deadly", "imod_masterwork", "imod_heavy"]
BLUNT_MODS = ["imod_cracked", "imod_chipped", "imod_balanced", "imod_heavy", "imod_strong",
              "imod_masterwork"]
POLE_MODS = ["imod_cracked", "imod_rusty", "imod_bent", "imod_sharp", "imod_balanced",
             "imod_heavy", "imod_masterwork"]
BOW_MODS = ["imod_cracked", "imod_bent", "imod_fine", "imod_strong", "imod_powerful",
            "imod_masterwork"]
CROSSBOW_MODS = ["imod_cracked", "imod_bent", "imod_heavy", "imod_strong", "imod_masterwork"]
AMMO_MODS = ["imod_bent", "imod_sharp", "imod_deadly", "imod_heavy"]
THROWN_MODS = ["imod_bent", "imod_sharp", "imod_balanced", "imod_heavy"]
SHIELD_MODS = ["imod_cracked", "imod_battered", "imod_thick", "imod_hardened", "imod_reinforced"]
ARMOR_MODS = ["imod_rusty", "imod_battered", "imod_crude", "imod_tattered", "imod_thick",
              "imod_hardened", "imod_reinforced", "imod_lordly"]
CLOTH_MODS = ["imod_tattered", "imod_poor", "imod_crude", "imod_thick", "imod_fine"]
HORSE_MODS = ["imod_battered", "imod_old", "imod_heavy", "imod_spirited", "imod_champion"]
ANIMAL_MODS = ["imod_old", "imod_spirited"]
FOOD_MODS = ["imod_fresh", "imod_day_old"]
GUN_MODS = ["imod_rusty", "imod_cheap", "imod_fine", "imod_well_made", "imod_masterwork"]
JEWEL_MODS = ["imod_cheap", "imod_fine", "imod_lordly"]

# The facts of each item, by identifier: type, price, weight, the modifiers
# it gets, and the figures that are not 0 (named as in the definition line).
FACTS = {
    "itm_no_item": (OTHER, 0, 0.0, [], {}),
    "itm_bread": (GOODS, 30, 1.0, FOOD_MODS, {"max_ammo": 50}),
    "itm_dried_fish": (GOODS, 24, 1.0, FOOD_MODS, {"max_ammo": 40}),
    "itm_honey_cake": (GOODS, 45, 0.5, FOOD_MODS, {"max_ammo": 30}),
    "itm_moon_tea": (GOODS, 60, 0.5, FOOD_MODS, {"max_ammo": 20}),
    "itm_healing_herb": (GOODS, 80, 0.2, ["imod_fresh", "imod_old"], {"max_ammo": 10}),
    "itm_lantern": (MUSKET, 640, 4.5, GUN_MODS,
                    {"difficulty": 10, "speed": 40, "missile_speed": 120, "length": 110,
                     "max_ammo": 1, "thrust": damage(60, PIERCE), "swing": damage(12, BLUNT)}),
    "itm_rope": (GOODS, 15, 2.0, ["imod_old"], {}),
    "itm_torch": (PISTOL, 420, 1.5, GUN_MODS,
                  {"difficulty": 6, "speed": 55, "missile_speed": 100, "length": 40,
                   "max_ammo": 1, "thrust": damage(45, PIERCE)}),
    "itm_map_fragment": (BOOK, 300, 0.1, ["imod_old"], {}),
    "itm_copper_key": (OTHER, 10, 0.1, [], {}),
    "itm_silver_key": (OTHER, 40, 0.1, [], {}),
    "itm_short_sword": (ONE_HANDED, 120, 1.5, SWORD_MODS,
                        {"difficulty": 0, "speed": 99, "length": 95,
                         "thrust": damage(21, PIERCE), "swing": damage(28, CUT)}),
    "itm_long_sword": (ONE_HANDED, 320, 1.8, SWORD_MODS,
                       {"difficulty": 9, "speed": 96, "length": 105,
                        "thrust": damage(24, PIERCE), "swing": damage(31, CUT)}),
    "itm_tide_saber": (ONE_HANDED, 480, 1.6, SWORD_MODS,
                       {"difficulty": 10, "speed": 101, "length": 98, "swing": damage(33, CUT)}),
    "itm_hand_axe": (THROWN, 150, 3.0, THROWN_MODS,
                     {"difficulty": 2, "speed": 98, "missile_speed": 18, "length": 53,
                      "max_ammo": 4, "thrust": damage(35, CUT), "swing": damage(29, CUT)}),
    "itm_war_hammer": (TWO_HANDED, 390, 3.5, BLUNT_MODS,
                       {"difficulty": 12, "speed": 86, "length": 110,
                        "thrust": damage(18, BLUNT), "swing": damage(36, BLUNT)}),
    "itm_spear": (POLEARM, 210, 2.5, POLE_MODS,
                  {"difficulty": 0, "speed": 92, "length": 165, "thrust": damage(30, PIERCE),
                   "swing": damage(16, BLUNT)}),
    "itm_short_bow": (BOW, 90, 1.0, BOW_MODS,
                      {"difficulty": 1, "speed": 97, "missile_speed": 89,
                       "thrust": damage(18, PIERCE)}),
    "itm_long_bow": (BOW, 340, 1.8, BOW_MODS,
                     {"difficulty": 4, "speed": 79, "missile_speed": 91,
                      "thrust": damage(25, PIERCE)}),
    "itm_crossbow": (CROSSBOW, 290, 3.0, CROSSBOW_MODS,
                     {"difficulty": 8, "speed": 42, "missile_speed": 95,
                      "thrust": damage(43, PIERCE)}),
    "itm_arrows": (ARROWS, 72, 3.0, AMMO_MODS,
                   {"length": 95, "max_ammo": 30, "thrust": damage(1, PIERCE)}),
    "itm_bolts": (BOLTS, 64, 2.25, AMMO_MODS,
                  {"length": 63, "max_ammo": 29, "thrust": damage(1, PIERCE)}),
    "itm_buckler": (SHIELD, 80, 2.0, SHIELD_MODS,
                    {"body_armor": 6, "hit_points": 280, "speed": 96, "length": 40}),
    "itm_kite_shield": (SHIELD, 290, 4.0, SHIELD_MODS,
                        {"difficulty": 2, "body_armor": 14, "hit_points": 460, "speed": 82,
                         "length": 90}),
    "itm_leather_cap": (HEAD, 40, 0.8, CLOTH_MODS, {"head_armor": 12}),
    "itm_iron_helm": (HEAD, 260, 2.0, ARMOR_MODS, {"head_armor": 38, "difficulty": 8}),
    "itm_padded_coat": (BODY, 120, 5.0, CLOTH_MODS,
                        {"body_armor": 20, "leg_armor": 6}),
    "itm_mail_shirt": (BODY, 640, 12.0, ARMOR_MODS,
                       {"body_armor": 37, "leg_armor": 12, "difficulty": 7}),
    "itm_scale_armor": (BODY, 1240, 16.0, ARMOR_MODS,
                        {"head_armor": 0, "body_armor": 44, "leg_armor": 16,
                         "difficulty": 10}),
    "itm_leather_boots": (FOOT, 60, 1.5, CLOTH_MODS, {"leg_armor": 14}),
    "itm_riding_boots": (FOOT, 150, 1.8, ARMOR_MODS, {"leg_armor": 20, "difficulty": 3}),
    "itm_wool_gloves": (HAND, 20, 0.3, CLOTH_MODS, {"body_armor": 1}),
    "itm_gauntlets": (HAND, 180, 1.2, ARMOR_MODS, {"body_armor": 5, "difficulty": 6}),
    "itm_travel_cloak": (BODY, 70, 2.0, CLOTH_MODS, {"body_armor": 6, "leg_armor": 2}),
    "itm_star_amulet": (OTHER, 900, 0.1, JEWEL_MODS, {}),
    "itm_jade_ring": (OTHER, 560, 0.1, JEWEL_MODS, {}),
    "itm_salt_sack": (BULLETS, 48, 2.0, [], {"max_ammo": 40, "thrust": damage(4, PIERCE)}),
    "itm_silk_bolt": (GOODS, 520, 3.0, [], {"max_ammo": 1}),
    "itm_spice_jar": (GOODS, 340, 1.0, ["imod_old"], {"max_ammo": 1}),
    "itm_pony": (ANIMAL, 260, 40.0, ANIMAL_MODS,
                 {"body_armor": 6, "hit_points": 90, "speed": 32, "difficulty": 0}),
    "itm_courser": (HORSE, 1100, 300.0, HORSE_MODS,
                    {"body_armor": 12, "hit_points": 110, "speed": 50, "difficulty": 2,
                     "thrust": damage(14, BLUNT)}),
}

FIGURES = ["abundance", "head_armor", "body_armor", "leg_armor", "difficulty", "hit_points",
           "speed", "missile_speed", "length", "max_ammo", "thrust", "swing"]

# Each modifier's rarity in the game's files.
RARITY = {"imod_plain": 1.0, "imod_masterwork": 0.3, "imod_exquisite": 0.3, "imod_lordly": 0.3,
          "imod_champion": 0.2, "imod_deadly": 0.5, "imod_tempered": 0.6}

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
    modifier_numbers = {ident: n for n, (ident, _, _, _) in enumerate(MODIFIERS)}
    for ident, _, english in ITEMS:
        name = english.replace(" ", "_")
        kind, price, weight, modifiers, figures = FACTS[ident]
        bits = sum(1 << modifier_numbers[m] for m in modifiers)
        meshes = f"1 {ident[4:]}_mesh 0"
        if kind in (ARROWS, BOLTS, BULLETS):
            # the item in the hand and its bag on the belt
            meshes = f"2  {ident[4:]}_mesh 0  {ident[4:]}_bag_mesh 3458764513820540928 "
        numbers = [figures.get("abundance", 100)] + [figures.get(f, 0) for f in FIGURES[1:]]
        lines.append(f" {ident} {name} {name} {meshes} {kind} 0 {price} {bits} {weight:.6f} "
                     + " ".join(str(n) for n in numbers))
        lines.append(" 0")
        lines.append(" 0")
        lines.append("")
    return crlf(lines)


def modifier_definitions():
    def name(ident, english):
        return english.replace(" ", "_") + ("" if ident == "imod_plain" else "_%s")

    return crlf(f"{ident} {name(ident, english)} {price:.6f} {RARITY.get(ident, 0.8):.6f}"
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
