#!/usr/bin/env python3
"""Writes the panel framework's templates under assets/UI/ (the panel manager, the message box and the
shared panels). Laid out for a 1280 x 720 screen in UI units (origin at the centre), on the layer "UI",
with sprites of the placeholder atlas "Common". Run from the repository root; commit the output."""

import json
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "UI")


def sprite(name, w, h, depth, color=None, sliced=True, border=16, extra=None):
    # border=None keeps unstretched what the atlas picture keeps (a bar's rounded ends only): a side the
    # picture does not keep would stretch its edge pixels.
    c = {"type": "UISprite", "atlas": "Common", "spriteName": name, "width": w, "height": h, "depth": depth}
    if sliced:
        c["spriteType"] = "Sliced"
        if border is not None:
            c["border"] = [border] * 4
    if color:
        c["color"] = color
    if extra:
        c.update(extra)
    return c


def label(text=None, key=None, size=26, w=300, h=50, depth=5, color="FFFFFF", extra=None):
    c = {"type": "UILabel", "fontSize": size, "width": w, "height": h, "depth": depth, "color": color,
         "overflow": "ShrinkContent"}
    if key:
        c["key"] = key
    if text is not None:
        c["text"] = text
    if extra:
        c.update(extra)
    return c


def obj(name, components=(), children=(), position=None, oid=None, active=True):
    o = {"name": name, "layer": "UI"}
    if oid:
        o["id"] = oid
    if not active:
        o["active"] = False
    if position:
        o["position"] = position
    o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


# Captions on buttons and tabs are dark: readable on the light placeholder shapes and on coloured art.
CAPTION = "1B1F27"
# The tint of a button that shows a price: prices take the palette's light currency colours (plenty or
# lacking), which read only on a dark button.
PRICE_BUTTON = "4D4D4D"


def button(name, sprite_name, handler, pos, w, h, depth=10, key=None, text=None, oid=None, label_id=None,
           size=26, active=True, color=None, caption_color=CAPTION, border=16):
    caption = obj("Label", [label(key=key, text=text, size=size, w=w - 12, h=h - 16, depth=depth + 1,
                                  color=caption_color)], oid=label_id)
    return obj(name, [sprite(sprite_name, w, h, depth, color=color, border=border),
                      {"type": "UIBoxCollider", "size": [w, h, 0]},
                      {"type": "UIButton", "onClick": [handler]}], [caption], position=pos, oid=oid,
               active=active)


# The red-dot flags a menu button asks for (one bit each; a dot shows while any of its bits is raised).
ALARM = {"UpgradeEquipment": 1, "UpgradeAbility": 2, "RewardMission": 4, "RewardRanking": 8, "RewardField": 16,
         "GetNewWeapon": 32, "GetNewAvatar": 64, "StaminaProductPurchaseable": 128, "ADProductPurchaseable": 256,
         "DailyReward": 512}


def alarm_flags(*names):
    bits = 0
    for n in names:
        bits |= ALARM[n]
    return bits


def red_dot(flags, pos, depth, oid):
    """A red dot at the top corner of a button: the holder stays on, the dot shows while a flag is up."""
    dot = obj("Dot", [sprite("dot_red", 24, 24, depth, sliced=False)], oid=oid, active=False)
    return obj("Alarm", [{"type": "UIAlarm", "type_": flags, "up_": {"ref": oid}}], [dot], position=pos)


def tween_alpha(duration=0.15, group=1):
    return {"type": "TweenAlpha", "enabled": False, "from": 0, "to": 1, "duration": duration,
            "tweenGroup": group, "ignoreTimeScale": True}


def tween_scale(duration=0.15, group=1):
    return {"type": "TweenScale", "enabled": False, "from": [0.85, 0.85, 1], "to": [1, 1, 1],
            "duration": duration, "tweenGroup": group, "ignoreTimeScale": True}


def panel_base(kind, manage, block, component="UIPanelBase", **fields):
    c = {"type": component, "panelType": kind, "manageType": manage, "blockScreenOn": block}
    c.update(fields)
    return c


