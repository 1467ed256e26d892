#!/usr/bin/env python3
"""Writes the battle HUD's object templates under assets/UI (the main HUD's parts, the effect icon,
the floating texts and the attack timer). Laid out for a 1280x720 UI root (x -640..640, y -360..360).
Run from the repository root; commit the output. The game never runs it."""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_ui_templates import ALARM, CAPTION, red_dot  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "UI")
ATLAS = "Common"


def obj(name, components=(), children=(), position=None, oid=None, active=True):
    o = {"name": name, "layer": "UI"}
    if oid:
        o["id"] = oid
    if not active:
        o["active"] = False
    if position is not None:
        o["position"] = list(position) + [0] * (3 - len(position))
    o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def sprite(name, w, h, depth, color=None, sprite_type="Sliced", fill=None, **extra):
    c = {"type": "UISprite", "atlas": ATLAS, "spriteName": name, "spriteType": sprite_type,
         "width": w, "height": h, "depth": depth}
    if color:
        c["color"] = color
    if fill is not None:
        c["spriteType"] = "Filled"
        c["fillDirection"] = fill
        c["fillAmount"] = 1
    c.update(extra)
    return c


def label(text, w, h, depth, size=22, color=None, key=None, **extra):
    c = {"type": "UILabel", "width": w, "height": h, "depth": depth, "fontSize": size}
    if key:
        c["key"] = key
    else:
        c["text"] = text
    if color:
        c["color"] = color
    c.update(extra)
    return c


def ref(oid):
    return {"ref": oid}


def write(path, template):
    full = os.path.join(ROOT, path + ".template.json")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        json.dump(template, f, indent=1, ensure_ascii=False)
        f.write("\n")


# ---- status blocks ----

def health_bar(prefix, width, fill_sprite, fill_color, depth):
    return [
        obj("Back", [sprite("bar_back", width + 10, 34, depth, color="1A1A1AE6")]),
        obj("Trail", [sprite("bar_fill_yellow", width, 24, depth + 1, color="F0C040", fill="Horizontal")],
            oid=prefix + "back"),
        obj("Fill", [sprite(fill_sprite, width, 24, depth + 2, color=fill_color, fill="Horizontal")],
            oid=prefix + "front"),
        obj("Health", [label("", width, 24, depth + 3, size=18)], oid=prefix + "label"),
    ]


def player_status():
    return obj("Player Status", [
        {"type": "UIActorStatus", "healthPoint": ref("hp"), "effectList": ref("effects")},
        {"type": "UIRagePoint", "rageProgress": ref("rage"), "highlight": ref("rageFull")},
        {"type": "UIPlayerStatus", "labelName": ref("name"), "labelLevel": ref("level")},
    ], [
        obj("Name", [label("", 300, 28, 13, size=22, pivot="Left")], position=(-150, 36), oid="name"),
        obj("Level", [label("", 60, 28, 13, size=22, color="FFD040")], position=(-190, 36), oid="level"),
        obj("Health Bar", [{"type": "UIHealthPoint", "progressFront": ref("hpfront"), "progressBack": ref("hpback"),
                            "labelHealth": ref("hplabel")}], health_bar("hp", 420, "bar_fill_green", "3CC850", 10),
            oid="hp"),
        obj("Rage Bar", [], [
            obj("Back", [sprite("bar_back", 430, 16, 10, color="1A1A1AE6")]),
            obj("Fill", [sprite("bar_fill_red", 420, 10, 11, color="FF8030", fill="Horizontal", fillAmount=0)],
                oid="rage"),
            obj("Full", [sprite("frame", 436, 22, 12, color="FFD040")], oid="rageFull", active=False),
        ], position=(0, -26)),
        obj("Effects", [{"type": "UIEffectList"},
                        {"type": "UIGrid", "arrangement": "Horizontal", "cellWidth": 52, "cellHeight": 52,
                         "pivot": "Left"}], position=(-200, -70), oid="effects"),
    ], position=(-400, 310))


