#!/usr/bin/env python3
"""Appends the English texts of the item, skill, product and dungeon keys to the localisation table.

Run from the project root: python3 tools/gen_item_texts.py [--assets DIR]
Reads the design tables under assets/CSV and, for every key the screens build from a design id
("weapon_name_<id>", "skill_desc_<id>", "dungeon_name_<id>", ...), appends a row with a plain English
text to assets/Localization/Localization.csv when the table has no row of that key. Rows already there
(written by hand or by an earlier run) are never changed, so re-running after the pack changes only adds
the new ids. Commit the table it writes; the game never runs this tool.
"""

import argparse
import csv
import io
from pathlib import Path

LANGUAGES = 8  # English and the seven languages left empty (they fall back to English)

WEAPON_KINDS = {"Sword": "sword", "Axe": "axe", "Polearm": "polearm", "OnehandSword": "one-handed sword"}
ARMOR_PARTS = {
    "Headgear": ("Helm", "head"),
    "Shoulders": ("Pauldrons", "shoulders"),
    "Chest": ("Cuirass", "chest"),
    "Gloves": ("Gloves", "hands"),
    "Bracer": ("Bracers", "wrists"),
    "Belt": ("Belt", "waist"),
    "Leggings": ("Greaves", "legs"),
    "Boots": ("Boots", "feet"),
}
ARMOR_MATERIALS = ["Leather", "Iron", "Steel", "Mithril", "Dragonbone"]
NUMERALS = ["I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X"]
CONSUMABLES = {
    "Attack": ("Attack Tonic", "Raises attack power for the next battle."),
    "Defence": ("Defence Tonic", "Raises defence for the next battle."),
    "Healing": ("Healing Draught", "Restores health when a battle ends."),
    "Experience": ("Scroll of Insight", "Raises the experience a dungeon gives."),
    "ClearTicket": ("Clear Ticket", "Clears a dungeon already won without fighting."),
    "Revive": ("Phoenix Feather", "Brings the hero back once after a defeat."),
}
CURRENCIES = {
    91000: ("Cube", "Rare cubes, spent in the store and on upgrades."),
    92000: ("Gold", "Coins, spent on upgrades and in the store."),
    93000: ("Key", "Keys that open the advanced dungeons."),
    94000: ("Stamina", "Spent to enter a dungeon; it recharges over time."),
}
# How many values each passive ability shows (the formulas of the battle's ability table).
ABILITY_VALUES = {100: 3, 101: 2, 200: 2, 201: 3, 300: 2, 301: 3, 302: 3, 400: 2, 500: 2, 501: 3, 503: 2,
                  504: 3, 505: 3, 506: 3, 600: 3, 601: 3, 602: 3, 603: 3, 700: 2, 701: 2, 702: 2, 703: 2,
                  800: 3, 801: 3, 802: 2}
# Passive abilities by what they do in battle (the effect each one attaches, or its rule).
ABILITY_NAMES = {100: "Wrist Slap", 101: "Shock Strike", 200: "Shock Counter", 201: "Battle Sense", 300: "Bleeding Blow",
                 301: "Giant Slayer", 302: "Finishing Blow", 400: "Steadfast", 500: "Rage Surge", 501: "Fury",
                 503: "Survival Instinct", 504: "Battle Acceleration", 505: "Weakness Capture", 506: "Elasticity",
                 600: "Polearm Insight", 601: "Axe Insight", 602: "Sword Insight", 603: "Blade Insight",
                 700: "Polearm Mastery", 701: "Axe Mastery", 702: "Sword Mastery", 703: "Blade Mastery",
                 800: "Reinforced Attack", 801: "Reinforced Defence", 802: "Reinforced Recovery"}
MONSTER_TITLES = {"Sword": "Swordsman", "OnehandSword": "Duelist", "Axe": "Axeman", "Polearm": "Spearman",
                  "Axe_NonDefence": "Brute", "Polearm_NonDefence": "Lancer"}
PRODUCT_KINDS = {"Cube": "Cubes", "Gold": "Gold", "Stamina": "Stamina", "Package": "Package",
                 "Avatar": "Outfit", "Weapon": "Weapon", "CashPackage": "Special package"}