def ui_system():
    palette = {
        "type": "UIColorSetting",
        "lackAsset": "FF7A7A", "abundanceAsset": "FFFFFF",
        "lackChallengeAsset": "FF7A7A", "abundanceChallengeAsset": "7FE0FF",
        "lackPvpAsset": "FF7A7A", "abundancePvpAsset": "FFB347",
        "lackGold": "FF7A7A", "abundanceGold": "FFD54A",
        "lackCube": "FF7A7A", "abundanceCube": "9FE8FF",
        "lackStamina": "FF7A7A", "abundanceStamina": "8CFF8C",
        "lackDefault": "FF7A7A", "abundanceDefault": "FFFFFF",
        "buttomFieldTitleOpen": "FFFFFF", "buttomFieldTitleClose": "8A8A8A",
        "tabButtonDefault": "B8B8B8", "tabButtonSelect": "FFE27A",
        # Grades 1..10 and tiers 1..4, the colours of the frames "frame_grade_N" and "tier_N".
        "gradeColors": ["C8C8C8", "7CD67C", "5AA9FF", "B77CFF", "FFB347", "FF6A6A", "FF4FD8", "4FFFE0",
                        "FFE94F", "FFFFFF"],
        "tierColors": ["C8C8C8", "5AA9FF", "B77CFF", "FFB347"],
    }
    camera = obj("UI Camera", [{"type": "UICamera", "cullingMask": ["UI"], "eventReceiverMask": ["UI"],
                                "orthographicSize": 1, "depth": 10}])
    # The dimming screen: it swallows the touches meant for what lies under the panel it sits behind.
    dim = obj("Dim", [sprite("white", 1282, 722, -100, color="000000A0", sliced=False),
                      {"type": "UIBoxCollider", "size": [1282, 722, 0]}], oid="dim")
    block = obj("BlockScreen", [{"type": "UIBlockScreenController", "blockScreen": {"ref": "dim"}}], [dim])
    # The pool "GUI" of floating texts, attack timers and effect icons: under the root, so its widgets
    # take the UI's scale and place themselves in UI units; its panel draws them above the HUD (5) and
    # below the result and pop-up panels.
    gui = obj("GUI", [{"type": "SpawnPool"}, {"type": "UIPanel", "depth": 15}])
    return obj("UISystem", [{"type": "UIRoot", "scalingStyle": "FixedSize", "manualHeight": 720},
                            {"type": "UISystem"}, palette], [camera, block, gui])


def message_box():
    buttons = [
        button("Button OK", "button_blue", "OnOK", [0, 0, 0], 108, 76, key="common_ok", oid="ok"),
        button("Button Cancel", "button_grey", "OnCancel", [-165, 0, 0], 108, 76, key="common_cancel",
               oid="cancel", active=False),
        button("Button Yes", "button_blue", "OnYes", [165, 0, 0], 108, 76, key="common_yes", oid="yes",
               active=False),
        button("Button No", "button_grey", "OnNo", [-165, 0, 0], 108, 76, key="common_no", oid="no",
               active=False),
        button("Button Custom 1", "button_green", "OnCustomButton_1", [165, 0, 0], 108, 76, text="",
               oid="custom1", label_id="custom1label", active=False),
        button("Button Custom 2", "button_red", "OnCustomButton_2", [-165, 0, 0], 108, 76, text="",
               oid="custom2", label_id="custom2label", active=False),
    ]
    window = obj("Window", [tween_scale()], [
        obj("Background", [sprite("popup", 760, 420, 1, border=24, color="39414F"),
                           {"type": "UIBoxCollider", "size": [760, 420, 0]}]),
        obj("Title", [label(text="", size=34, w=700, h=54, depth=3, color="FFE27A")], position=[0, 160, 0],
            oid="title"),
        obj("Message", [label(text="", size=26, w=680, h=180, depth=3, extra={"multiLine": True})],
            position=[0, 30, 0], oid="message"),
        obj("Buttons", [], buttons, position=[0, -140, 0]),
    ])
    box = panel_base("Popup", "DontDestory", True, "UIPanelMessageBox",
                     labelTitle={"ref": "title"}, labelMessage={"ref": "message"},
                     labelCustom_1={"ref": "custom1label"}, labelCustom_2={"ref": "custom2label"},
                     buttonOK={"ref": "ok"}, buttonCancel={"ref": "cancel"}, buttonYes={"ref": "yes"},
                     buttonNo={"ref": "no"}, buttonCustom_1={"ref": "custom1"}, buttonCustom_2={"ref": "custom2"})
    return obj("Panel MessageBox", [{"type": "UIPanel", "depth": 100}, box, tween_alpha()], [window])