def enemy_status():
    return obj("Enemy Status", [
        {"type": "UICharacterInfo", "labelName": ref("name"), "labelLevel": ref("level")},
        {"type": "UIActorStatus", "healthPoint": ref("hp"), "effectList": ref("effects")},
    ], [
        obj("Name", [label("", 300, 28, 13, size=22, pivot="Right")], position=(150, 36), oid="name"),
        obj("Level", [label("", 60, 28, 13, size=22, color="FFD040")], position=(190, 36), oid="level"),
        obj("Health Bar", [{"type": "UIHealthPoint", "progressFront": ref("hpfront"), "progressBack": ref("hpback"),
                            "labelHealth": ref("hplabel")}], health_bar("hp", 420, "bar_fill_red", "D23C3C", 10),
            oid="hp"),
        obj("Effects", [{"type": "UIEffectList"},
                        {"type": "UIGrid", "arrangement": "Horizontal", "cellWidth": 52, "cellHeight": 52,
                         "pivot": "Right"}], position=(140, -48), oid="effects"),  # left of the pause button
    ], position=(400, 310))


# ---- stance selector ----

def stance_button(name, oid, position, arrow):
    return obj(name, [{"type": "UIButtonChangeState", "event_sequence_": ref(oid + "Mark"),
                       "highlight_objects_": [ref(oid + "Light")], "focus_objects_": [ref(oid + "Focus")]}], [
        obj("Back", [sprite("slot", 96, 96, 21, color="3C64B4")]),
        obj("Arrow", [sprite(arrow, 56, 56, 22, sprite_type="Simple", color="E6ECFF")]),
        # Behind the button: the mark shows as a glowing border around the current stance.
        obj("Mark", [sprite("ring", 112, 112, 20, color="FFC832", sprite_type="Simple")], oid=oid + "Mark",
            active=False),
        obj("Highlight", [sprite("frame", 112, 112, 24, color="FFFFFF")], oid=oid + "Light", active=False),
        obj("Focus", [sprite("circle", 40, 40, 25, color="FF6060", sprite_type="Simple")], oid=oid + "Focus",
            position=(34, 34), active=False),
    ], position=position, oid=oid)


def change_state():
    return obj("Change State", [
        {"type": "UIBoxCollider", "size": [420, 360, 0]},
        {"type": "UIChangeState", "root_": ref("base"), "stick_": ref("knob"), "sprite_ignore_area_": ref("dead"),
         "buttons_": [ref("left"), ref("up"), ref("right")], "threshold": 0.2},
    ], [
        obj("Area", [sprite("panel_dark", 420, 360, 19, color="20283C60")]),
        obj("Base", [], [
            obj("Dead Zone", [sprite("ring", 80, 80, 20, color="FFFFFF80", sprite_type="Simple")], oid="dead"),
            stance_button("Left", "left", (-120, 0), "arrow_left"),
            stance_button("Up", "up", (0, 110), "arrow_up"),
            stance_button("Right", "right", (120, 0), "arrow_right"),
            obj("Knob", [sprite("circle", 56, 56, 26, color="FFFFFFC0", sprite_type="Simple")], oid="knob"),
        ], oid="base"),
    ], position=(-400, -170))


# ---- skill bar ----

def skill_button(i, position):
    p = "b%d" % i
    return obj("Skill %d" % i, [
        sprite("button", 130, 110, 30, color="D98C29"),
        {"type": "UIBoxCollider", "size": [130, 110, 0]},
        {"type": "UIButton", "onClick": ["OnClick"], "disabledColor": "606060"},
        {"type": "UIUseSkillButton", "labelName": ref(p + "name"), "iconImage": ref(p + "icon"),
         "progress": ref(p + "cool"), "cooldown": ref(p + "sec"), "spriteActive": ref(p + "cover"),
         "effectActive": ref(p + "ready"), "effectHighlight": ref(p + "light"), "effectFocus": ref(p + "focus"),
         "buttonColor": ref(p)},
    ], [
        obj("Icon", [{"type": "UITexture", "width": 56, "height": 56, "depth": 31}], position=(0, 14),
            oid=p + "icon"),
        obj("Name", [label("", 124, 26, 32, size=16, color=CAPTION)], position=(0, -36), oid=p + "name"),
        obj("Cooldown", [sprite("white", 130, 110, 33, color="000000A0", fill="Vertical", fillAmount=0)],
            oid=p + "cool"),
        obj("Seconds", [label("", 120, 40, 34, size=30)], oid=p + "sec", active=False),
        obj("Cover", [sprite("lock", 40, 40, 35, sprite_type="Simple")], oid=p + "cover", active=False),
        obj("Ready", [sprite("frame", 138, 118, 36, color="80FF80"),
                      {"type": "TweenAlpha", "from": 1, "to": 0, "duration": 0.5, "playOnEnable": True,
                       "endAction": "Deactivate"}], oid=p + "ready", active=False),
        obj("Highlight", [sprite("frame", 142, 122, 37, color="FFD040")], oid=p + "light", active=False),
        obj("Focus", [sprite("circle", 30, 30, 38, color="FF6060", sprite_type="Simple")], position=(52, 42),
            oid=p + "focus", active=False),
    ], position=position, oid=p)