# Packages named by what they are for; their contents come from the reward table.
PACKAGE_NAMES = {"93001": "Starter Package", "93002": "Key Bundle", "93003": "Material Package",
                 "95001": "Weekly Cube Pass", "95002": "Monthly Cube Pass", "98001": "Shadow Package",
                 "98002": "Champion's Arms Package"}
CHANCE_KINDS = {"Weapon": "weapons", "Avatar": "outfits", "Combinable": "upgrade stones"}
PLURALS = {"Cube": "Cubes", "Key": "Keys"}
ITEM_NAME_KEYS = {"Weapon": "weapon_name_{}", "Avatar": "avatar_name_{}", "Combinable": "combinable_name_{}",
                  "Consumable": "consumable_name_{}", "Currency": "currency_name_{}"}


def grant_text(texts, grant, with_count=True):
    """'20000 Gold', 'Shadow' or 'Sword II' for one granted item (a reward or a product row)."""
    key = ITEM_NAME_KEYS.get(grant["itemType"], "").format(grant["itemId"])
    name = texts.get(key)
    if not name:
        return ""
    count = int(grant.get("itemCount") or 0)
    if grant["itemType"] == "Avatar":
        name = f"{name} Outfit"
    if with_count and count > 1:
        name = PLURALS.get(name, name)
    return f"{count} {name}" if with_count and count > 1 else name


def slot_text(texts, grants):
    """One reward slot: its item, two chances joined by 'or', more as 'one of N <kind>'."""
    if len(grants) <= 2:
        return " or ".join(grant_text(texts, g) for g in grants)
    kind = CHANCE_KINDS.get(grants[0]["itemType"], "items")
    return f"one of {len(grants)} {kind}"


def read_table(assets, name):
    with open(assets / "CSV" / f"{name}.csv", newline="", encoding="utf-8-sig") as f:
        return list(csv.DictReader(f))


def words(name):
    return name.replace("_", " ").capitalize()


