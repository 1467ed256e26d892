#!/usr/bin/env python3
"""Writes the hero screens' templates under assets/UI/: the character tab with its stats widget, equipped
item buttons and ability list, the rotation area over the hero, the ability status and upgrade panels,
the rebirth panel, the collection with its cell and the avatar selection panel with its toggle. Laid
out for a 1280 x 720 screen in UI units (the lobby's tab bar takes the bottom strip), on the layer
"UI", with sprites of the placeholder atlas "Common", using the shape helpers of gen_ui_templates.py.
Run from the repository root: python3 tools/gen_screen_hero_templates.py; commit the output."""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_ui_templates import OUT, button, label, obj, panel_base, sprite, tween_alpha, tween_scale  # noqa: E402

SLOT = 100
ITEM_WEAPON, ITEM_AVATAR = 1, 3


def ref(oid):
    return {"ref": oid}


def scroll_list(name, grid_id, view_id, pos, w, h, cell, per_line, depth, movement="Vertical", extra=None):
    """A clipped scroll view with a grid of cells, the top-left cell at the view's top-left corner."""
    grid = obj("Grid", [{"type": "UIGrid", "cellWidth": cell, "cellHeight": cell, "maxPerLine": per_line,
                         "pivot": "TopLeft"}], position=[-w / 2 + cell / 2, h / 2 - cell / 2, 0], oid=grid_id)
    components = [{"type": "UIPanel", "depth": depth, "clipping": "Clip", "clipRegion": [0, 0, w, h]},
                  {"type": "UIScrollView", "movement": movement}]
    if extra:
        components += extra
    return obj(name, components, [grid], position=pos, oid=view_id)


def close_button(pos, handler="OnBack"):
    return obj("Button Back", [sprite("close", 56, 56, 20, sliced=False),
                               {"type": "UIBoxCollider", "size": [56, 56, 0]},
                               {"type": "UIButton", "onClick": [handler]}], position=pos)


def window(w, h, children, color="39414F"):
    back = obj("Background", [sprite("popup", w, h, 1, border=24, color=color),
                              {"type": "UIBoxCollider", "size": [w, h, 0]}])
    return obj("Window", [tween_scale()], [back] + children)


def text(name, pos, w, h, size=24, key=None, value="", color="FFFFFF", oid=None, pivot=None, multi=False,
         depth=6, active=True):
    extra = {}
    if pivot:
        extra["pivot"] = pivot
    if multi:
        extra["multiLine"] = True
    return obj(name, [label(key=key, text=None if key else value, size=size, w=w, h=h, depth=depth, color=color,
                            extra=extra or None)], position=pos, oid=oid, active=active)


def mark(oid, pos):
    return obj("Mark", [sprite("dot_red", 24, 24, 16, sliced=False)], position=pos, oid=oid, active=False)


# ---- character tab ----

def avatar_change_button(name, item_type, pos, oid):
    icon = obj("Icon", [{"type": "UITexture", "width": SLOT - 16, "height": SLOT - 16, "depth": 8}], oid=oid + "Icon")
    tier = obj("Tier", [sprite("frame_tier_1", SLOT, SLOT, 9)], oid=oid + "Tier")
    return obj(name, [sprite("slot", SLOT, SLOT, 7), {"type": "UIBoxCollider", "size": [SLOT, SLOT, 0]},
                      {"type": "UIButton", "onClick": ["MoveItemChange"]},
                      {"type": "UIButtonAvatarChange", "itemType": item_type, "icomImage": ref(oid + "Icon"),
                       "spriteTier": ref(oid + "Tier")}], [icon, tier], position=pos, oid=oid)