def skill_controller():
    # Left group: attack, strong attack, evade; right group: the three guards. Buttons from the sixth on
    # stay hidden until the skill controller shows their slot.
    left = [(-420, 0), (-280, 0), (-140, 0)]
    # The last guard's button and its name keep clear of the screen's right edge.
    right = [(20, 0), (155, 0), (290, 0)]
    return obj("Skill Controller", [{"type": "UISkillController"}], [
        obj("Left SkillSlot", [], [skill_button(i, p) for i, p in enumerate(left)]),
        obj("Right SkillSlot", [], [skill_button(i + 3, p) for i, p in enumerate(right)]),
    ], position=(280, -290))


def camera_rotation():
    return obj("Camera Rotation", [
        {"type": "UIBoxCollider", "size": [360, 200, 0]},
        {"type": "UICameraRotation", "rotation_speed_": 12},
    ], [
        obj("Back View", [sprite("button_grey", 80, 60, 40), {"type": "UIBoxCollider", "size": [80, 60, 0]},
                          {"type": "UIButton", "onClick": ["OnBack"]}], [
            obj("Arrow", [sprite("arrow_down", 32, 32, 41, sprite_type="Simple")]),
        ], position=(140, 60)),
    ], position=(440, 0))


def joystick():
    # The floating movement stick: a press anywhere in the touch area puts the base under the finger and
    # the knob follows the drag within the threshold. The area covers the left of the screen under every
    # other control of the HUD (its widget depth is the lowest), so buttons over it keep their touches.
    return obj("Joystick", [
        {"type": "PlayerJoystick", "background": ref("stickBase"), "stick": ref("stickKnob"), "threshold": 0.2},
    ], [
        obj("Touch Area", [sprite("white", 760, 600, 1, color="FFFFFF00", sprite_type="Simple"),
                           {"type": "UIBoxCollider", "size": [760, 600, 0]},
                           {"type": "TouchCollider", "controllerType": 0}], position=(180, 130)),
        obj("Base", [sprite("ring", 150, 150, 2, color="FFFFFF90", sprite_type="Simple")], [
            obj("Knob", [sprite("circle", 72, 72, 3, color="FFFFFFC0", sprite_type="Simple")], oid="stickKnob"),
        ], oid="stickBase"),
    ], position=(-450, -190))


# ---- pooled pieces ----

def effect_icon():
    return obj("Effect", [{"type": "UIEffect", "icon": ref("icon"), "progress": ref("fill"), "count": ref("count"),
                           "labelName": ref("name")}], [
        obj("Slot", [sprite("slot", 48, 48, 40)]),
        obj("Icon", [{"type": "UITexture", "width": 40, "height": 40, "depth": 41}], oid="icon"),
        obj("Fill", [sprite("white", 48, 48, 42, color="00000080", fill="Radial360")], oid="fill"),
        obj("Count", [label("", 40, 20, 43, size=16)], position=(12, -14), oid="count", active=False),
        # Up to three lines under the icon: the longer ability names stay readable.
        obj("Name", [label("", 52, 40, 43, size=10)], position=(0, -45), oid="name"),
    ])


TEXTS = {
    "Text Invincible": "FFFFFF", "Text Penetration": "FF8040", "Text Perfect Defence": "80C0FF",
    "Text Defence": "A0A0FF", "Text Critical Damage": "FF3030", "Text Miss Damage": "C0C0C0",
    "Text Physics Damage": "FFFFFF", "Text Pure Damage": "E080FF", "Text Dot": "C0FF60", "Text Heal": "5CE65C",
}


