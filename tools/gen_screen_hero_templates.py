#!/usr/bin/env python3
"""Writes the hero screens' templates under assets/UI/: the character tab with its stats widget, equipped
item buttons and ability list, the rotation area over the hero, the ability status and upgrade panels,
the rebirth panel, the collection with its cell and the avatar selection panel with its toggle. Laid
out for a 1280 x 720 screen in UI units (the lobby's tab bar takes the bottom strip), on the layer
"UI", with sprites of the placeholder atlas "Common", using the shape helpers of gen_ui_templates.py.
Run from the repository root: python3 tools/gen_screen_hero_templates.py; commit the output."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_ui_templates import (button, label, obj, panel_base, sprite, tween_alpha, tween_scale,  # noqa: E402
                              write_templates)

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
    # Below the item slots made inside (their own back is at depth 0).
    back = obj("Background", [sprite("popup", w, h, -5, border=24, color=color),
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
    tier = obj("Tier", [sprite("tier_1", SLOT, SLOT, 9)], oid=oid + "Tier")
    return obj(name, [sprite("slot", SLOT, SLOT, 7), {"type": "UIBoxCollider", "size": [SLOT, SLOT, 0]},
                      {"type": "UIButton", "onClick": ["MoveItemChange"]},
                      {"type": "UIButtonAvatarChange", "itemType": item_type, "icomImage": ref(oid + "Icon"),
                       "spriteTier": ref(oid + "Tier")}], [icon, tier], position=pos, oid=oid)


# The equipped parts flank the hero in two columns: the armour's eight and the avatar on the left and the
# right, the weapon at the top right. A tap on one opens its item status and the upgrades.
EQUIPPED_LEFT = ["Headgear", "Shoulders", "Chest", "Gloves", "Avatar"]
EQUIPPED_RIGHT = ["Weapon", "Bracer", "Belt", "Leggings", "Boots"]


def equipped_slots():
    slots = []
    for x, parts in ((-180, EQUIPPED_LEFT), (180, EQUIPPED_RIGHT)):
        for row, part in enumerate(parts):
            slots.append(obj("Slot " + part, [{"type": "UIButtonItemStatus", "partType": part}],
                             position=[x, 290 - row * 100, 0]))
    return obj("Equipment", [], slots)


def panel_character_status():
    stats = obj("Status", [], [
        obj("Background", [sprite("panel_dark", 380, 520, -5)]),
        text("Battle Power", [0, 220, 0], 340, 40, size=28, oid="battlePower"),
        text("Survival Power", [0, 178, 0], 340, 40, size=28, oid="survivalPower"),
        text("Weapon Title", [-170, 80, 0], 170, 140, size=22, oid="weaponTitle", pivot="Left", multi=True),
        text("Weapon Stat", [170, 80, 0], 170, 140, size=22, oid="weaponStat", pivot="Right", multi=True),
        text("Armor Title", [-170, -80, 0], 170, 140, size=22, oid="armorTitle", pivot="Left", multi=True),
        text("Armor Stat", [170, -80, 0], 170, 140, size=22, oid="armorStat", pivot="Right", multi=True),
        button("Button Help", "button_grey", "OnHelpMessage", [150, 236, 0], 48, 40, text="?", size=22),
        avatar_change_button("Button Weapon", ITEM_WEAPON, [-80, -200, 0], "weaponButton"),
        avatar_change_button("Button Avatar", ITEM_AVATAR, [80, -200, 0], "avatarButton"),
    ], position=[-430, 50, 0])
    abilities = obj("Abilities", [{"type": "UIPanelAbility", "grid": ref("abilityGrid"), "scroll": ref("abilityView")}], [
        obj("Background", [sprite("panel_dark", 380, 520, -5)]),
        text("Title", [0, 228, 0], 340, 40, size=28, key="hero_abilities", color="FFE27A"),
        scroll_list("Ability List", "abilityGrid", "abilityView", [0, -20, 0], 345, 440, 115, 3, 11),
    ], position=[430, 50, 0])
    moves = [
        button("Button Change Weapon", "button_blue", "MoveWeaponAvatarChange", [-160, -200, 0], 150, 60,
               key="hero_change_weapon", size=20),
        button("Button Change Avatar", "button_blue", "MoveBodyAvatarChange", [0, -200, 0], 150, 60,
               key="hero_change_avatar", size=20),
        button("Button Reborn", "button_green", "ShowReborn", [160, -200, 0], 150, 60, key="reborn", size=20),
    ]
    return obj("Panel CharacterStatus", [
        {"type": "UIPanel", "depth": 10},
        panel_base("MainLobby", "None", False, "UIPanelCharacterStatus"),
        {"type": "UIStatusPopup", "weaponTitle": ref("weaponTitle"), "weaponStat": ref("weaponStat"),
         "armorTitle": ref("armorTitle"), "armorStat": ref("armorStat"), "battlePower": ref("battlePower"),
         "survivalPower": ref("survivalPower")},
        tween_alpha()], [stats, abilities, equipped_slots()] + moves)


def panel_character_rotation():
    # Below every other panel, so its drag area takes only the touches nothing else wants.
    area = obj("Drag Area", [{"type": "UIWidget", "width": 200, "height": 722, "depth": 0, "color": "FFFFFF00"},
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
        # Right of the fourth material slot (the grid's last cell ends at 155).
        obj("Gold", [sprite("circle", 36, 36, 8, sliced=False, color="FFD54A")], position=[190, -60, 0]),
        text("Label Price", [215, -60, 0], 120, 40, oid="price", pivot="Left"),
        button("Button Upgrade", "button_blue", "OnUpgradeLevel", [0, -190, 0], 220, 64, key="hero_level_up",
               size=22),
    ], oid="levelObj")
    grade = obj("Grade", [], [
        ability_button("Ability", [-100, -60, 0], "abilityGrade"),
        obj("Arrow", [sprite("arrow_right", 40, 40, 8, sliced=False)], position=[0, -60, 0]),
        button("Button Upgrade", "button_green", "OnUpgradeGrade", [100, -190, 0], 220, 64, key="hero_grade_up",
               size=22),
    ], oid="gradeObj", active=False)  # the panel shows one of the two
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


# ---- collection ----

def toggle_collection():
    # The item slot is made under it at run time and takes the taps; the highlight sits behind it.
    highlight = obj("Highlight", [sprite("frame", SLOT + 12, SLOT + 12, -1, color="FFE27A")], oid="highlight",
                    active=False)
    return obj("Toggle Collection", [{"type": "UIToggleCollection", "highLight": ref("highlight")}], [highlight])


def tab_toggle(name, handler, key, pos, oid, group, on=False):
    mark = obj("On", [sprite("tab_on", 180, 60, 12), {"type": "TweenAlpha", "enabled": False, "from": 0, "to": 1,
                                                     "duration": 0.1, "ignoreTimeScale": True}], oid=oid + "On")
    caption = obj("Label", [label(key=key, size=22, w=170, h=44, depth=13, color="1B1F27")])
    return obj(name, [sprite("tab_off", 180, 60, 11), {"type": "UIBoxCollider", "size": [180, 60, 0]},
                      {"type": "UIToggleDefault", "group": group, "startsActive": on, "tweens": [ref(oid + "On")],
                       "onSelect": [handler]}], [mark, caption], position=pos, oid=oid)


def panel_collection():
    tabs = [
        tab_toggle("Tab Weapons", "ShowWeaponList", "hero_collection_weapons", [-150, 270, 0], "tabWeapons", 51,
                   on=True),
        tab_toggle("Tab Avatars", "ShowAvatarList", "hero_collection_avatars", [40, 270, 0], "tabAvatars", 51),
        tab_toggle("Tab Abilities", "ShowSkillList", "hero_collection_abilities", [230, 270, 0], "tabAbilities", 51),
    ]
    # A check box on a button: the box on the left, the tick over it when on, the word beside it.
    check = obj("Check", [sprite("check", 32, 32, 13, sliced=False),
                          {"type": "TweenAlpha", "enabled": False, "from": 0, "to": 1, "duration": 0.1,
                           "ignoreTimeScale": True}], position=[-58, 0, 0], oid="previewOn")
    box = obj("Box", [sprite("input", 36, 36, 12)], position=[-58, 0, 0])
    preview = obj("Toggle Preview", [sprite("button_grey", 180, 60, 11), {"type": "UIBoxCollider", "size": [180, 60, 0]},
                                     {"type": "UIToggleDefault", "tweens": [ref("previewOn")], "onSelect": ["OnPreview"],
                                      "onSelectClear": ["OffPreview"]}],
                  [box, check, obj("Label", [label(key="hero_collection_preview", size=22, w=110, h=44, depth=13,
                                                   color="1B1F27")], position=[22, 0, 0])],
                  position=[470, 270, 0], oid="preview")
    back = obj("Background", [sprite("panel_dark", 760, 500, -5, color="FFFFFFD0")], position=[230, 0, 0])
    cells = scroll_list("Collection List", "grid", "view", [230, -20, 0], 690, 440, 115, 6, 11)
    return obj("Panel Collection", [
        {"type": "UIPanel", "depth": 10},
        panel_base("MainLobby", "None", False, "UIPanelCollection", grid=ref("grid"), scroll=ref("view"),
                   togglePreview=ref("preview")),
        tween_alpha()], [back, cells, preview] + tabs)


# ---- avatar selection ----

def toggle_avatar():
    select = obj("Selected", [sprite("frame", 160, 200, -3, color="FFE27A"),
                              {"type": "TweenAlpha", "enabled": False, "from": 0, "to": 1, "duration": 0.1,
                               "ignoreTimeScale": True}], oid="selected")
    check_mark = obj("Mark", [sprite("check", 36, 36, 13, sliced=False, color="7CFF7C"),
                              {"type": "TweenAlpha", "enabled": False, "from": 0, "to": 1, "duration": 0.1,
                               "ignoreTimeScale": True}], oid="checkOn")
    # The equipped check: one of its group at a time, switched on by the equip button, not by taps.
    check = obj("Check", [{"type": "UIToggleDefault", "group": 61, "tweens": [ref("checkOn")],
                           "onSelect": ["AvatarChange"]}], [check_mark], position=[52, 72, 0], oid="check")
    return obj("Toggle Avatar", [
        sprite("slot", 150, 190, -2), {"type": "UIBoxCollider", "size": [150, 190, 0]}, {"type": "UIDragScrollView"},
        {"type": "UIToggleAvatarSelect", "group": 60, "tweens": [ref("selected")], "onSelect": ["AvatarSelect"],
         "labelName": ref("name"), "lockObj": ref("lock"), "imagePivot": ref("pivot"), "toggleCheck": ref("check")}],
        [select, obj("Image Pivot", [], position=[0, 20, 0], oid="pivot"),
         text("Label Name", [0, -70, 0], 140, 36, size=20, oid="name", depth=12),
         obj("Lock", [sprite("lock", 44, 44, 14, sliced=False)], oid="lock", active=False), check])


def panel_avatar_select():
    view = obj("Avatar List", [{"type": "UIPanel", "depth": 11, "clipping": "Clip", "clipRegion": [0, 0, 1180, 210]},
                               {"type": "UIScrollView", "movement": "Horizontal"}],
               [obj("Grid", [{"type": "UIGrid", "cellWidth": 165, "cellHeight": 200, "pivot": "Left"}],
                    position=[-590 + 82, 0, 0], oid="grid")], position=[0, -230, 0], oid="view")
    buttons = [
        button("Button Equip", "button_green", "OnEquip", [450, -70, 0], 200, 64, key="hero_avatar_equip",
               oid="equip", size=22, active=False),
        button("Button Buy", "button_blue", "OnBuy", [450, 10, 0], 200, 64, key="hero_avatar_buy", oid="buy",
               size=22, active=False),
        button("Button MaxStats", "button_blue", "OnViewMaxStats", [-450, -70, 0], 200, 64,
               key="hero_avatar_max_stats", oid="maxStats", size=22, active=False),
    ]
    return obj("Panel AvatarSelect", [
        {"type": "UIPanel", "depth": 10},
        panel_base("MainLobby", "None", False, "UIPanelAvatarSelect", scrollView=ref("view"), grid=ref("grid"),
                   buttonEquip=ref("equip"), buttonBuy=ref("buy"), buttonMaxStats=ref("maxStats")),
        tween_alpha()], [obj("Background", [sprite("panel_dark", 1240, 230, -5, color="FFFFFFC0")],
                             position=[0, -230, 0]), view] + buttons)


TEMPLATES = {
    "Panel CharacterStatus": panel_character_status,
    "Panel CharacterRotation": panel_character_rotation,
    "Button AbilityStats": button_ability_stats,
    "Panel AbilityStatus": panel_ability_status,
    "Panel AbilityUpgrade": panel_ability_upgrade,
    "Panel Reborn": panel_reborn,
    "Toggle Collection": toggle_collection,
    "Panel Collection": panel_collection,
    "Toggle Avatar": toggle_avatar,
    "Panel AvatarSelect": panel_avatar_select,
}


if __name__ == "__main__":
    write_templates(TEMPLATES)