def panel_character_status():
    stats = obj("Status", [], [
        obj("Background", [sprite("panel_dark", 380, 520, 1)]),
        text("Battle Power", [0, 220, 0], 340, 40, size=28, oid="battlePower"),
        text("Survival Power", [0, 178, 0], 340, 40, size=28, oid="survivalPower"),
        text("Weapon Title", [-170, 80, 0], 170, 140, size=22, oid="weaponTitle", pivot="Left", multi=True),
        text("Weapon Stat", [170, 80, 0], 170, 140, size=22, oid="weaponStat", pivot="Right", multi=True),
        text("Armor Title", [-170, -80, 0], 170, 140, size=22, oid="armorTitle", pivot="Left", multi=True),
        text("Armor Stat", [170, -80, 0], 170, 140, size=22, oid="armorStat", pivot="Right", multi=True),
        button("Button Help", "button_grey", "OnHelpMessage", [150, 248, 0], 48, 40, text="?", size=22),
        avatar_change_button("Button Weapon", ITEM_WEAPON, [-80, -200, 0], "weaponButton"),
        avatar_change_button("Button Avatar", ITEM_AVATAR, [80, -200, 0], "avatarButton"),
    ], position=[-430, 50, 0])
    abilities = obj("Abilities", [{"type": "UIPanelAbility", "grid": ref("abilityGrid"), "scroll": ref("abilityView")}], [
        obj("Background", [sprite("panel_dark", 380, 520, 1)]),
        text("Title", [0, 228, 0], 340, 40, size=28, key="hero_abilities", color="FFE27A"),
        scroll_list("Ability List", "abilityGrid", "abilityView", [0, -20, 0], 345, 440, 115, 3, 11),
    ], position=[430, 50, 0])
    moves = [
        button("Button Change Weapon", "button_blue", "MoveWeaponAvatarChange", [-170, -200, 0], 200, 60,
               key="hero_change_weapon", size=22),
        button("Button Change Avatar", "button_blue", "MoveBodyAvatarChange", [40, -200, 0], 200, 60,
               key="hero_change_avatar", size=22),
        button("Button Reborn", "button_green", "ShowReborn", [240, -200, 0], 160, 60, key="reborn", size=22),
    ]
    return obj("Panel CharacterStatus", [
        {"type": "UIPanel", "depth": 10},
        panel_base("MainLobby", "None", False, "UIPanelCharacterStatus"),
        {"type": "UIStatusPopup", "weaponTitle": ref("weaponTitle"), "weaponStat": ref("weaponStat"),
         "armorTitle": ref("armorTitle"), "armorStat": ref("armorStat"), "battlePower": ref("battlePower"),
         "survivalPower": ref("survivalPower")},
        tween_alpha()], [stats, abilities] + moves)


def panel_character_rotation():
    # Below every other panel, so its drag area takes only the touches nothing else wants.
    area = obj("Drag Area", [{"type": "UIWidget", "width": 200, "height": 722, "depth": 0},
                             {"type": "UIBoxCollider", "size": [200, 722, 0]},
                             {"type": "UIDragCharacterRotation"}], oid="area", active=False)
    return obj("Panel CharacterRotation", [{"type": "UIPanel", "depth": 1},
                                           panel_base("None", "None", False, "UIPanelCharacterRotation",
                                                      widget=ref("area"))], [area])


# ---- abilities ----

def button_ability_stats():
    # The item slot is made under it at run time; that slot takes the taps.
    return obj("Button AbilityStats", [{"type": "UIButtonAbilityStats"}])


def ability_button(name, pos, oid):
    return obj(name, [{"type": "UIButtonAbilityStats", "isClickable": False}], position=pos, oid=oid)


def panel_ability_status():
    buttons = obj("Buttons", [], [
        button("Button LevelUp", "button_blue", "OnLevelUp", [-120, 0, 0], 200, 64, key="hero_level_up", size=22),
        button("Button GradeUp", "button_green", "OnGradeUp", [120, 0, 0], 200, 64, key="hero_grade_up", size=22),
        mark("levelUp", [-30, 26, 0]), mark("gradeUp", [210, 26, 0]),
    ], position=[0, -160, 0], oid="buttons")
    body = window(600, 480, [
        ability_button("Ability", [0, 110, 0], "ability"),
        text("Label Name", [0, 190, 0], 520, 44, size=30, oid="name", color="FFE27A"),
        text("Label Grade", [-90, 30, 0], 170, 36, oid="grade"),
        text("Label Level", [90, 30, 0], 170, 36, oid="level"),
        text("Label Desc", [0, -50, 0], 520, 90, size=22, oid="desc", multi=True),
        buttons, close_button([270, 210, 0]),
    ])
    return obj("Panel AbilityStatus", [
        {"type": "UIPanel", "depth": 30},
        panel_base("Main", "None", True, "UIPanelAbilityStatus", buttons=ref("buttons"),
                   buttonAbility=ref("ability"), labelName=ref("name"), labelGrade=ref("grade"),
                   labelLevel=ref("level"), labelDesc=ref("desc"), levelUp=ref("levelUp"), gradeUp=ref("gradeUp")),
        tween_alpha()], [body])