def floating_text(name, color):
    size = 34 if "Critical" in name else 28
    return obj(name, [
        {"type": "UIFloatingText", "label": ref("label"), "offsetMin": [-30, 20, 0], "offsetMax": [30, 50, 0],
         "scaleMin": 1, "scaleMax": 1},
        label("0", 240, 40, 60, size=size, color=color),
        {"type": "TweenAlpha", "from": 1, "to": 0, "delay": 0.6, "duration": 0.4, "playOnEnable": True,
         "endAction": "ReturnToPool"},
    ], oid="label")


def attack_timer():
    return obj("AttackTimer", [{"type": "UIAttackTimer", "progress": ref("bar")}, {"type": "UIFollowPosition",
                                                                                  "offset": [0, 40, 0]}], [
        obj("Background", [sprite("bar_back", 120, 14, 50)]),
        obj("Bar", [sprite("bar_fill_yellow", 116, 10, 51, fill="Horizontal", fillAmount=0)], oid="bar"),
    ])


# ---- counters ----

def battle_time():
    return obj("Battle Time", [{"type": "UIBattleTime", "label": ref("label")}], [
        obj("Back", [sprite("panel_dark", 170, 44, 10)]),
        obj("Clock", [label("00:00:00", 160, 36, 11, size=28)], oid="label"),
    ], position=(0, 320))


def pause_button():
    return obj("Pause Button", [sprite("button_grey", 64, 64, 10), {"type": "UIBoxCollider", "size": [64, 64, 0]},
                                {"type": "UIButton", "onClick": ["OnClick"]}, {"type": "UIButtonOpenPause"}], [
        obj("Bar L", [sprite("white", 10, 30, 11, sprite_type="Simple")], position=(-9, 0)),
        obj("Bar R", [sprite("white", 10, 30, 11, sprite_type="Simple")], position=(9, 0)),
    ], position=(608, 252))


def checkpoint_menu():
    # The hub's way to the lobby, the arena tab, the settings and the special package offer (shown while
    # one is on).
    def button(name, key, y, handler, oid=None, dot=None):
        return obj(name, [sprite("button_blue", 200, 60, 10), {"type": "UIBoxCollider", "size": [200, 60, 0]},
                          {"type": "UIButton", "onClick": [handler]}], [
            obj("Label", [label("", 190, 36, 11, size=24, key=key, color=CAPTION)]),
        ] + ([dot] if dot else []), position=(0, y), oid=oid)

    # The lobby button's dot stands for every dot of the lobby's tabs; the daily reward has its own.
    lobby_flags = sum(ALARM.values()) - ALARM["DailyReward"]
    return obj("Checkpoint Menu", [{"type": "UICheckpointMenu", "buttonPackage": ref("package")}], [
        button("Lobby", "checkpoint_menu_lobby", 0, "OnMoveLobby", dot=red_dot(lobby_flags, [88, 22, 0], 12, "dot")),
        button("Arena", "tab_arena", -76, "OnMoveChallengeInLobby"),
        button("Package", "checkpoint_menu_package", -152, "OnMovePakageShopInLobby", oid="package"),
        obj("Settings", [sprite("button_grey", 200, 60, 10), {"type": "UIBoxCollider", "size": [200, 60, 0]},
                         {"type": "UIButton", "onClick": ["ShowPanel"]}, {"type": "UIButtonSettings"}], [
            obj("Label", [label("", 190, 36, 11, size=24, key="settings_title", color=CAPTION)]),
        ], position=(0, -228)),
    ], position=(-520, 220))


def room_progress():
    return obj("Room Progress", [{"type": "UIRoomProgress", "labelRoomName": ref("label")}], [
        obj("Title", [label("", 400, 30, 11, size=22)], oid="label"),
    ], position=(0, 270))


def treasure_count():
    return obj("Treasure Count", [sprite("slot", 120, 48, 10), {"type": "UIBoxCollider", "size": [120, 48, 0]},
                                  {"type": "UIButton", "onClick": ["OnClick"]},
                                  {"type": "UITreasureCount", "label_count_": ref("count")}], [
        obj("Icon", [sprite("star", 32, 32, 11, sprite_type="Simple")], position=(-36, 0)),
        obj("Count", [label("0/0", 70, 30, 12, size=20)], position=(16, 0), oid="count"),
    ], position=(548, 182))


