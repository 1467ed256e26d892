#!/usr/bin/env python3
"""Writes the design tables of the shipped content pack (assets/CSV/*.csv, 65 files).

Run from the project root: python3 tools/gen_content_pack.py [--out DIR]
The output is deterministic; commit the CSVs it writes. The game never runs this tool: it reads the CSVs.

The tables are generated together because they depend on each other: the Level thresholds follow from the
minor stats of the equipment tables, and the monsters are scaled against the hero that the equipment
tables give at the point of the game where the monster stands. assets/CSV/README.md states the rules
between the tables; tests/data/PackRulesTest.cpp checks them on the shipped pack.
"""

import argparse
import math
from pathlib import Path

# ---------------------------------------------------------------------------------------------------------
# Names the loader reads by exact spelling.

WEAPON_TYPES = ["Sword", "Axe", "Polearm", "OnehandSword"]  # the loader's order of the per-kind tables
ARMOR_TYPES = ["Headgear", "Shoulders", "Chest", "Gloves", "Bracer", "Belt", "Leggings", "Boots"]
MONSTER_SCRIPTS = ["Sword", "OnehandSword", "Axe", "Polearm", "Axe_NonDefence", "Polearm_NonDefence"]
SCRIPT_WEAPON = {
    "Sword": "Sword",
    "OnehandSword": "OnehandSword",
    "Axe": "Axe",
    "Polearm": "Polearm",
    "Axe_NonDefence": "Axe",
    "Polearm_NonDefence": "Polearm",
}
SKILL_PREFIX = {"Sword": 100, "OnehandSword": 101, "Axe": 102, "Polearm": 103}

# Skill id suffix, name and slot. The attack family shares slot 0 (mod 10): the idle offers the fast attack
# of the stance there, a guard gives the attack of its direction back, a parry offers the counter. Only
# the directional attacks name slot 0 itself; fast attacks and counters name 10, so their rage gates act
# on no slot and never hide slot 0 while a counter is offered. Every skill with a rage cost names a slot
# of its own: strong attack 1, evade 2, guards 3 to 5.
SKILLS = [
    (110, "attack_left", 0),
    (120, "attack_up", 0),
    (130, "attack_right", 0),
    (140, "fast_attack_left", 10),
    (150, "fast_attack_up", 10),
    (160, "fast_attack_right", 10),
    (210, "block_left", 3),
    (220, "block_up", 4),
    (230, "block_right", 5),
    (240, "counter_left", 10),
    (250, "counter_up", 10),
    (260, "counter_right", 10),
    (320, "strong_attack_up", 1),
    (420, "evade_attack", 2),
]

EFFECTS = [
    ("battle_acceleration", "Buff", 1),
    ("battle_sense", "Buff", 1),
    ("knowledge_battle_1_polearm", "Buff", 1),
    ("knowledge_battle_1_axe", "Buff", 1),
    ("knowledge_battle_1_sword", "Buff", 1),
    ("knowledge_battle_1_onehand_sword", "Buff", 1),
    ("knowledge_battle_2_polearm", "Buff", 1),
    ("knowledge_battle_2_axe", "Buff", 1),
    ("knowledge_battle_2_sword", "Buff", 1),
    ("knowledge_battle_2_onehand_sword", "Buff", 1),
    ("reinforce_attack", "Buff", 1),
    ("reinforce_defense", "Buff", 1),
    ("reinforce_recovery", "Buff", 1),
    ("elasticity", "Buff", 1),
    ("weakness_capture", "Buff", 1),
    ("survival_instinct", "Buff", 1),
    # The passive driver sits on the opponent but works for the player; as a debuff it would be refused
    # by an opponent that ignores debuffs.
    ("main", "Buff", 0),
    ("shock", "Buff", 1),
    ("bleeding", "Debuff", 1),
    ("stun", "Debuff", 1),
    ("wrist_slap", "Debuff", 1),
]

ABILITY_IDS = [100, 101, 200, 201, 300, 301, 302, 400, 500, 501, 503, 504, 505, 506, 600, 601, 602, 603, 700, 701,
               702, 703, 800, 801, 802]

# Currency item ids.
CUBE, GOLD, TICKET, STAMINA = 91000, 92000, 93000, 94000

# Combinable materials: id -> (dungeons that drop it)
MAT_WEAPON, MAT_ARMOR, MAT_AVATAR, MAT_ENHANCE, MAT_ABILITY = 40001, 40002, 40003, 40004, 40005
COMBINABLES = {
    MAT_WEAPON: (1001, 1004, 1011),
    MAT_ARMOR: (1002, 1005, 1012),
    MAT_AVATAR: (1003, 1007, 1013),
    MAT_ENHANCE: (1006, 1016, 1026),
    MAT_ABILITY: (1010, 1020, 1030),
}

CONSUMABLES = [  # id, type, price currency, price
    (50001, "Attack", "Gold", 500),
    (50002, "Defence", "Gold", 500),
    (50003, "Healing", "Gold", 300),
    (50004, "Experience", "Gold", 1000),
    (50005, "ClearTicket", "Cube", 5),
    (50006, "Revive", "Cube", 20),
]

MAX_GRADE = 10
MAX_ENHANCE = 10
FIELDS = 3
DUNGEONS_PER_FIELD = 10
FIRST_DUNGEON = 1001
LEVEL_ROWS = 60


def max_level(grade):
    return 10 + 5 * (grade - 1)


def max_enhance(grade):
    return min(MAX_ENHANCE, 2 * grade)