def panel_ability_upgrade():
    level = obj("Level", [], [
        obj("Material Grid", [{"type": "UIGrid", "cellWidth": 110, "cellHeight": 110}], position=[-225, -60, 0],
            oid="materials"),
        obj("Gold", [sprite("circle", 36, 36, 8, sliced=False, color="FFD54A")], position=[140, -60, 0]),
        text("Label Price", [210, -60, 0], 120, 40, oid="price", pivot="Left"),
        button("Button Upgrade", "button_blue", "OnUpgradeLevel", [0, -190, 0], 220, 64, key="hero_level_up",
               size=22),
    ], oid="levelObj")
    grade = obj("Grade", [], [
        ability_button("Ability", [-100, -60, 0], "abilityGrade"),
        obj("Arrow", [sprite("arrow_right", 40, 40, 8, sliced=False)], position=[0, -60, 0]),
        button("Button Upgrade", "button_green", "OnUpgradeGrade", [100, -190, 0], 220, 64, key="hero_grade_up",
               size=22),
    ], oid="gradeObj")
    body = window(760, 560, [
        ability_button("Ability Main", [-270, 170, 0], "abilityMain"),
        text("Label Name", [40, 210, 0], 520, 44, size=30, oid="name", color="FFE27A"),
        text("Label Grade", [-40, 160, 0], 200, 36, oid="grade"),
        text("Label Level", [140, 160, 0], 200, 36, oid="level"),
        text("Label Desc", [40, 110, 0], 520, 40, size=22, oid="desc"),
        text("Label Next Stat", [40, 60, 0], 560, 44, size=26, oid="next", color="7CFF7C"),
        level, grade,
        button("Button OK", "button_blue", "OnBack", [0, -190, 0], 200, 64, key="common_ok", oid="ok",
               active=False),
        close_button([350, 250, 0]),
    ])
    return obj("Panel AbilityUpgrade", [
        {"type": "UIPanel", "depth": 32},
        panel_base("Main", "None", True, "UIPanelAbilityUpgrade", abilityButtonMain=ref("abilityMain"),
                   abilityButton=ref("abilityGrade"), labelName=ref("name"), labelGrade=ref("grade"),
                   labelLevel=ref("level"), labelDesc=ref("desc"), labelNextStat=ref("next"),
                   labelPrice=ref("price"), levelObj=ref("levelObj"), gradeObj=ref("gradeObj"),
                   buttonOK=ref("ok"), combinableGird=ref("materials")),
        tween_alpha()], [body])


# ---- rebirth ----

def panel_reborn():
    body = window(760, 480, [
        text("Title", [0, 190, 0], 600, 50, size=34, key="reborn", color="FFE27A"),
        text("Rewards", [0, 130, 0], 600, 36, size=24, key="hero_reborn_rewards"),
        obj("Reward Grid", [{"type": "UIGrid", "cellWidth": 115, "cellHeight": 115}], position=[-172, 40, 0],
            oid="rewards"),
        obj("Currency", [{"type": "UITexture", "width": 40, "height": 40, "depth": 8}], position=[90, -80, 0],
            oid="currency"),
        text("Label Price", [130, -80, 0], 160, 40, oid="price", pivot="Left"),
        button("Button Free", "button_blue", "OnRebornFree", [-170, -180, 0], 240, 70, key="hero_reborn_free",
               oid="free", size=22),
        button("Button Paid", "button_green", "OnRebornPaid", [170, -180, 0], 240, 70, key="hero_reborn_paid",
               oid="paid", size=22),
        close_button([350, 210, 0]),
    ])
    return obj("Panel Reborn", [
        {"type": "UIPanel", "depth": 30},
        panel_base("Main", "None", True, "UIPanelReborn", rewardGrid=ref("rewards"), spriteCurrency=ref("currency"),
                   labelCurrency=ref("price"), buttonReborns=[ref("free"), ref("paid")], buttonPaid=ref("paid")),
        tween_alpha()], [body])


TEMPLATES = {
    "Panel CharacterStatus": panel_character_status,
    "Panel CharacterRotation": panel_character_rotation,
    "Button AbilityStats": button_ability_stats,
    "Panel AbilityStatus": panel_ability_status,
    "Panel AbilityUpgrade": panel_ability_upgrade,
    "Panel Reborn": panel_reborn,
}


def main():
    for name, make in TEMPLATES.items():
        path = os.path.join(OUT, name + ".template.json")
        with open(path, "w", encoding="utf-8") as f:
            json.dump(make(), f, indent=2)
            f.write("\n")


if __name__ == "__main__":
    main()