def checkpoint_alarm():
    return obj("CheckpointAlarm", [{"type": "UICheckpointAlarm", "alarm_": ref("banner"), "label_": ref("label")}], [
        obj("Banner", [sprite("popup", 560, 80, 10),
                       {"type": "TweenAlpha", "from": 0, "to": 1, "duration": 0.5, "playOnEnable": True}], [
            obj("Name", [label("", 520, 40, 11, size=30)], oid="label"),
        ], oid="banner", active=False),
    ], position=(0, 300))  # at the top edge: the hub's portal plates stand below it, clear of its banner


def consumable_cell():
    return obj("Consumable", [{"type": "UIConsumable", "icon": ref("icon")}], [
        obj("Slot", [sprite("slot", 52, 52, 10)]),
        obj("Icon", [{"type": "UITexture", "width": 44, "height": 44, "depth": 11}], oid="icon"),
    ], active=False)  # hidden until the row sets it up with a consumable


def consumable_list():
    return obj("Consumable List", [{"type": "UIConsumableList"},
                                   {"type": "UIGrid", "arrangement": "Horizontal", "cellWidth": 60,
                                    "cellHeight": 60}], position=(-600, 200))


def exp_bar():
    return obj("Exp Bar", [{"type": "UIPlayerExp", "progress": ref("fill")}], [
        obj("Back", [sprite("bar_back", 1280, 10, 10)]),
        obj("Fill", [sprite("bar_fill_yellow", 1280, 6, 11, fill="Horizontal", fillAmount=0)], oid="fill"),
        # The pool of the "+N" texts of an experience change: they rise just above the bar.
        obj("SpawnExp", [{"type": "SpawnPool"}], position=(0, 40)),
    ], position=(0, -355))


def arena_score():
    return obj("Arena Score", [{"type": "UIArenaScore", "labelDepth": ref("depth"), "labelScore": ref("score")}], [
        obj("Depth", [label("", 200, 30, 11, size=22)], position=(0, 14), oid="depth"),
        obj("Score", [label("", 200, 30, 11, size=22)], position=(0, -14), oid="score"),
    ], position=(0, 250))


# ---- the main HUD and its layers ----

SAFE, BATTLE, CHECKPOINT = 2, 4, 8
SAFE_CHALLENGE, BATTLE_CHALLENGE, BATTLE_CHAMPION = 32, 64, 128
ANY_BATTLE = BATTLE | BATTLE_CHALLENGE | BATTLE_CHAMPION
ANY_ROOM = SAFE | SAFE_CHALLENGE | ANY_BATTLE

PARTS = [
    # (template under UI/Main, view layers, tween layers)
    ("Player Status", ANY_ROOM, 0),
    ("Enemy Status", ANY_BATTLE, 0),
    ("Change State", ANY_BATTLE, 0),
    ("Skill Controller", ANY_BATTLE, 0),
    ("Camera Rotation", ANY_ROOM | CHECKPOINT, 0),
    ("Joystick", SAFE | SAFE_CHALLENGE | CHECKPOINT, 0),
    ("Battle Time", BATTLE | SAFE | BATTLE_CHAMPION, 0),
    ("Arena Score", SAFE_CHALLENGE | BATTLE_CHALLENGE, 0),
    ("Room Progress", SAFE | BATTLE, 0),
    ("Treasure Count", SAFE | BATTLE, 0),
    ("Consumable List", SAFE | BATTLE, 0),
    ("CheckpointAlarm", CHECKPOINT, 0),
    ("Exp Bar", CHECKPOINT | SAFE, 0),
    ("Pause Button", ANY_ROOM, 0),
    ("Checkpoint Menu", CHECKPOINT, 0),
]


def panel_main():
    # A layered prop places its part at the prop's own position: take the one the part's template gives.
    props = []
    for name, view, tween in PARTS:
        with open(os.path.join(ROOT, "Main", name + ".template.json"), encoding="utf-8") as f:
            position = json.load(f).get("position", [0, 0, 0])
        props.append(obj("Layer " + name, [{"type": "LayeredPrefab", "prefab": "UI/Main/" + name,
                                            "viewLayer": view, "tweenLayer": tween, "position": position}]))
    return obj("Panel Main", [{"type": "UIPanel", "depth": 5},
                              {"type": "UIPanelMain", "panelType": "None", "manageType": "DontDestory",
                               "blockScreenOn": False}], props)