def connecting():
    # A notice over everything while a service answers: no slot (kind None), the block screen behind.
    ring = obj("Ring", [sprite("ring", 96, 96, 3, color="FFE27A", sliced=False),
                        {"type": "TweenRotation", "from": [0, 0, 0], "to": [0, 0, -360], "duration": 1.2,
                         "style": "Loop", "tweenGroup": 0, "playOnEnable": True}], position=[0, 40, 0])
    caption = obj("Label", [label(key="common_connecting", size=30, w=400, h=50, depth=4)], position=[0, -50, 0])
    window = obj("Window", [sprite("panel_dark", 440, 240, 1)], [ring, caption])
    return obj("Panel Connecting", [{"type": "UIPanel", "depth": 200},
                                    panel_base("None", "None", True, "UIPanelConnecting", autoDisable=True,
                                               disableCount=10),
                                    tween_alpha()], [window])


def block_screen():
    # A plain object: a see-through cover that swallows every touch while it is up.
    return obj("Panel BlockScreen", [{"type": "UIPanel", "depth": 300}], [
        obj("Cover", [sprite("white", 1282, 722, 0, color="00000001", sliced=False),
                      {"type": "UIBoxCollider", "size": [1282, 722, 0]}])])


def tooltip():
    text = obj("Text", [label(text="", size=24, w=360, h=40, depth=3, extra={"pivot": "TopLeft"})],
               position=[0, 0, 0], oid="text")
    back = obj("Background", [sprite("panel_dark", 380, 60, 1)], oid="background")
    tip = obj("Tooltip", [{"type": "UITooltipEx", "text": {"ref": "text"}, "background": {"ref": "background"},
                           "_tooltipOffsetPos": [12, -12]}], [back, text], oid="tooltip")
    return obj("Panel Tooltip", [{"type": "UIPanel", "depth": 400},
                                 panel_base("ToolTip", "DontDestory", False, "UIPanelTooltip",
                                            tooltip={"ref": "tooltip"})], [tip])


def loading():
    image = obj("Image", [{"type": "UITexture", "width": 1280, "height": 720, "depth": 1}], oid="image")
    tip = obj("Tip", [label(key="loading_tip_1", size=26, w=1000, h=50, depth=4)], position=[0, -300, 0],
              oid="tip")
    caption = obj("Label", [label(key="common_loading", size=30, w=300, h=50, depth=4, extra={"pivot": "Right"})],
                  position=[600, -250, 0])
    back = obj("Background", [sprite("panel_dark", 1282, 722, 0, sliced=False)])
    return obj("Panel Loading", [{"type": "UIPanel", "depth": 250},
                                 panel_base("None", "DontDestory", False, "UIPanelLoading", image={"ref": "image"},
                                            tooltip={"ref": "tip"}, imageCount=1, textCount=1),
                                 tween_alpha(0.2)], [back, image, tip, caption])