def item_texts(assets):
    rows = []
    add = lambda key, text: rows.append((key, text))

    for w in read_table(assets, "WeaponItem"):
        kind = WEAPON_KINDS.get(w["type"], w["type"].lower())
        number = int(w["resourceName"].rsplit("_", 1)[-1]) if w["resourceName"][-1:].isdigit() else 1
        add(f"weapon_name_{w['id']}", f"{kind.capitalize()} {NUMERALS[(number - 1) % len(NUMERALS)]}")
        add(f"weapon_desc_{w['id']}", f"A tier {w['tier']} {kind}.")

    for a in read_table(assets, "Avatar"):
        name = a["resourceName"].split("_", 1)[-1].replace("_", " ")
        add(f"avatar_name_{a['id']}", name)
        add(f"avatar_desc_{a['id']}", f"The outfit of the {name.lower()}, tier {a['tier']}.")

    for r in read_table(assets, "ArmorItem"):
        piece, where = ARMOR_PARTS.get(r["type"], (r["type"], "body"))
        number = int(r["resourceNumber"])
        material = ARMOR_MATERIALS[(number - 1) % len(ARMOR_MATERIALS)]
        lower = r["type"].lower()
        add(f"armor_{lower}_name_{number}", f"{material} {piece}")
        add(f"armor_{lower}_desc_{number}", f"{material} armour for the {where}.")

    for c in read_table(assets, "Combinable"):
        number = int(c["id"]) % 100
        add(f"combinable_name_{c['id']}", f"Upgrade Stone {NUMERALS[(number - 1) % len(NUMERALS)]}")
        add(f"combinable_desc_{c['id']}", "A material for raising equipment and abilities.")

    for c in read_table(assets, "Consumable"):
        name, desc = CONSUMABLES.get(c["type"], (words(c["type"]), "A consumable."))
        add(f"consumable_name_{c['id']}", name)
        add(f"consumable_desc_{c['id']}", desc)

    for cid, (name, desc) in CURRENCIES.items():
        add(f"currency_name_{cid}", name)
        add(f"currency_desc_{cid}", desc)

    # Ability texts take their values as {0}, {1}, ... and colour marks that the facade fills in.
    for a in read_table(assets, "Ability"):
        aid = int(a["id"])
        add(f"abilityitem_{aid}", ABILITY_NAMES.get(aid, f"Passive ability {aid}"))
        marks = ["(Level)", "(Grade)", "(All)"]
        parts = [f"[{marks[i]}]{{{i}}}[-]" for i in range(ABILITY_VALUES.get(aid, 2))]
        add(f"abilityitem_desc_{aid}", "Values: " + ", ".join(parts))

    for s in read_table(assets, "Skill"):
        name = words(s["name"])
        kind = WEAPON_KINDS.get(s["type"], s["type"].lower())
        add(f"skill_name_{s['id']}", name)
        add(f"skill_desc_{s['id']}", f"{name} with the {kind}.")
        add(f"skill_desc1_{s['id']}", f"Unlocked at level {s['requireLevel']}.")

    # A product reads by what it grants: a bundle of currency by its count, an outfit or a weapon by the
    # item's name, a package by its own name (PACKAGE_NAMES) with its contents as the reward line.
    texts = dict(rows)
    rewards = {}
    for r in read_table(assets, "Reward"):
        rewards.setdefault(r["id"], []).append(r)
    for p in read_table(assets, "Product"):
        kind = PRODUCT_KINDS.get(p["type"], words(p["type"]))
        count = p.get("itemCount", "0")
        # A reward's rows of one slot are chances of which one is granted.
        slots = {}
        for g in rewards.get(p["rewardID"]) or [p]:
            if g["itemType"] != "None":
                slots.setdefault(g.get("slot", "1"), []).append(g)
        listed = ", ".join(slot_text(texts, grants) for grants in slots.values())
        contents = listed[:1].upper() + listed[1:]
        if p["type"] in ("Cube", "Gold", "Stamina"):
            label = f"{count} {kind}"
        elif p["id"] in PACKAGE_NAMES:
            label = PACKAGE_NAMES[p["id"]]
        else:
            label = grant_text(texts, p, with_count=False) or f"{kind} {p['id']}"
        add(f"product_{p['id']}", label)
        add(f"product_desc_{p['id']}", f"Contains {listed}." if listed else f"{label} from the store.")
        add(f"product_reward_{p['id']}", contents or label)

    # The name a monster row gives is its key; the HUD shows it over the enemy's health bar.
    for m in read_table(assets, "Monster"):
        prefab = m["prefab"]
        if "Tutorial" in prefab:
            text = "Training Dummy"
        elif prefab.startswith("Champion_"):
            text = f"Champion {int(prefab.rsplit('_', 1)[-1])}"
        else:
            title = MONSTER_TITLES.get(m["script"], words(m["script"]))
            text = f"{title} {NUMERALS[int(m['id']) % len(NUMERALS)]}"
        add(m["name"], text)

    # Effect icons on the status bars name the effect by its id.
    for e in read_table(assets, "Effect"):
        add(f"abilityitem_name_{e['id']}", words(e["name"]))

    fields = read_table(assets, "Field")
    for f_index, f in enumerate(fields):
        start, end = int(f["dungeonStartId"]), int(f["dungeonEndId"])
        for d in range(start, end + 1):
            add(f"dungeon_name_{d}", f"Area {f_index + 1}-{d - start + 1}")
    for d in read_table(assets, "Dungeon"):
        add(f"dungeon_name_{d['id']}", f"Dungeon {d['id']}")
    rows.extend(hint_texts(assets, dict(rows)))
    return rows


# How a room's hint tells the player to fight each monster script: what it does, and what to do.
FIGHT_TIPS = {
    "Sword": "It guards and counters: strike while it changes stance, and take the counter a parry offers.",
    "OnehandSword": "It guards quickly and counters: strike while it changes stance.",
    "Axe": "It guards, and its strong blow hits hard: evade that one, then strike.",
    "Polearm": "It guards: parry its thrusts and take the counter a parry offers.",
    "Axe_NonDefence": "It never guards but hits hard: parry a blow, then strike while it recoils.",
    "Polearm_NonDefence": "It never guards: parry its thrusts, then strike while it recoils.",
}
GUARD_TIP = "Guard the side the stance selector lights up."
TUTORIAL_HINTS = [
    # The first room: the stick, then the training room behind the portal.
    "Walk with the stick at the bottom left. The portal ahead leads to the training dummy: guard the side "
    "the stance selector lights up, then strike back.",
    # The third room, after the training fight: the last room and its exit.
    "Well fought! The portal ahead leads to the last room; its exit portal ends the tutorial and gives "
    "your reward.",
]