# ---- overlays ----

def text_button(name, key, position, handler, background="button", width=300, depth=62):
    return obj(name, [sprite(background, width, 70, depth), {"type": "UIBoxCollider", "size": [width, 70, 0]},
                      {"type": "UIButton", "onClick": [handler]}], [
        obj("Label", [label("", width - 20, 40, depth + 1, size=26, key=key, color=CAPTION)]),
    ], position=position)


def panel_pause():
    # The banner advert shows while the game stands paused.
    return obj("Panel Pause", [{"type": "UIPanel", "depth": 50},
                               {"type": "UIPanelPause", "panelType": "Popup", "blockScreenOn": True},
                               {"type": "UIBanner"}], [
        # The paused play shows blurred behind a dimmer.
        obj("Blur", [{"type": "UITexture", "width": 1300, "height": 740, "depth": 59}, {"type": "UIBlurImage"}]),
        obj("Backdrop", [sprite("white", 1300, 740, 60, color="00000070", sprite_type="Simple"),
                         {"type": "UIBoxCollider", "size": [1300, 740, 0]}]),
        obj("Window", [sprite("popup", 420, 380, 61)], [
            obj("Title", [label("", 380, 50, 63, size=34, key="pause_title")], position=(0, 140)),
            text_button("Resume", "pause_resume", (0, 50), "Resume", "button_green"),
            text_button("Checkpoint", "pause_checkpoint", (0, -40), "OnMoveCheckpoint", "button_blue"),
            text_button("Lobby", "pause_lobby", (0, -130), "Exit", "button_red"),
        ]),
    ])


def panel_countdown():
    return obj("Panel CountDown", [{"type": "UIPanel", "depth": 40},
                                   {"type": "UIPanelCountdown", "panelType": "None", "blockScreenOn": False,
                                    "root": ref("root"), "labelNumber": ref("number")}], [
        obj("Root", [], [
            obj("Number", [label("", 200, 160, 41, size=120, color="FFD040"),
                           {"type": "TweenScale", "from": [1.6, 1.6, 1], "to": [1, 1, 1], "duration": 0.3}],
                oid="number", active=False),
        ], oid="root"),
    ])


def panel_appearance():
    return obj("Panel Appearance", [{"type": "UIPanel", "depth": 40},
                                    {"type": "UIPanelAppearance", "panelType": "None", "blockScreenOn": False,
                                     "labelName": ref("name"), "activeObject": ref("text")}], [
        obj("Text", [sprite("panel_dark", 1280, 120, 41)], [
            obj("Name", [label("", 800, 60, 42, size=44, color="FF6060")], oid="name"),
        ], position=(0, 120), oid="text", active=False),
        text_button("Skip", "appearance_skip", (470, -300), "Skip", "button_grey"),
    ])


def panel_hint():
    return obj("Panel Hint", [{"type": "UIPanel", "depth": 30},
                              {"type": "UIPanelHint", "panelType": "None", "blockScreenOn": False,
                               "label": ref("label")}], [
        # Room hints run to four lines: what waits ahead, how to meet it, where the portals lead.
        obj("Back", [sprite("panel_dark", 900, 140, 31)], [
            obj("Text", [label("", 860, 120, 32, size=22, multiLine=True)],
                oid="label"),
        ], position=(0, 170)),
    ])