LOBBY_TABS = [
    # (name, handler, caption key, the red-dot flags of what waits behind the tab)
    ("Character", "ShowCharacter", "tab_character",
     alarm_flags("UpgradeEquipment", "UpgradeAbility", "GetNewWeapon", "GetNewAvatar")),
    ("Collection", "ShowAbility", "tab_collection", 0),
    ("Inventory", "ShowInventory", "tab_inventory", 0),
    ("Shop", "ShowShop", "tab_shop", alarm_flags("StaminaProductPurchaseable", "ADProductPurchaseable")),
    ("Mission", "ShowMission", "tab_mission", alarm_flags("RewardMission")),
    ("Ranking", "ShowRanking", "tab_ranking", alarm_flags("RewardRanking")),
    ("Waypoint", "ShowWaypoint", "tab_waypoint", alarm_flags("RewardField")),
    ("Arena", "ShowArena", "tab_arena", 0),
]


def lobby_menu():
    tabs = []
    for i, (name, handler, key, flags) in enumerate(LOBBY_TABS):
        on = obj("On", [sprite("tab_on", 148, 72, 11),
                        {"type": "TweenAlpha", "enabled": False, "from": 0, "to": 1, "duration": 0.1,
                         "ignoreTimeScale": True}], oid=f"on{i}")
        caption = obj("Label", [label(key=key, size=24, w=138, h=52, depth=12, color=CAPTION)])
        children = [on, caption] + ([red_dot(flags, [62, 26, 0], 13, f"dot{i}")] if flags else [])
        tabs.append(obj("Tab " + name, [sprite("tab_off", 148, 72, 10),
                                        {"type": "UIBoxCollider", "size": [148, 72, 0]},
                                        {"type": "UIToggleDefault", "group": 18, "tweens": [{"ref": f"on{i}"}],
                                         "onSelect": [handler]}],
                        children, position=[-546 + 156 * i, -312, 0], oid=f"tab{i}"))
    return obj("Lobby Menu", [{"type": "UIPanel", "depth": 20},
                              {"type": "UIMenuList", "toggles": [{"ref": f"tab{i}"} for i in range(len(tabs))]}],
               tabs)


def tab_head():
    # A tab head of the list kit: the button's normal sprite swaps between the two the code names.
    mark = obj("New", [sprite("dot_red", 24, 24, 13, sliced=False)], position=[70, 26, 0], oid="mark")
    caption = obj("Label", [label(text="", size=24, w=150, h=50, depth=12)], oid="caption")
    return obj("Button Tab Head", [sprite("bax_button_00", 180, 72, 10, border=None),
                                   {"type": "UIBoxCollider", "size": [180, 72, 0]},
                                   {"type": "UIButton", "normalSprite": "bax_button_00", "onClick": ["OnTabClick"]},
                                   {"type": "UITabListViewHeadButton", "sprtieUp": {"ref": "mark"},
                                    "label": {"ref": "caption"}, "button": {"ref": "head"}}],
               [mark, caption, obj("Selected", [sprite("bax_button_01", 180, 72, 9, border=None)], active=False)],
               oid="head")


def stage_overlay(name, depth):
    # The plain overlays every stage shows at its spawn (no panel component, so the manager only
    # activates them and the scene load removes them): empty layers for the stage's in-game art, which
    # draw nothing and take no touch until content is put in them.
    return lambda: obj(name, [{"type": "UIPanel", "depth": depth}])


TEMPLATES = {
    "UISystem": ui_system,
    "Panel MessageBox": message_box,
    "Panel Connecting": connecting,
    "Panel BlockScreen": block_screen,
    "Panel Tooltip": tooltip,
    "Panel Loading": loading,
    "Lobby Menu": lobby_menu,
    "Button Tab Head": tab_head,
    "Panel InGame": stage_overlay("Panel InGame", 5),
    "Panel Battle Count": stage_overlay("Panel Battle Count", 6),
}


def write_templates(templates):
    """Writes each template maker's output to assets/UI/<name>.template.json."""
    for name, make in templates.items():
        path = os.path.join(OUT, name + ".template.json")
        with open(path, "w", encoding="utf-8") as f:
            json.dump(make(), f, indent=2)
            f.write("\n")


def main():
    write_templates(TEMPLATES)


if __name__ == "__main__":
    main()