def hint_texts(assets, texts):
    """The hint of each room row that names one: the chest, what waits behind the room's portal (its
    monster, what it does and how to meet it) and the way back. In this pack the hint rooms hold a
    treasure box and lead on to the dungeon's last room."""
    rooms = {r["id"]: r for r in read_table(assets, "DungeonRoom")}
    monsters = {m["id"]: m for m in read_table(assets, "Monster")}
    sides = ("portalLeft", "portalTop", "portalRight")
    rows = []
    tutorial = 0
    for room in rooms.values():
        key = room.get("hintKey")
        if not key:
            continue
        if key.startswith("hint_tutorial_"):
            rows.append((key, TUTORIAL_HINTS[min(tutorial, len(TUTORIAL_HINTS) - 1)]))
            tutorial += 1
            continue
        ahead = next((rooms[room[side]] for side in sides if room[side] in rooms), None)
        monster = monsters.get(ahead["monsterId"]) if ahead else None
        parts = ["A treasure waits in the chest." if room.get("rewardId", "0") != "0" else ""]
        if monster:
            kind = WEAPON_KINDS.get(monster["weaponType"], monster["weaponType"].lower())
            name = texts.get(monster["name"], "a monster")
            last = all(int(ahead[side] or 0) <= 0 for side in sides)
            where = "the last room" if last else "the next room"
            parts.append(f"Ahead, in {where}: {name} (level {monster['level']}, {kind}).")
            parts.append(FIGHT_TIPS.get(monster["script"], "Watch its stance."))
            parts.append(GUARD_TIP)
        parts.append("The portal behind you leads back.")
        rows.append((key, " ".join(p for p in parts if p)))
    return rows


def placeholder_texts(assets, texts):
    """The texts earlier runs wrote that this one words better: raw ids ("Package 93001") and a package's
    contents read as "... from the store."; replaced in place (a text edited by hand is left alone)."""
    stale = {}
    for a in read_table(assets, "Ability"):
        stale[f"abilityitem_{a['id']}"] = {f"Passive ability {int(a['id'])}"}
    for p in read_table(assets, "Product"):
        if p["type"] in ("Cube", "Gold", "Stamina"):
            continue
        label = f"{PRODUCT_KINDS.get(p['type'], words(p['type']))} {p['id']}"
        stale[f"product_{p['id']}"] = {label}
        contents = texts.get("product_reward_" + p["id"])
        stale[f"product_desc_{p['id']}"] = {f"{label} from the store.", f"{contents} from the store."}
        stale[f"product_reward_{p['id']}"] = {label}
    return stale


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--assets", type=Path, default=Path("assets"))
    args = parser.parse_args()

    table = args.assets / "Localization" / "Localization.csv"
    text = table.read_text(encoding="utf-8")
    texts = dict(item_texts(args.assets))
    stale = placeholder_texts(args.assets, texts)
    replaced = 0
    lines = text.splitlines(keepends=True)
    for i, line in enumerate(lines):
        row = next(csv.reader([line]), [])
        if len(row) > 1 and row[0] in stale and row[1] in stale[row[0]] and texts.get(row[0], row[1]) != row[1]:
            row[1] = texts[row[0]]
            out = io.StringIO()
            csv.writer(out, lineterminator="\n").writerow(row)
            lines[i] = out.getvalue()
            replaced += 1
    text = "".join(lines)
    with open(table, newline="", encoding="utf-8") as f:
        present = {row[0] for row in csv.reader(f) if row}
    added = []
    for key, english in texts.items():
        if key in present:
            continue
        present.add(key)
        added.append([key, english] + [""] * (LANGUAGES - 1))
    if not text.endswith("\n"):
        text += "\n"
    out = io.StringIO()
    csv.writer(out, lineterminator="\n").writerows(added)
    table.write_text(text + out.getvalue(), encoding="utf-8")
    print(f"added {len(added)} rows, replaced {replaced} placeholder texts")


if __name__ == "__main__":
    main()