def panel_tutorial():
    pages = [obj("Page %d" % i, [label("", 560, 200, 73, size=24, key="tutorial_explanation_%d" % (i + 1),
                                       multiLine=True)], oid="page%d" % i) for i in range(10)]
    return obj("Panel Tutorial", [{"type": "UIPanel", "depth": 45},
                                  {"type": "UIPanelTutorial", "panelType": "None", "blockScreenOn": False,
                                   "topMessage": ref("top"), "labelTopMessage": ref("topLabel"),
                                   "nextTutorial": ref("next"), "labelNextTutorial": ref("nextLabel"),
                                   "tutorialExplantion": ref("frame"),
                                   "explantionList": [ref("page%d" % i) for i in range(10)]}], [
        obj("Top Message", [sprite("panel_dark", 900, 70, 46)], [
            obj("Text", [label("", 860, 50, 47, size=26)], oid="topLabel"),
        ], position=(0, 200), oid="top"),  # below the room's name at the top of the HUD
        obj("Next Tutorial", [sprite("button_green", 360, 70, 46), {"type": "UIBoxCollider", "size": [360, 70, 0]},
                              {"type": "UIButton", "onClick": ["OnNextTutorial"]}], [
            obj("Text", [label("", 340, 50, 47, size=24, color=CAPTION)], oid="nextLabel"),
        ], position=(0, -120), oid="next"),
        obj("Explanation", [sprite("popup", 640, 420, 70)], pages + [
            # Above the frame it sits on (70) and its pages (73): a button drawn under the frame is hidden but
            # still takes the touch.
            text_button("OK", "common_ok", (0, -160), "OnOK", "button_blue", depth=74),
        ], oid="frame"),
    ])


def panel_damage():
    # A red flash over the screen each time the hero is hit. No panel base: the manager replays a plain
    # object by switching it off and on, which restarts the fade; the fade's end switches it off.
    return obj("Panel Damage", [{"type": "UIPanel", "depth": 20},
                                {"type": "TweenAlpha", "from": 0.45, "to": 0, "duration": 0.35,
                                 "playOnEnable": True, "endAction": "Deactivate"}], [
        obj("Flash", [sprite("gradient", 1300, 740, 21, color="C01010", sprite_type="Simple")]),
    ])


def panel_warning():
    return obj("Panel Warning", [{"type": "UIPanel", "depth": 20},
                                 {"type": "TweenAlpha", "from": 1, "to": 0, "delay": 0.8, "duration": 0.4,
                                  "playOnEnable": True, "endAction": "Deactivate"}], [
        obj("Text", [label("", 600, 80, 21, size=48, color="FF5040", key="battle_warning")], position=(0, 150)),
    ])


def panel_game_escape():
    return obj("Panel GameEscape", [{"type": "UIPanel", "depth": 60},
                                    {"type": "UIPanelGameEscape", "panelType": "Popup", "blockScreenOn": True}], [
        obj("Window", [sprite("popup", 480, 260, 61)], [
            obj("Question", [label("", 440, 60, 63, size=26, key="game_escape_message")], position=(0, 60)),
            text_button("Quit", "common_yes", (-110, -60), "OnEscape", "button_red", width=190),
            text_button("Close", "common_no", (110, -60), "OnClose", "button_grey", width=190),
        ]),
    ])


def text_exp():
    return obj("Text Exp", [label("", 200, 40, 60, size=28, color="FFD040"),
                            {"type": "TweenAlpha", "from": 1, "to": 0, "delay": 0.6, "duration": 0.4,
                             "playOnEnable": True, "endAction": "ReturnToPool"}])


def main():
    write("Main/Player Status", player_status())
    write("Main/Enemy Status", enemy_status())
    write("Main/Change State", change_state())
    write("Main/Skill Controller", skill_controller())
    write("Main/Camera Rotation", camera_rotation())
    write("Main/Joystick", joystick())
    write("Effect", effect_icon())
    for name, color in TEXTS.items():
        write(name, floating_text(name, color))
    write("AttackTimer", attack_timer())
    write("Main/Battle Time", battle_time())
    write("Main/Pause Button", pause_button())
    write("Main/Checkpoint Menu", checkpoint_menu())
    write("Main/Room Progress", room_progress())
    write("Main/Treasure Count", treasure_count())
    write("Main/CheckpointAlarm", checkpoint_alarm())
    write("Main/Consumable", consumable_cell())
    write("Main/Consumable List", consumable_list())
    write("Main/Exp Bar", exp_bar())
    write("Main/Arena Score", arena_score())
    write("Text Exp", text_exp())
    write("Panel Main", panel_main())
    write("Panel Pause", panel_pause())
    write("Panel CountDown", panel_countdown())
    write("Panel Appearance", panel_appearance())
    write("Panel Hint", panel_hint())
    write("Panel GameEscape", panel_game_escape())
    write("Panel Tutorial", panel_tutorial())
    write("Panel Damage", panel_damage())
    write("Panel Warning", panel_warning())


if __name__ == "__main__":
    main()
