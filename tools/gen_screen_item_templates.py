#!/usr/bin/env python3
"""Writes the item screens' templates under assets/UI/: the item slot button, the inventory cell and the
item panels. Laid out for a 1280 x 720 screen in UI units, on the layer "UI", with sprites of the
placeholder atlas "Common", using the shape helpers of gen_ui_templates.py.
Run from the repository root: python3 tools/gen_screen_item_templates.py; commit the output."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_ui_templates import (CAPTION, button, label, obj, panel_base, sprite,  # noqa: E402
                              tween_alpha, tween_scale, write_templates)

SLOT = 100


def button_item():
    # The eleven named children bind by name; the collider takes the taps and the drag-scroll hands a
    # drag to the list that holds the slot.
    half = SLOT // 2
    children = [
        obj("Ability Background1", [sprite("frame", SLOT + 8, SLOT + 8, 1, color="6A5ACD")], active=False),
        obj("Ability Background2", [sprite("ring", SLOT - 10, SLOT - 10, 2, color="9F8CFF", sliced=False)],
            active=False),
        obj("Sprite Icon", [{"type": "UITexture", "width": SLOT - 16, "height": SLOT - 16, "depth": 3}]),
        obj("Sprite Tier", [sprite("tier_1", SLOT, SLOT, 4)], active=False),
        obj("Sprite Up", [sprite("arrow_up", 26, 26, 8, sliced=False, color="7CFF7C")],
            position=[half - 14, half - 14, 0], active=False),
        obj("Sprite Equip", [sprite("check", 26, 26, 8, sliced=False, color="FFE27A")],
            position=[-half + 14, half - 14, 0], active=False),
        obj("Sprite Lock", [sprite("lock", 40, 40, 9, sliced=False)], active=False),
        obj("Label Grade", [label(text="", size=20, w=40, h=26, depth=7, color="FFE27A",
                                  extra={"pivot": "TopLeft"})], position=[-half + 6, half - 4, 0], active=False),
        obj("Label Level", [label(text="", size=18, w=60, h=24, depth=7, extra={"pivot": "BottomLeft"})],
            position=[-half + 6, -half + 4, 0], active=False),
        obj("Label Enhance", [label(text="", size=18, w=44, h=24, depth=7, color="7FE0FF",
                                    extra={"pivot": "TopRight"})], position=[half - 6, half - 4, 0],
            active=False),
        obj("Label Count", [label(text="", size=18, w=80, h=24, depth=7, extra={"pivot": "BottomRight"})],
            position=[half - 6, -half + 4, 0], active=False),
    ]
    return obj("Button Item", [sprite("slot", SLOT, SLOT, 0),
                               {"type": "UIBoxCollider", "size": [SLOT, SLOT, 0]},
                               {"type": "UIDragScrollView"}], children)


def title(key, pos, size=34, w=600, color="FFE27A", oid=None):
    return obj("Title", [label(key=key, size=size, w=w, h=54, depth=6, color=color)], position=pos, oid=oid)


def text(name, pos, oid, size=24, w=300, h=40, depth=6, color="FFFFFF", pivot=None, multi=False):
    extra = {}
    if pivot:
        extra["pivot"] = pivot
    if multi:
        extra["multiLine"] = True
    return obj(name, [label(text="", size=size, w=w, h=h, depth=depth, color=color, extra=extra or None)],
               position=pos, oid=oid)


def close_button(handler, pos):
    return button("Button Close", "button_grey", handler, pos, 64, 64, depth=20, text="X")


def tab(name, key, handler, pos, group, oid):
    on = obj("On", [sprite("tab_on", 200, 64, 11),
                    {"type": "TweenAlpha", "enabled": False, "from": 0, "to": 1, "duration": 0.1,
                     "ignoreTimeScale": True}], oid=oid + "on")
    caption = obj("Label", [label(key=key, size=24, w=190, h=48, depth=12, color=CAPTION)])
    return obj(name, [sprite("tab_off", 200, 64, 10), {"type": "UIBoxCollider", "size": [200, 64, 0]},
                      {"type": "UIToggleDefault", "group": group, "tweens": [{"ref": oid + "on"}],
                       "onSelect": [handler]}], [on, caption], position=pos, oid=oid)


def button_inventory():
    # A cell of the inventory grid: the item slot is made under it at run time; the check shows a
    # selection while decomposing.
    check = obj("Check", [sprite("check", 40, 40, 12, sliced=False, color="7CFF7C")], position=[30, -30, 0],
                oid="check", active=False)
    return obj("Button Inventory", [{"type": "UIButtonInventory", "checkObj": {"ref": "check"}}], [check])


def slot_panel(depth):
    # Slots are made at run time under their anchor: a panel of its own draws them (and takes their taps)
    # above the window they sit on.
    return {"type": "UIPanel", "depth": depth}


def stats_block(oid, pos, slot_depth, width=420):
    # Stat names on the left, current values in the middle, next values on the right.
    return obj("Status", [{"type": "UIStatusUpgrade", "spawnItem": {"ref": oid + "slot"},
                           "statusName": {"ref": oid + "name"}, "statusCurrent": {"ref": oid + "current"},
                           "statusNext": {"ref": oid + "next"}}], [
        obj("Slot", [slot_panel(slot_depth)], position=[-width // 2 + 60, 0, 0], oid=oid + "slot"),
        text("Names", [-width // 2 + 130, 0, 0], oid + "name", size=22, w=150, h=120, pivot="Left", multi=True),
        text("Current", [-width // 2 + 290, 0, 0], oid + "current", size=22, w=90, h=120, pivot="Left",
             multi=True),
        text("Next", [-width // 2 + 380, 0, 0], oid + "next", size=22, w=110, h=120, color="7CFF7C",
             pivot="Left", multi=True),
    ], position=pos, oid=oid)


def skill_info(oid, pos, slot_depth):
    return obj("Skill Info", [{"type": "UISkillInfo", "imagePivot": {"ref": oid + "pivot"},
                               "labelSkillName": {"ref": oid + "name"}, "labelSkillDesc": {"ref": oid + "desc"}}], [
        obj("Pivot", [slot_panel(slot_depth)], position=[-170, 0, 0], oid=oid + "pivot"),
        text("Name", [-100, 30, 0], oid + "name", size=24, w=300, pivot="Left", color="FFE27A"),
        text("Desc", [-100, -20, 0], oid + "desc", size=20, w=300, h=70, pivot="Left", multi=True),
    ], position=pos, oid=oid)


def inventory():
    tabs = [tab("Tab Item", "screen_item_tab_material", "ShowItemList", [-420, 250, 0], 31, "tabitem"),
            tab("Tab Weapon", "screen_item_tab_weapon", "ShowWeaponList", [-210, 250, 0], 31, "tabweapon"),
            tab("Tab Avatar", "screen_item_tab_avatar", "ShowAvatarList", [0, 250, 0], 31, "tabavatar")]
    # The materials tab is on when the panel first opens, so the grid is never shown empty of a tab.
    tabs[0]["components"][2]["startsActive"] = True
    grid = obj("Grid", [{"type": "UIGrid", "maxPerLine": 8, "cellWidth": 112, "cellHeight": 112,
                         "pivot": "TopLeft"}], position=[-395, 145, 0], oid="grid")
    view = obj("Scroll View", [{"type": "UIPanel", "depth": 31, "clipping": "Clip",
                                "clipRegion": [0, 0, 910, 400]},
                               {"type": "UIScrollView", "movement": "Vertical"}], [grid],
               position=[-120, 10, 0], oid="scroll")
    decompose_button = button("Button Decompose", "button_red", "OnShowDecomposePanel", [480, 250, 0], 200, 64,
                              key="screen_item_decompose", oid="decomposebutton")
    # The decomposition area: a column on the right of the grid.
    yield_grid = obj("Grid", [slot_panel(36), {"type": "UIGrid", "maxPerLine": 2, "cellWidth": 112, "cellHeight": 112}],
                     position=[-56, 40, 0], oid="yieldgrid")
    selected = obj("Selected", [], [
        obj("Caption", [label(key="screen_item_decompose_yield", size=22, w=240, h=36, depth=34)],
            position=[0, 130, 0]),
        yield_grid,
        obj("Price Icon", [{"type": "UITexture", "width": 36, "height": 36, "depth": 34}],
            position=[-60, -100, 0], oid="priceicon"),
        text("Price", [10, -100, 0], "price", size=26, w=120, depth=34, pivot="Left"),
        button("Button Confirm", "button_red", "OnDecompose", [0, -160, 0], 200, 60, depth=35,
               key="screen_item_decompose"),
    ], oid="selected", active=False)
    not_selected = obj("Not Selected", [label(key="screen_item_decompose_hint", size=22, w=240, h=120, depth=34,
                                              extra={"multiLine": True})], oid="nonselected")
    area = obj("Decompose", [{"type": "UIPanel", "depth": 33},
                             {"type": "UIDecompose", "nonSelectObj": {"ref": "nonselected"},
                              "selectObj": {"ref": "selected"}, "grid": {"ref": "yieldgrid"},
                              "currencyIcon": {"ref": "priceicon"}, "labelPrice": {"ref": "price"}}],
               [obj("Background", [sprite("panel_dark", 280, 420, 32), {"type": "UIBoxCollider",
                                                                         "size": [280, 420, 0]}]),
                close_button("OnClose", [120, 190, 0]), not_selected, selected],
               position=[480, 10, 0], oid="decompose", active=False)
    back = obj("Background", [sprite("panel", 1240, 580, 0, color="2A303B")], position=[0, 30, 0])
    panel = panel_base("MainLobby", "None", False, "UIPanelInventory", grid={"ref": "grid"},
                       scroll={"ref": "scroll"}, decomposePanel={"ref": "decompose"},
                       buttonDecompose={"ref": "decomposebutton"},
                       toggles=[{"ref": "tabitem"}, {"ref": "tabweapon"}, {"ref": "tabavatar"}])
    return obj("Panel Inventory", [{"type": "UIPanel", "depth": 30}, panel, tween_alpha()],
               [back] + tabs + [view, decompose_button, area])


def item_popup():
    # The description window; the slot is made under the pivot.
    window = obj("Window", [tween_scale()], [
        obj("Background", [sprite("popup", 560, 460, 1, border=24, color="39414F"),
                           {"type": "UIBoxCollider", "size": [560, 460, 0]}]),
        obj("Pivot", [slot_panel(95)], position=[-190, 150, 0], oid="pivot"),
        text("Name", [-120, 180, 0], "name", size=30, w=380, pivot="Left", color="FFE27A"),
        text("Desc Top", [-120, 130, 0], "desctop", size=22, w=380, pivot="Left", color="B8C4D6"),
        text("Grade", [-250, 40, 0], "grade", size=22, w=160, h=90, pivot="Left", multi=True),
        text("Stats Name", [-80, 40, 0], "statsname", size=22, w=170, h=110, pivot="Left", multi=True),
        text("Stats Value", [100, 40, 0], "statsvalue", size=22, w=140, h=110, pivot="Left", multi=True),
        text("Desc Bottom", [0, -60, 0], "descbottom", size=22, w=500, h=80, multi=True),
        skill_info("skill", [0, -150, 0], 95),
        close_button("OnClose", [244, 194, 0]),  # inside the window's corner
    ], oid="window")
    content = {"imagePivot": {"ref": "pivot"}, "labelName": {"ref": "name"}, "labelDescTop": {"ref": "desctop"},
               "labelDescBottom": {"ref": "descbottom"}, "labelGrade": {"ref": "grade"},
               "labelStatsName": {"ref": "statsname"}, "labelStatsValue": {"ref": "statsvalue"},
               "skillInfo": {"ref": "skill"}}
    panel = panel_base("ToolTip", "None", True, "UIPanelItemPopup", window={"ref": "window"}, itemContent=content)
    return obj("Panel ItemPopup", [{"type": "UIPanel", "depth": 90}, panel, tween_alpha()], [window])


def step_button(name, handler, key, pos, oid, mark):
    b = button(name, "button_blue", handler, pos, 180, 64, depth=12, key=key, oid=oid)
    b["children"].append(obj("Sprite Up", [sprite("dot_red", 22, 22, 14, sliced=False)], position=[80, 24, 0],
                             oid=mark, active=False))
    return b


def item_status():
    window = obj("Window", [sprite("panel", 720, 560, 1, color="2A303B"),
                            {"type": "UIBoxCollider", "size": [720, 560, 0]}], [
        text("Name", [-300, 240, 0], "name", size=32, w=440, pivot="Left", color="FFE27A"),
        text("Parts", [-300, 200, 0], "parts", size=22, w=440, pivot="Left", color="B8C4D6"),
        text("Grade", [-300, 150, 0], "grade", size=24, w=180, pivot="Left"),
        text("Level", [-100, 150, 0], "level", size=24, w=180, pivot="Left"),
        text("Enhance", [100, 150, 0], "enhance", size=24, w=180, pivot="Left"),
        stats_block("status", [0, 40, 0], 45, width=620),
        skill_info("skill", [0, -110, 0], 45),
        step_button("Button Level Up", "OnLevelUp", "character_level", [-200, -220, 0], "levelup", "uplevel"),
        step_button("Button Enhance Up", "OnEnhanceUp", "character_enhance", [0, -220, 0], "enhanceup",
                    "upenhance"),
        step_button("Button Grade Up", "OnGradeUp", "character_grade", [200, -220, 0], "gradeup", "upgrade"),
        close_button("OnBack", [320, 240, 0]),
    ])
    panel = panel_base("Main", "None", True, "UIPanelItemStatus", status={"ref": "status"},
                       labelItemName={"ref": "name"}, labelPartsName={"ref": "parts"}, labelGrade={"ref": "grade"},
                       labelLevel={"ref": "level"}, labelEnhance={"ref": "enhance"}, skillInfo={"ref": "skill"},
                       buttonLevelUp={"ref": "levelup"}, buttonGradeUp={"ref": "gradeup"},
                       buttonEnhanceUp={"ref": "enhanceup"},
                       spriteUps=[{"ref": "uplevel"}, {"ref": "upenhance"}, {"ref": "upgrade"}])
    return obj("Panel ItemStatus", [{"type": "UIPanel", "depth": 40}, panel, tween_alpha()], [window])


def combinable_list():
    grade = obj("Grade", [], [obj("Left", [], position=[-90, 0, 0], oid="left"),
                              obj("Arrow", [sprite("arrow_right", 40, 40, 8, sliced=False)]),
                              obj("Right", [], position=[90, 0, 0], oid="right")], oid="gradeobj", active=False)
    default = obj("Default", [], [obj("Grid", [{"type": "UIGrid", "cellWidth": 112, "cellHeight": 112,
                                                "pivot": "Left"}], position=[-168, 0, 0], oid="materialgrid")],
                  oid="defaultobj")
    return obj("Materials", [slot_panel(55), {"type": "UICombinableList", "grid": {"ref": "materialgrid"}, "leftObj": {"ref": "left"},
                              "rightObj": {"ref": "right"}, "gradeObj": {"ref": "gradeobj"},
                              "defaultObj": {"ref": "defaultobj"}}], [grade, default], oid="materials")


def item_upgrade():
    controls = obj("Controls", [], [
        obj("Cost Icon", [{"type": "UITexture", "width": 36, "height": 36, "depth": 8}], position=[-60, 0, 0],
            oid="costicon"),
        text("Cost", [-30, 0, 0], "cost", size=26, w=120, pivot="Left"),
        button("Button Upgrade", "button_green", "OnUpgrade", [170, 0, 0], 200, 64, depth=12,
               key="screen_item_upgrade"),
    ], position=[0, -230, 0], oid="controls")
    maximum = obj("Maximum", [label(key="screen_item_upgrade_max", size=28, w=500, h=50, depth=8,
                                    color="FFB347")], position=[0, -230, 0], oid="maximum", active=False)
    window = obj("Window", [sprite("panel", 760, 580, 1, color="2A303B"),
                            {"type": "UIBoxCollider", "size": [760, 580, 0]}], [
        text("Name", [-330, 250, 0], "name", size=32, w=460, pivot="Left", color="FFE27A"),
        text("Parts", [-330, 210, 0], "parts", size=22, w=460, pivot="Left", color="B8C4D6"),
        stats_block("staus", [0, 110, 0], 55, width=640),
        text("Notice", [0, 20, 0], "notice", size=22, w=660, h=40),
        obj("Require", [sprite("panel_dark", 680, 140, 2)], [combinable_list()], position=[0, -90, 0],
            oid="require"),
        text("Enhance Percent", [0, -175, 0], "percent", size=22, w=400, color="7FE0FF"),
        controls, maximum,
        close_button("OnBack", [340, 250, 0]),
    ])
    panel = panel_base("Main", "None", True, "UIPanelItemUpgrade", labelItemName={"ref": "name"},
                       labelPartsName={"ref": "parts"}, labelEnhacnePercent={"ref": "percent"},
                       notice={"ref": "notice"}, labelCost={"ref": "cost"}, imageCost={"ref": "costicon"},
                       staus={"ref": "staus"}, combinableList={"ref": "materials"},
                       requireCombinable={"ref": "require"}, objests=[{"ref": "controls"}, {"ref": "maximum"}])
    return obj("Panel ItemUpgrade", [{"type": "UIPanel", "depth": 50}, panel, tween_alpha()], [window])


RESULT_EVENTS = [("EquipmentGrade", "screen_item_result_grade"), ("EquipmentLevel", "screen_item_result_level"),
                 ("EquipmentEnhance", "screen_item_result_enhance"), ("AbilityGrade", "screen_item_result_ability_grade"),
                 ("AbilityLevel", "screen_item_result_ability_level")]


def result_popup():
    roots = []
    for i, (event, key) in enumerate(RESULT_EVENTS):
        roots.append(obj(event, [], [
            obj("Caption", [label(key=key, size=28, w=440, h=44, depth=6)], position=[0, 60, 0]),
            obj("Success", [label(key="screen_item_result_success", size=40, w=440, h=60, depth=6, color="7CFF7C")],
                position=[0, -110, 0], active=False),
            obj("Fail", [label(key="screen_item_result_fail", size=40, w=440, h=60, depth=6, color="FF6A6A")],
                position=[0, -110, 0], active=False),
        ], oid=f"event{i}", active=False))
    window = obj("Window", [tween_scale()], [
        obj("Background", [sprite("popup", 520, 420, 1, border=24, color="39414F"),
                           {"type": "UIBoxCollider", "size": [520, 420, 0]}]),
        obj("Slot", [slot_panel(115)], position=[0, -20, 0], oid="slot"),
        text("Name", [0, 150, 0], "name", size=30, w=460, color="FFE27A"),
        button("Button Close", "button_blue", "OnClose", [0, -170, 0], 160, 60, depth=12, key="common_ok"),
    ] + roots, oid="tweenroot")
    panel = panel_base("Popup", "None", True, "UIPanelResultPopup", buttonItemSpawn={"ref": "slot"},
                       tweenRoot={"ref": "tweenroot"}, labelName={"ref": "name"},
                       rootObjects=[{"ref": f"event{i}"} for i in range(len(RESULT_EVENTS))])
    return obj("Panel Result Popup", [{"type": "UIPanel", "depth": 110}, panel, tween_alpha()], [window])


def level_up():
    window = obj("Window", [tween_scale()], [
        obj("Background", [sprite("popup", 480, 320, 1, border=24, color="39414F"),
                           {"type": "UIBoxCollider", "size": [480, 320, 0]}]),
        title("screen_item_level_up", [0, 100, 0], size=40),
        text("Previous", [-90, 0, 0], "prev", size=44, w=140),
        obj("Arrow", [sprite("arrow_right", 44, 44, 6, sliced=False)]),
        text("Next", [90, 0, 0], "next", size=44, w=140, color="7CFF7C"),
        button("Button Close", "button_blue", "OnClose", [0, -110, 0], 160, 60, depth=12, key="common_ok"),
    ])
    panel = panel_base("Popup", "None", True, "UIPanelLevelUp", prevLevel={"ref": "prev"}, nextLevel={"ref": "next"})
    return obj("Panel Level Up", [{"type": "UIPanel", "depth": 120}, panel, tween_alpha()], [window])


TEMPLATES = {
    "Button Item": button_item,
    "Button Inventory": button_inventory,
    "Panel Inventory": inventory,
    "Panel ItemPopup": item_popup,
    "Panel ItemStatus": item_status,
    "Panel ItemUpgrade": item_upgrade,
    "Panel Result Popup": result_popup,
    "Panel Level Up": level_up,
}


def main():
    write_templates(TEMPLATES)


if __name__ == "__main__":
    main()