def level_gate(level):
    # The dungeon whose clear a level raise from this level needs.
    if level < 10:
        return 0
    return FIRST_DUNGEON + min(29, 5 * (level // 10) - 1)


# ---------------------------------------------------------------------------------------------------------
# Stats: [attackPower, penetration, critical, accuracy, hp, defence, criticalDefence, evasion]

AP, PEN, CRI, ACC, HP, DEF, CDEF, EVA = range(8)
MINOR = (PEN, CRI, ACC, DEF, CDEF, EVA)


def zero():
    return [0] * 8


def add(a, b):
    return [x + y for x, y in zip(a, b)]


def round_even(x):
    # The stat product rounds halves to the even neighbour.
    return int(round(x))


def weighted(sum_stats, add_stats, weights):
    s = add(sum_stats, add_stats)
    return [round_even(v * w * 0.01) for v, w in zip(s, weights)]


WEAPON_FLAVOUR = {  # per-kind growth of the minor stats the weapon gives: pen, crit, acc, eva
    "Sword": (6, 6, 6, 0),
    "Axe": (9, 5, 4, 0),
    "Polearm": (5, 6, 8, 0),
    "OnehandSword": (4, 8, 5, 3),
}


def weapon_grade_stats(kind, g):
    p, c, a, e = WEAPON_FLAVOUR[kind]
    s = zero()
    s[AP] = 40 + 30 * (g - 1)
    s[PEN], s[CRI], s[ACC], s[EVA] = p * g, c * g, a * g, e * g
    return s


def weapon_level_stats(kind, lv):
    p, c, a, e = WEAPON_FLAVOUR[kind]
    n = lv - 1
    s = zero()
    s[AP] = 6 * n
    s[PEN], s[CRI], s[ACC], s[EVA] = (p * n) // 6, (c * n) // 6, (a * n) // 6, (e * n) // 6
    return s


def weapon_enhance_stats(kind, en):
    p, c, a, e = WEAPON_FLAVOUR[kind]
    s = zero()
    s[AP] = 15 * en
    s[PEN], s[CRI], s[ACC], s[EVA] = (p * en) // 2, (c * en) // 2, (a * en) // 2, (e * en) // 2
    return s


ARMOR_FLAVOUR = {  # hp per grade, then the minor stat the piece mainly gives and a second one
    "Headgear": (50, CDEF, DEF),
    "Shoulders": (40, DEF, CDEF),
    "Chest": (80, DEF, EVA),
    "Gloves": (30, ACC, CRI),
    "Bracer": (30, DEF, PEN),
    "Belt": (60, CDEF, EVA),
    "Leggings": (50, EVA, DEF),
    "Boots": (40, EVA, ACC),
}


def armor_grade_stats(kind, g):
    hp, main, second = ARMOR_FLAVOUR[kind]
    s = zero()
    s[HP] = hp * g
    s[main] += 5 * g
    s[second] += 2 * g
    return s


def armor_level_stats(kind, lv):
    hp, main, second = ARMOR_FLAVOUR[kind]
    n = lv - 1
    s = zero()
    s[HP] = (hp * n) // 4
    s[main] += n
    s[second] += n // 3
    return s


def armor_enhance_stats(kind, en):
    hp, main, second = ARMOR_FLAVOUR[kind]
    s = zero()
    s[HP] = (hp * en) // 2
    s[main] += 3 * en
    s[second] += en
    return s


def avatar_grade_stats(g):
    s = zero()
    s[AP] = 10 * g
    s[HP] = 100 * g
    for i in MINOR:
        s[i] = 3 * g
    return s


def avatar_level_stats(lv):
    n = lv - 1
    s = zero()
    s[AP] = 2 * n
    s[HP] = 20 * n
    for i in MINOR:
        s[i] = n // 2
    return s


def avatar_enhance_stats(en):
    s = zero()
    s[AP] = 5 * en
    s[HP] = 60 * en
    for i in MINOR:
        s[i] = 2 * en
    return s


def level_base_stats(lv):
    # The six minor stats stay 0: the level is computed from stats that include this row's own.
    s = zero()
    s[AP] = 20 + 4 * (lv - 1)
    s[HP] = 300 + 45 * (lv - 1)
    return s


# ---------------------------------------------------------------------------------------------------------
# Items

def weapon_weights(tier):
    w = [100 + 20 * (tier - 1)] * 8
    return w


WEAPONS = []  # (id, kind, resourceName, tier, add, weights, ability)
WEAPON_ABILITIES = {
    "Sword": [100, 101, 602, 702, 501],
    "Axe": [300, 301, 302, 601, 701],
    "Polearm": [201, 600, 700, 200, 400],
    "OnehandSword": [504, 505, 506, 603, 703],
}
WEAPON_TIERS = [1, 1, 2, 3, 4]
for ki, kind in enumerate(WEAPON_TYPES):
    for n in range(5):
        wid = 11001 + ki * 1000 + n
        tier = WEAPON_TIERS[n]
        addv = zero()
        addv[AP] = 5 * n
        WEAPONS.append((wid, kind, f"{kind}_{n + 1:02d}", tier, addv, weapon_weights(tier), WEAPON_ABILITIES[kind][n]))

AVATARS = []  # (id, resourceName, tier, add, weights, ability)
AVATAR_DEFS = [
    ("Avatar_Knight", 1, 503, (0, 0, 0, 0, 50, 10, 0, 0)),
    ("Avatar_Ranger", 1, 500, (0, 5, 5, 10, 0, 0, 0, 5)),
    ("Avatar_Monk", 1, 802, (0, 0, 0, 0, 100, 0, 5, 5)),
    ("Avatar_Warlord", 2, 800, (10, 10, 0, 0, 0, 0, 0, 0)),
    ("Avatar_Shadow", 2, 801, (0, 0, 10, 0, 0, 0, 0, 15)),
    ("Avatar_Paladin", 3, 501, (5, 0, 0, 0, 150, 15, 10, 0)),
]
for n, (res, tier, ability, addv) in enumerate(AVATAR_DEFS):
    AVATARS.append((21001 + n, res, tier, list(addv), [100 + 15 * (tier - 1)] * 8, ability))

ARMORS = []  # (id, type, resourceNumber)
for ti, kind in enumerate(ARMOR_TYPES):
    for n in range(3):
        ARMORS.append((31001 + ti * 100 + n, kind, n + 1))

STARTING_WEAPONS = [w[0] for w in WEAPONS if w[0] % 1000 == 1]
STARTING_AVATARS = [a[0] for a in AVATARS[:3]]


def first_armor(kind):
    return next(a[0] for a in ARMORS if a[1] == kind)


def weapon_stats(w, grade, lv, en):
    wid, kind, res, tier, addv, weights, ab = w
    s = add(add(weapon_grade_stats(kind, grade), weapon_level_stats(kind, lv)), weapon_enhance_stats(kind, en))
    return weighted(s, addv, weights)


def avatar_stats(a, grade, lv, en):
    aid, res, tier, addv, weights, ab = a
    s = add(add(avatar_enhance_stats(en), avatar_grade_stats(grade)), avatar_level_stats(lv))
    return weighted(s, addv, weights)


def hero_gear_stats(weapon, avatar, grade, lv, en):
    s = weapon_stats(weapon, grade, lv, en)
    for kind in ARMOR_TYPES:
        s = add(s, armor_grade_stats(kind, grade))
        s = add(s, armor_level_stats(kind, lv))
        s = add(s, armor_enhance_stats(kind, en))
    return add(s, avatar_stats(avatar, grade, lv, en))


def minor_sum(s):
    return sum(s[i] for i in MINOR)


# The Level thresholds: the starting gear reaches level 1 only; the best gear at its caps reaches the last
# level. Between them the thresholds rise on a gentle power curve.
START_SUM = minor_sum(hero_gear_stats(WEAPONS[0], AVATARS[0], 1, 1, 0))
MAX_SUM = minor_sum(hero_gear_stats(WEAPONS[-1], AVATARS[-1], MAX_GRADE, max_level(MAX_GRADE), MAX_ENHANCE))
LEVEL_EXP = [0]
for lv in range(2, LEVEL_ROWS + 1):
    x = (lv - 1) / (LEVEL_ROWS - 1)
    LEVEL_EXP.append(START_SUM + 8 + round((MAX_SUM - START_SUM - 8) * x ** 1.35))


def level_of(exp):
    n = 0
    for e in LEVEL_EXP:
        if e > exp:
            break
        n += 1
    return n


# ---------------------------------------------------------------------------------------------------------
# Progression: the gear a player is expected to hold at dungeon t (0-based over all fields).

def expected_gear(t):
    grade = min(MAX_GRADE, 1 + t // 5)
    lv = min(max_level(grade), 1 + (3 * t) // 2)
    en = min(max_enhance(grade), t // 3)
    tier_index = min(4, t // 7)  # the weapon of that stage of the game
    weapon = WEAPONS[tier_index]
    avatar = AVATARS[min(5, t // 6)]
    return weapon, avatar, grade, lv, en


def expected_hero(t):
    weapon, avatar, grade, lv, en = expected_gear(t)
    gear = hero_gear_stats(weapon, avatar, grade, lv, en)
    level = level_of(minor_sum(gear))
    return add(gear, level_base_stats(max(1, level))), max(1, level)


def clamp(v, lo, hi):
    return max(lo, min(hi, v))


def mode_hero(t, factor):
    # The challenge and the arena take the level rows of the hero and of each piece off, then multiply
    # the six minor stats.
    hero, level = expected_hero(t)
    weapon, avatar, grade, lv, en = expected_gear(t)
    hero = [a - b for a, b in zip(hero, level_base_stats(level))]
    hero = [a - b for a, b in zip(hero, weapon_level_stats(weapon[1], lv))]
    hero = [a - b for a, b in zip(hero, avatar_level_stats(lv))]
    for kind in ARMOR_TYPES:
        hero = [a - b for a, b in zip(hero, armor_level_stats(kind, lv))]
    for i in MINOR:
        hero[i] *= factor
    return hero, level


# Monsters are measured against a hero behind the expected gear. The first field is fought by a new
# hero: its monsters are measured against the starting gear at level 1 (ramping over the field), so
# that the whole field can be won before any upgrade. The fields after it keep that reference and grow
# stronger by a fixed share per dungeon, besides their sharper patterns, so that each field is a step
# harder for the same hero rather than a wall.
LATER_FIELD_RAMP = 0.03
LATER_FIELD_BASE = 0.7


def reference_dungeon(t):
    return min(t, DUNGEONS_PER_FIELD - 1) // 2


def later_field_strength(t):
    if t < DUNGEONS_PER_FIELD:
        return 1.0
    return LATER_FIELD_BASE + LATER_FIELD_RAMP * (t - DUNGEONS_PER_FIELD + 1)


def monster_stats(t, role, advanced, champion=False, challenge=False):
    if challenge:
        hero, level = mode_hero(t, 5)
    elif champion:
        hero, level = mode_hero(t, 3)
    else:
        # The level shown stays the one of the dungeon's expected hero.
        _, level = expected_hero(t if t >= DUNGEONS_PER_FIELD else t // 2)
        strength = later_field_strength(t)
        t = reference_dungeon(t)
        hero, _ = expected_hero(t)
    s = zero()
    scale = 1.0 + 0.015 * t
    s[PEN] = round(4 * t * scale)
    s[CRI] = round(3 * t * scale)
    s[ACC] = round(5 * t * scale)
    s[DEF] = round(8 * t * scale)
    s[CDEF] = round(3 * t * scale)
    s[EVA] = round(3 * t * scale)
    if challenge or champion:
        k = 3 if challenge else 2
        for i in MINOR:
            s[i] = s[i] * k + 40
    # Hero's blow against the monster: defence rate clamped to [0.4, 0.9].
    g_m = clamp((s[DEF] / 10 + 50 - hero[PEN] / 10) / 100, 0.4, 0.9)
    hits_to_kill = {0: 10, 1: 12, 2: 16}[role]
    hp = hero[AP] * (1 - g_m) * 0.95 * hits_to_kill
    # Monster's blow against the hero: defence rate clamped to [0, 0.6].
    g_p = clamp((hero[DEF] / 10 + 50 - s[PEN] / 10) / 100, 0.0, 0.6)
    hits_to_lose = {0: 14, 1: 12, 2: 10}[role]
    atk = hero[HP] / (hits_to_lose * (1 - g_p))
    if not (challenge or champion):
        hp *= strength
        atk *= strength
    if advanced:
        hp *= 1.35
        atk *= 1.3
    s[HP] = int(round(hp / 10.0)) * 10
    s[AP] = int(round(atk))
    return s, level


# ---------------------------------------------------------------------------------------------------------
# Writing

def cell(v):
    if isinstance(v, float):
        text = f"{v:.2f}".rstrip("0")
        return text + "0" if text.endswith(".") else text
    return str(v)


def write(out, name, header, rows):
    path = out / f"{name}.csv"
    path.parent.mkdir(parents=True, exist_ok=True)
    lines = [",".join(header)]
    for r in rows:
        cells = [cell(v) for v in r]
        if len(cells) < len(header):
            raise SystemExit(f"{name}: row {r[0]} has {len(cells)} cells, header {len(header)}")
        for c in cells:
            if "," in c or '"' in c or "\n" in c:
                raise SystemExit(f"{name}: cell {c!r} would need quoting")
        lines.append(",".join(cells))
    path.write_text("\n".join(lines) + "\n", encoding="utf-8", newline="\n")
    return len(rows)


STAT_HEADER = ["attackPower", "penetration", "critical", "accuracy", "hp", "defence", "criticalDefence", "evasion"]


def stat_header(prefix):
    return [prefix + s[0].upper() + s[1:] for s in STAT_HEADER] if prefix else list(STAT_HEADER)


def item(kind, iid, grade, count):
    return [kind, iid, grade, count]


NO_ITEM = item("None", 0, 0, 0)


def currency(cid, count):
    return item("Currency", cid, 0, count)


REQ_HEADER = ["price", "itemId1", "count1", "itemId2", "count2", "itemId3", "count3", "itemId4", "count4"]


def pairs(*pp):
    flat = []
    for i in range(4):
        if i < len(pp):
            flat += list(pp[i])
        else:
            flat += [0, 0]
    return flat


def upgrade_tables(out, counts):
    grade_header = ["grade"] + STAT_HEADER + REQ_HEADER + ["maxLevel", "maxEnhance"]
    level_header = ["level"] + STAT_HEADER + ["requireDungeonClearId"] + REQ_HEADER
    enhance_header = ["enhance"] + STAT_HEADER + ["currency"] + REQ_HEADER + ["enhanceChance"]

    def grade_rows(stats_of, copies):
        rows = []
        for g in range(1, MAX_GRADE + 1):
            last = g == MAX_GRADE
            price = 0 if last or not copies else 1000 * g
            cnt = 0 if last or not copies else (g + 1) // 2
            rows.append([g] + stats_of(g) + [price] + pairs((0, cnt)) + [max_level(g), max_enhance(g)])
        return rows

    def level_rows(stats_of, material):
        rows = []
        for lv in range(1, max_level(MAX_GRADE) + 1):
            last = lv == max_level(MAX_GRADE)
            price = 0 if last else 100 + 40 * lv
            mats = () if last else ((material, 1 + lv // 8),)
            rows.append([lv] + stats_of(lv) + [level_gate(lv), price] + pairs(*mats))
        return rows

    def enhance_rows(stats_of):
        rows = []
        for en in range(0, MAX_ENHANCE + 1):
            last = en == MAX_ENHANCE
            if en < 5:
                cur, price = "Gold", 0 if last else 500 + 300 * en
            else:
                cur, price = "Cube", 0 if last else 5 * (en - 3)
            mats = () if last else ((MAT_ENHANCE, 1 + en),)
            chance = 0 if last else max(150, 1000 - 90 * en)
            rows.append([en] + stats_of(en) + [cur, price] + pairs(*mats) + [chance])
        return rows

    for kind in WEAPON_TYPES:
        counts[f"Weapon/{kind}Grade"] = write(out, f"Weapon/{kind}Grade", grade_header,
                                              grade_rows(lambda g: weapon_grade_stats(kind, g), True))
    for kind in WEAPON_TYPES:
        counts[f"Weapon/{kind}Level"] = write(out, f"Weapon/{kind}Level", level_header,
                                              level_rows(lambda lv: weapon_level_stats(kind, lv), MAT_WEAPON))
    for kind in WEAPON_TYPES:
        counts[f"Weapon/{kind}Enhance"] = write(out, f"Weapon/{kind}Enhance", enhance_header,
                                                enhance_rows(lambda en: weapon_enhance_stats(kind, en)))
    # Armour never rises in grade by upgrade (it drops at its grade), so its grade rows cost nothing.
    for kind in ARMOR_TYPES:
        counts[f"Armor/{kind}Grade"] = write(out, f"Armor/{kind}Grade", grade_header,
                                             grade_rows(lambda g: armor_grade_stats(kind, g), False))
    for kind in ARMOR_TYPES:
        counts[f"Armor/{kind}Level"] = write(out, f"Armor/{kind}Level", level_header,
                                             level_rows(lambda lv: armor_level_stats(kind, lv), MAT_ARMOR))
    for kind in ARMOR_TYPES:
        counts[f"Armor/{kind}Enhance"] = write(out, f"Armor/{kind}Enhance", enhance_header,
                                               enhance_rows(lambda en: armor_enhance_stats(kind, en)))
    counts["Avatar/AvatarGrade"] = write(out, "Avatar/AvatarGrade", grade_header,
                                         grade_rows(avatar_grade_stats, True))
    counts["Avatar/AvatarLevel"] = write(out, "Avatar/AvatarLevel", level_header,
                                         level_rows(avatar_level_stats, MAT_AVATAR))
    counts["Avatar/AvatarEnhance"] = write(out, "Avatar/AvatarEnhance", enhance_header,
                                           enhance_rows(avatar_enhance_stats))


# ---------------------------------------------------------------------------------------------------------
# World

DUNGEON_IDS = [FIRST_DUNGEON + i for i in range(FIELDS * DUNGEONS_PER_FIELD)]
TUTORIAL_ROOMS = [9001, 9002, 9003, 9004]
TUTORIAL_MONSTER = 10000

# Reward list ids: each dungeon's own id is its clear list (1001..1030).
TUTORIAL_LIST, WINDOW_LIST, DAILY_LIST = 7, 8, 9
BOX_LIST = {f: 2101 + f for f in range(FIELDS)}  # treasure room box of a field
BOSS_BOX_LIST = {f: 2201 + f for f in range(FIELDS)}
ADV_BOX_LIST = {f: 2301 + f for f in range(FIELDS)}
CHALLENGE_BOX_LIST = 2501
CHAMPION_LIST_BASE = 4001


def room_ids(d):
    base = d * 10
    return {"entry": base + 1, "hall": base + 2, "treasure": base + 3, "boss": base + 4,
            "a_entry": base + 6, "a_hall": base + 7, "a_boss": base + 8}


def monster_ids(d):
    base = 60001 + (d - FIRST_DUNGEON) * 10
    return {"entry": base, "hall": base + 1, "boss": base + 2, "a_entry": base + 5, "a_hall": base + 6,
            "a_boss": base + 7}


def pattern_number(t, role, advanced):
    # Patterns rise with the game: the first field plays the plain patterns (no reactions), the second the
    # countering ones, the third the guarding, evading and striking-back ones.
    k = t * 3 + role
    p = round(k * 150 / 89)
    if advanced:
        p = min(150, p + 11 + 2 * role)
    return p


def monster_kind(t, role, advanced):
    return MONSTER_SCRIPTS[(t + 2 * role + (3 if advanced else 0)) % 6]


def build(out):
    counts = {}
    upgrade_tables(out, counts)

    # Level
    level_rows = []
    for lv in range(1, LEVEL_ROWS + 1):
        level_rows.append([lv, LEVEL_EXP[lv - 1]] + level_base_stats(lv))
    counts["Level"] = write(out, "Level", ["level", "exp"] + STAT_HEADER, level_rows)

    # Avatar
    counts["Avatar"] = write(out, "Avatar",
                             ["id", "resourceName", "tier"] + stat_header("add") + stat_header("weight")
                             + ["abillityId"],
                             [[a[0], a[1], a[2]] + a[3] + a[4] + [a[5]] for a in AVATARS])

    # Monsters, champions
    monster_rows = []
    prefab_names = set()

    def monster(mid, name_key, prefab, script, appearance, level, difficulty, mtype, stats):
        kind = SCRIPT_WEAPON[script]
        variant = 1 + (mid % 5)
        weapon_res = f"{kind}_{variant:02d}"
        prefab_names.add(prefab)
        monster_rows.append([mid, name_key, prefab, kind, weapon_res, script, appearance, level, difficulty,
                             mtype] + stats)

    tut = zero()
    tut[AP], tut[HP], tut[DEF] = 25, 600, 0
    monster(TUTORIAL_MONSTER, f"monster_name_{TUTORIAL_MONSTER}", "Monster_Tutorial_01", "Sword", 0, 1, 0, 2, tut)

    for t, d in enumerate(DUNGEON_IDS):
        field = t // DUNGEONS_PER_FIELD
        ids = monster_ids(d)
        for role, key in enumerate(("entry", "hall", "boss")):
            for advanced in (False, True):
                mid = ids[("a_" if advanced else "") + key]
                script = monster_kind(t, role, advanced)
                stats, level = monster_stats(t, role, advanced)
                mtype = pattern_number(t, role, advanced)
                difficulty = 0
                if advanced:
                    difficulty = 10 if script == "Polearm_NonDefence" else 1
                elif role == 2 and field == 2:
                    difficulty = 1
                elif field == 1 and role == 1 and script in SKILL_PREFIX and mtype <= 141:
                    difficulty = -1  # varies the pattern number by 0 to 9 at the start of each fight
                boss = role == 2
                stem = "Boss" if boss else "Monster"
                prefab = f"{stem}_{script}_{field + 1:02d}"
                # No appearance shows: no monster script has an "appearance" state, and the show waits
                # for the player's skip before the duel.
                monster(mid, f"monster_name_{mid}", prefab, script, 0,
                        level + role + (2 if advanced else 0), difficulty, mtype, stats)

    challenge_rows = []
    for n in range(10):
        mid = 18001 + n
        t = 8 + 2 * n
        script = MONSTER_SCRIPTS[n % 6]
        stats, level = monster_stats(min(t, 29), 1, False, challenge=True)
        monster(mid, f"monster_name_{mid}", f"Monster_{script}_{min(3, 1 + n // 4):02d}", script, 0, level + 1,
                1 if n >= 5 else 0, 40 + 11 * n, stats)
        box = CHALLENGE_BOX_LIST if n % 3 == 2 else 0
        challenge_rows.append([7001 + n, f"Arena_{1 + n % 5:02d}", mid, box])

    champion_types = [1001, 1006, 1011, 1016, 1018, 1021, 1024, 1003]
    champion_scripts = ["Sword", "Axe", "Polearm", "OnehandSword", "Sword", "Axe", "Polearm", "OnehandSword"]
    champion_rows = []
    for n, (ctype, script) in enumerate(zip(champion_types, champion_scripts)):
        mid = 19001 + n
        stats, level = monster_stats(12 + 2 * n, 2, False, champion=True)
        monster(mid, f"monster_name_{mid}", f"Champion_{n + 1:02d}", script, 0, level + 2, 1, ctype, stats)
        champion_rows.append([mid, f"champion_hint_{mid}_1", f"champion_hint_{mid}_2", CHAMPION_LIST_BASE + n,
                              round(1.0 + 0.25 * n, 2)])

    counts["Monster"] = write(out, "Monster", ["id", "name", "prefab", "weaponType", "weaponResorceName", "script",
                                               "hasAppearance", "level", "difficulty", "type"] + STAT_HEADER,
                              monster_rows)
    counts["ChampionMonster"] = write(out, "ChampionMonster",
                                      ["id", "hintKey1", "hintKey2", "rewardId", "pointRevision"], champion_rows)

    # Skills
    skill_rows = []
    for kind in WEAPON_TYPES:
        prefix = SKILL_PREFIX[kind]
        for suffix, name, slot in SKILLS:
            sid = prefix * 1000 + suffix
            skill_rows.append([sid, name, kind, slot, 1, 0, 500, MAT_ENHANCE, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0])
    counts["Skill"] = write(out, "Skill", ["id", "name", "type", "slot", "requireLevel", "learnPrice",
                                           "upgradePrice", "itemId1", "itemBaseCount1", "itemUpgradeCount1",
                                           "itemId2", "itemBaseCount2", "itemUpgradeCount2", "itemId3",
                                           "itemBaseCount3", "itemUpgradeCount3", "effect1", "effect2", "effect3"],
                              skill_rows)

    counts["Effect"] = write(out, "Effect", ["id", "name", "type", "isVisible"],
                             [[n + 1, name, etype, vis] for n, (name, etype, vis) in enumerate(EFFECTS)])

    ability_rows = []
    for aid in ABILITY_IDS:
        ability_rows.append([aid, "True", MAT_ABILITY, 1 + aid // 400, 500 + aid, 250, 1, 1])
    counts["Ability"] = write(out, "Ability", ["id", "visible", "combinableId", "combinableCount", "basePrice",
                                               "upgradePrice", "gradeValue", "gradeUpValue"], ability_rows)

    counts["Stage"] = write(out, "Stage", ["id", "prefab_dayTime", "prefab_night"],
                            [[f + 1, f"Stage_F{f + 1}_Day", f"Stage_F{f + 1}_Night"] for f in range(FIELDS)])

    # Fields
    field_rows = []
    for f in range(FIELDS):
        start = FIRST_DUNGEON + f * DUNGEONS_PER_FIELD
        rewards = [
            (10, currency(GOLD, 3000 * (f + 1))),
            (20, currency(CUBE, 30 * (f + 1))),
            (30, item("Avatar", AVATARS[3 + f][0], 1, 1)),
        ]
        row = [f + 1, f, 0, start, start + DUNGEONS_PER_FIELD - 1]
        for stars, it in rewards:
            row += [stars] + it
        field_rows.append(row)
    header = ["id", "conditionField", "enterLimit", "dungeonStartId", "dungeonEndId"]
    for n in (1, 2, 3):
        header += [f"completeValue{n}", f"itemType{n}", f"itemId{n}", f"itemGrade{n}", f"itemCount{n}"]
    counts["Field"] = write(out, "Field", header, field_rows)

    # Dungeons and rooms
    dungeon_rows, room_rows, adv_rows = [], [], []
    for t, d in enumerate(DUNGEON_IDS):
        f = t // DUNGEONS_PER_FIELD
        hero, level = expected_hero(t)
        require = max(1, level - 1)
        r = room_ids(d)
        m = monster_ids(d)
        next_id = d + 1 if t + 1 < len(DUNGEON_IDS) else 0
        dungeon_rows.append([d, r["entry"], r["a_entry"], 5 + f, f"Checkpoint_F{f + 1}", next_id, 50 + 10 * t,
                             200 + 40 * t, require, 2])
        fp = f"Room_F{f + 1}"
        # portals: [Left, Top, Right]
        room_rows.append([r["entry"], f"{fp}_Entry", m["entry"], 0, r["hall"], 0, 0, ""])
        room_rows.append([r["hall"], f"{fp}_Hall", m["hall"], r["treasure"], 0, r["boss"], 0, ""])
        room_rows.append([r["treasure"], f"{fp}_Treasure", 0, 0, r["boss"], 0, BOX_LIST[f], f"hint_dungeon_{d}"])
        room_rows.append([r["boss"], f"{fp}_Boss", m["boss"], 0, 0, 0, BOSS_BOX_LIST[f], ""])
        adv_rows.append([r["a_entry"], f"{fp}_Entry", m["a_entry"], 0, r["a_hall"], 0, 0])
        adv_rows.append([r["a_hall"], f"{fp}_Hall", m["a_hall"], 0, 0, r["a_boss"], ADV_BOX_LIST[f]])
        adv_rows.append([r["a_boss"], f"{fp}_Boss", m["a_boss"], 0, 0, 0, ADV_BOX_LIST[f]])
    # The tutorial: a quiet first room, the duel, a further room and the exit.
    room_rows.append([9001, "Tutorial_Room_01", 0, 0, 9002, 0, 0, "hint_tutorial_1"])
    room_rows.append([9002, "Tutorial_Room_02", TUTORIAL_MONSTER, 0, 9003, 0, 0, ""])
    room_rows.append([9003, "Tutorial_Room_03", 0, 0, 9004, 0, 0, "hint_tutorial_2"])
    room_rows.append([9004, "Tutorial_Room_04", 0, 0, 0, 0, 0, ""])

    counts["Dungeon"] = write(out, "Dungeon", ["id", "enterRoomId", "enterAdvancedRoomId", "enterCost", "prefab",
                                               "nextId", "rewardExp", "rewardGold", "requireLevel",
                                               "treasureCount"], dungeon_rows)
    room_header = ["id", "prefab", "monsterId", "portalLeft", "portalTop", "portalRight", "rewardId"]
    counts["DungeonRoom"] = write(out, "DungeonRoom", room_header + ["hintKey"], room_rows)
    counts["InfiniteBattle"] = write(out, "InfiniteBattle", ["id", "prefab", "monsterId", "rewardId"],
                                     challenge_rows)
    counts["AdvanceDungeonRoom"] = write(out, "AdvanceDungeonRoom", room_header, adv_rows)

    # Items
    counts["ArmorItem"] = write(out, "ArmorItem", ["id", "type", "resourceNumber"], [list(a) for a in ARMORS])
    counts["WeaponItem"] = write(out, "WeaponItem",
                                 ["id", "type", "resourceName", "tier"] + stat_header("add")
                                 + stat_header("weight") + ["abillityId"],
                                 [[w[0], w[1], w[2], w[3]] + w[4] + w[5] + [w[6]] for w in WEAPONS])
    counts["Combinable"] = write(out, "Combinable", ["id", "dungeon1", "dungeon2", "dungeon3"],
                                 [[cid] + list(ds) for cid, ds in COMBINABLES.items()])
    counts["Consumable"] = write(out, "Consumable", ["id", "type", "priceType", "price"],
                                 [list(c) for c in CONSUMABLES])

    # Free reward phases
    free_rows = [
        [1, 300.0] + currency(GOLD, 500),
        [2, 600.0] + currency(CUBE, 5),
        [3, 1200.0] + item("Consumable", 50003, 0, 2),
        [4, 1800.0] + currency(STAMINA, 10),
        [5, 3600.0] + currency(TICKET, 1),
    ]
    counts["FreeReward"] = write(out, "FreeReward", ["phase", "time", "itemType", "itemId", "itemGrade",
                                                     "itemCount"], free_rows)

    # Store. Nothing is sold for real money: the game runs offline and would grant such products for free.
    P = []
    P.append([91001, "Cube", 0, "AD", 0, 0, 0, "", "", 0] + currency(CUBE, 10))
    P.append([91002, "Cube", 0, "Gold", 20000, 0, 0, "", "", 0] + currency(CUBE, 20))
    P.append([92001, "Gold", 0, "Cube", 10, 0, 0, "", "", 0] + currency(GOLD, 1000))
    P.append([92002, "Gold", 0, "Cube", 45, 0, 0, "", "", 0] + currency(GOLD, 5000))
    P.append([92003, "Gold", 0, "AD", 0, 0, 0, "", "", 0] + currency(GOLD, 500))
    P.append([94001, "Stamina", 0, "Cube", 50, 0, 0, "", "", 0] + currency(STAMINA, 30))
    P.append([94002, "Stamina", 0, "AD", 0, 0, 0, "", "", 0] + currency(STAMINA, 10))
    P.append([94003, "Stamina", 0, "Gold", 3000, 0, 0, "", "", 0] + currency(STAMINA, 10))
    P.append([93001, "Package", 0, "Cube", 100, 3, 1, "", "", 3001] + NO_ITEM)
    P.append([93002, "Package", 0, "Cube", 30, 0, 0, "", "", 0] + currency(TICKET, 3))
    P.append([93003, "Package", 0, "Gold", 8000, 1, 0, "", "", 3002] + NO_ITEM)
    P.append([95001, "Package", 7, "Cube", 300, 0, 0, "", "", 0] + currency(CUBE, 30))
    P.append([95002, "Package", 30, "Cube", 1000, 0, 0, "", "", 0] + currency(CUBE, 100))
    for n, a in enumerate(AVATARS[3:]):
        P.append([96001 + n, "Avatar", 0, "Cube", 200 + 100 * n, 0, 0, "", "", 0] + item("Avatar", a[0], 1, 1))
    for n, kind in enumerate(WEAPON_TYPES):
        w = WEAPONS[n * 5 + 2]
        P.append([97001 + n, "Weapon", 0, "Gold", 15000, 0, 0, "", "", 0] + item("Weapon", w[0], 1, 1))
    P.append([98001, "CashPackage", 0, "Cube", 150, 2, 1, "2030-12-31 00:00:00", "", 3003] + NO_ITEM)
    P.append([98002, "CashPackage", 0, "Cube", 400, 0, 1, "2030-12-31 00:00:00", "", 3004] + NO_ITEM)
    counts["Product"] = write(out, "Product", ["id", "type", "period", "buyType", "price", "sortNo",
                                               "purchaselimit", "endTime", "cashType", "rewardID", "itemType",
                                               "itemId", "itemGrade", "itemCount"], P)

    # Missions
    def two(a, b=NO_ITEM):
        return a + b

    M = []
    mid = 1

    def mission(mtype, ctype, value, reward, reward2=NO_ITEM):
        nonlocal mid
        M.append([mid, mtype, ctype, value, 1, 999, 100, 500] + two(reward, reward2))
        mid += 1

    mission("Daily", "ConnectTime", 1214, currency(STAMINA, 10))
    mission("Daily", "ConnectTime", 1921, currency(STAMINA, 10))
    mission("Daily", "PVEClearCount", 3, currency(GOLD, 1000))
    mission("Daily", "MonsterKillCount", 10, currency(GOLD, 1000))
    mission("Daily", "ArmsLevelUp", 3, item("Combinable", MAT_WEAPON, 0, 3))
    mission("Daily", "ArmsUpgrade", 2, item("Combinable", MAT_ENHANCE, 0, 2))
    mission("Daily", "DefenceCount", 10, currency(GOLD, 500))
    mission("Daily", "CounterAttackCount", 5, currency(GOLD, 500))
    mission("Daily", "InfinitePlayCount", 1, currency(CUBE, 5))
    mission("Daily", "BuyWeeklyFlat", 1, currency(CUBE, 10))
    mission("Daily", "BuyMonthFlat", 1, currency(CUBE, 15))
    mission("Weekly", "PVEClearCount", 20, currency(CUBE, 30))
    mission("Weekly", "DailyMissionClearCount", 15, currency(TICKET, 3))
    mission("Weekly", "ChampionPlayCount", 3, currency(CUBE, 20))
    mission("Weekly", "GoldUseCount", 20000, item("Combinable", MAT_ABILITY, 0, 3))
    mission("Weekly", "Slot01Count", 3, currency(GOLD, 3000))
    counts["RepeatMission"] = write(out, "RepeatMission",
                                    ["id", "missionType", "completeType", "completeValue", "minLevel", "maxLevel",
                                     "rewardExp", "supersedeGold", "itemType1", "itemId1", "itemGrade1",
                                     "itemCount1", "itemType2", "itemId2", "itemGrade2", "itemCount2"], M)

    # Achievements: one completion type per achievement (the first row's type is a key).
    A = []
    ach = [
        ("PVEClearCount", (10, 50, 150), CUBE),
        ("MonsterKillCount", (30, 150, 500), GOLD),
        ("StageClear", (1, 2, 3), CUBE),
        ("CharacterLevel", (10, 25, 45), CUBE),
        ("ArmsLevelUp", (10, 50, 200), GOLD),
        ("ArmsGradeUp", (1, 5, 15), CUBE),
        ("ArmsEnhanceGrade", (3, 6, 10), CUBE),
        ("ArmsEnhanceCount", (5, 20, 60), GOLD),
        ("AbilityStatsTypeCount", (1, 5, 10), CUBE),
        ("AbilityStatsLevelUpCount", (5, 20, 60), GOLD),
        ("RebornCount", (1, 3, 5), TICKET),
        ("DefenceCount", (100, 500, 1000), GOLD),
        ("CounterAttackCount", (50, 200, 500), GOLD),
        ("TreasureBoxCount", (10, 50, 150), GOLD),
        ("InfinitePoint", (5000, 20000, 60000), CUBE),
        ("ChampionPoint", (3000, 10000, 30000), CUBE),
        ("AddAdvancedTicketCount", (5, 20, 50), GOLD),
    ]
    for n, (ctype, values, cur) in enumerate(ach):
        for phase, value in enumerate(values, start=1):
            amount = {CUBE: 10 * phase, GOLD: 1000 * phase, TICKET: phase}[cur]
            A.append([101 + n, ctype, phase, value] + two(currency(cur, amount)))
    counts["Achievements"] = write(out, "Achievements",
                                   ["id", "completeType", "phase", "completeValue", "itemType1", "itemId1",
                                    "itemGrade1", "itemCount1", "itemType2", "itemId2", "itemGrade2",
                                    "itemCount2"], A)

    counts["StaminaPrice"] = write(out, "StaminaPrice", ["staminaPurchaseCount", "staminaCubePrice"],
                                   [[n, 50 * n] for n in range(1, 6)])

    # Reward lists: id, slot, item, ratio
    R = []

    def reward(rid, slot, it, ratio):
        R.append([rid, slot] + it + [ratio])

    # 7: the tutorial's clear
    reward(TUTORIAL_LIST, 1, currency(GOLD, 2000), 100)
    reward(TUTORIAL_LIST, 2, currency(CUBE, 50), 100)
    reward(TUTORIAL_LIST, 3, item("Consumable", 50003, 0, 3), 100)
    reward(TUTORIAL_LIST, 4, currency(TICKET, 2), 100)
    # 8: the time windows (one item per window, rolled once)
    reward(WINDOW_LIST, 1, currency(STAMINA, 20), 60)
    reward(WINDOW_LIST, 1, currency(GOLD, 2000), 40)
    # 9: the daily reward, one slot per day of the week
    daily = [currency(GOLD, 1000), currency(STAMINA, 15), item("Combinable", MAT_WEAPON, 0, 5),
             currency(CUBE, 10), item("Combinable", MAT_ENHANCE, 0, 3), currency(TICKET, 2), currency(CUBE, 30)]
    for day, it in enumerate(daily, start=1):
        reward(DAILY_LIST, day, it, 100)
    reward(DAILY_LIST, 3, item("Combinable", MAT_ARMOR, 0, 5), 100)  # day 3 offers one of two materials
    # Each dungeon's clear list.
    for t, d in enumerate(DUNGEON_IDS):
        f = t // DUNGEONS_PER_FIELD
        grade = 1 + f
        reward(d, 1, item("Combinable", MAT_WEAPON, 0, 2 + t // 5), 50)
        reward(d, 1, item("Combinable", MAT_ARMOR, 0, 2 + t // 5), 50)
        reward(d, 1, item("Combinable", MAT_AVATAR, 0, 1 + t // 6), 30)
        # slot 2: a piece of equipment of the field's grade, or nothing much
        kind_index = t % 4
        tier_pick = min(4, t // 7)
        w = WEAPONS[kind_index * 5 + tier_pick]
        reward(d, 2, item("Weapon", w[0], grade, 1), 20)
        reward(d, 2, item("Weapon", WEAPONS[kind_index * 5][0], 1, 1), 25)
        reward(d, 2, item("Armor", ARMORS[(t * 3 + 1) % len(ARMORS)][0], grade, 1), 25)
        reward(d, 2, currency(GOLD, 300 + 30 * t), 30)
        # slot 3: the enhance stone or an ability copy
        reward(d, 3, item("Combinable", MAT_ENHANCE, 0, 1 + t // 10), 60)
        reward(d, 3, item("Ability", ABILITY_IDS[t % len(ABILITY_IDS)], 0, 1), 15)
        reward(d, 3, item("Combinable", MAT_ABILITY, 0, 1), 25)
    # Treasure boxes of a field: the branch room, the boss room, the advanced rooms.
    for f in range(FIELDS):
        reward(BOX_LIST[f], 1, currency(GOLD, 500 * (f + 1)), 50)
        reward(BOX_LIST[f], 1, item("Combinable", MAT_ENHANCE, 0, 1 + f), 30)
        reward(BOX_LIST[f], 1, item("Consumable", 50001 + f, 0, 1), 20)
        reward(BOX_LIST[f], 2, item("Ability", ABILITY_IDS[f * 8], 0, 1), 10)
        reward(BOX_LIST[f], 2, item("Combinable", MAT_ABILITY, 0, 1), 90)
        reward(BOSS_BOX_LIST[f], 1, currency(GOLD, 1000 * (f + 1)), 60)
        reward(BOSS_BOX_LIST[f], 1, currency(CUBE, 5 * (f + 1)), 40)
        reward(BOSS_BOX_LIST[f], 2, item("Avatar", AVATARS[f][0], 1, 1), 10)
        reward(BOSS_BOX_LIST[f], 2, item("Armor", ARMORS[f * 8 + 2][0], f + 1, 1), 30)
        reward(BOSS_BOX_LIST[f], 2, item("Combinable", MAT_AVATAR, 0, 2), 60)
        reward(ADV_BOX_LIST[f], 1, currency(CUBE, 10 * (f + 1)), 50)
        reward(ADV_BOX_LIST[f], 1, currency(TICKET, 1), 20)
        reward(ADV_BOX_LIST[f], 1, item("Combinable", MAT_ENHANCE, 0, 2 + f), 30)
        reward(ADV_BOX_LIST[f], 2, item("Weapon", WEAPONS[(f * 5 + 3) % 20][0], f + 2, 1), 15)
        reward(ADV_BOX_LIST[f], 2, item("Ability", ABILITY_IDS[8 + f * 5], 0, 1), 20)
        reward(ADV_BOX_LIST[f], 2, item("Combinable", MAT_ABILITY, 0, 2), 65)
    reward(CHALLENGE_BOX_LIST, 1, currency(GOLD, 1500), 50)
    reward(CHALLENGE_BOX_LIST, 1, currency(CUBE, 10), 30)
    reward(CHALLENGE_BOX_LIST, 1, item("Ability", 400, 0, 1), 20)
    # Products
    reward(3001, 1, item("Weapon", WEAPONS[1][0], 1, 1), 100)
    reward(3001, 2, currency(GOLD, 10000), 100)
    reward(3001, 3, currency(TICKET, 5), 100)
    reward(3002, 1, item("Combinable", MAT_WEAPON, 0, 10), 40)
    reward(3002, 1, item("Combinable", MAT_ARMOR, 0, 10), 40)
    reward(3002, 1, item("Combinable", MAT_AVATAR, 0, 6), 20)
    reward(3002, 2, item("Combinable", MAT_ENHANCE, 0, 5), 100)
    reward(3003, 1, item("Avatar", AVATARS[4][0], 1, 1), 100)
    reward(3003, 2, currency(GOLD, 20000), 100)
    reward(3004, 1, item("Weapon", WEAPONS[4][0], 2, 1), 25)
    reward(3004, 1, item("Weapon", WEAPONS[9][0], 2, 1), 25)
    reward(3004, 1, item("Weapon", WEAPONS[14][0], 2, 1), 25)
    reward(3004, 1, item("Weapon", WEAPONS[19][0], 2, 1), 25)
    reward(3004, 2, currency(CUBE, 100), 100)
    # Champions
    for n in range(len(champion_rows)):
        rid = CHAMPION_LIST_BASE + n
        reward(rid, 1, currency(GOLD, 2000 + 500 * n), 100)
        reward(rid, 2, item("Ability", ABILITY_IDS[(n * 3 + 2) % len(ABILITY_IDS)], 0, 1), 40)
        reward(rid, 2, item("Combinable", MAT_ENHANCE, 0, 3), 60)
    counts["Reward"] = write(out, "Reward", ["id", "slot", "itemType", "itemId", "itemGrade", "itemCount", "ratio"],
                             R)

    # Rebirth: grade 1 (no points yet) offers nothing; the price of a paid rebirth is in cubes.
    reborn_points = [0, 300, 1000, 3000, 8000, 20000]
    RB = []
    for g, pt in enumerate(reborn_points, start=1):
        items = [currency(TICKET, g), currency(GOLD, 2000 * g), item("Combinable", MAT_ABILITY, 0, g)]
        if g == 1:
            items = [NO_ITEM, NO_ITEM, NO_ITEM]
        RB.append([g, pt, "Cube", 50 * g] + items[0] + items[1] + items[2])
    header = ["grade", "point", "buyType", "price"]
    for n in (1, 2, 3):
        header += [f"itemType{n}", f"itemId{n}", f"itemGrade{n}", f"itemCount{n}"]
    counts["Reborn"] = write(out, "Reborn", header, RB)

    RR = []
    for rt in ("Type1", "Type2", "Type3"):
        conds = [("Ranking", 1), ("Ranking", 10), ("Ranking", 100), ("Percent", 10), ("Percent", 50),
                 ("Percent", 100)]
        for grade, (ctype, value) in enumerate(conds, start=1):
            RR.append([rt, grade, f"rank_reward_{rt.lower()}_{grade}", ctype, value]
                      + currency(CUBE, 130 - 20 * grade) + currency(GOLD, 13000 - 2000 * grade))
    counts["RankReward"] = write(out, "RankReward", ["rankType", "grade", "textKey", "conditionType",
                                                     "conditionValue", "itemType1", "itemId1", "itemGrade1",
                                                     "itemCount1", "itemType2", "itemId2", "itemGrade2",
                                                     "itemCount2"], RR)

    DC = []
    for w in WEAPONS:
        DC.append(["Weapon", w[0], "Gold", 100 * w[3]] + item("Combinable", MAT_ENHANCE, 0, w[3]))
    for a in AVATARS:
        DC.append(["Avatar", a[0], "Gold", 150 * a[2]] + item("Combinable", MAT_AVATAR, 0, 2 * a[2]))
    counts["Decompose"] = write(out, "Decompose", ["decomposeType", "decomposeId", "buyType", "price", "itemType",
                                                   "itemId", "itemGrade", "itemCount"], DC)
    return counts, prefab_names


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default="assets/CSV", help="folder of the tables (default: assets/CSV)")
    parser.add_argument("--report", action="store_true", help="print the expected hero and monsters per dungeon")
    args = parser.parse_args()
    out = Path(args.out)
    counts, _ = build(out)
    print(f"{len(counts)} tables, {sum(counts.values())} rows written to {out}")
    if args.report:
        print(f"minor stat sum: start {START_SUM}, best {MAX_SUM}; level thresholds {LEVEL_EXP[:5]}...")
        for t, d in enumerate(DUNGEON_IDS):
            hero, level = expected_hero(t)
            m, _ = monster_stats(t, 2, False)
            print(f"{d}: hero lv {level} ap {hero[AP]} hp {hero[HP]} def {hero[DEF]} pen {hero[PEN]}"
                  f" | boss ap {m[AP]} hp {m[HP]} def {m[DEF]}")


if __name__ == "__main__":
    main()
