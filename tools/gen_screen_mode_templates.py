#!/usr/bin/env python3
"""Writes the templates of the mode and result screens into assets/UI: the field and dungeon lists, the
dungeon and challenge entry panels with their consumable rows, the mode selection and champion screens,
and the result panels and notices. Laid out like the framework's templates (see gen_ui_templates.py,
whose helpers it uses). Run from the repository root; commit the output."""

import csv
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_ui_templates import CAPTION, PRICE_BUTTON, button, label, obj, panel_base, sprite, tween_alpha  # noqa: E402
from gen_screen_store_templates import rank_grade  # noqa: E402

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "UI")
GOLD = "FFE27A"

# Consumable kinds offered before a play (ConsumableType values): attack, defence, healing, experience.
DUNGEON_CONSUMABLES = [1, 2, 3, 4]
CHALLENGE_CONSUMABLES = [1, 2, 3]


def ref(oid):
    return {"ref": oid}


def text(name, pos, oid, size=24, w=300, h=40, depth=22, color="FFFFFF", key=None, value=""):
    return obj(name, [label(text=None if key else value, key=key, size=size, w=w, h=h, depth=depth, color=color)],
               position=list(pos), oid=oid)


def grid(name, pos, oid, cell_w, cell_h, per_line=0, arrangement="Horizontal", pivot="Center"):
    return obj(name, [{"type": "UIGrid", "arrangement": arrangement, "cellWidth": cell_w, "cellHeight": cell_h,
                       "maxPerLine": per_line, "pivot": pivot, "hideInactive": True}], position=list(pos), oid=oid)


def slots(name, pos, oid, depth, cell=104, per_line=10, active=True):
    # Item slot buttons draw at low widget depths: a panel of their own keeps them above the window. A line
    # of ten 100-unit slots fits the 1100-unit result windows.
    return obj(name, [{"type": "UIPanel", "depth": depth},
                      {"type": "UIGrid", "arrangement": "Horizontal", "cellWidth": cell, "cellHeight": cell,
                       "maxPerLine": per_line, "pivot": "Center", "hideInactive": True}], position=list(pos), oid=oid,
               active=active)


def mark(name, sprite_name, pos, oid, w=40, h=40, depth=24, active=True, color=None):
    return obj(name, [sprite(sprite_name, w, h, depth, sliced=False, color=color)], position=list(pos), oid=oid,
               active=active)


def window(w, h, title_key, children, depth=20, sprite_name="popup"):
    title = obj("Title", [label(key=title_key, size=32, w=w - 200, h=50, depth=depth + 2, color=GOLD)],
                position=[0, h // 2 - 40, 0]) if title_key else None
    parts = [obj("Background", [sprite(sprite_name, w, h, depth, border=24),
                                {"type": "UIBoxCollider", "size": [w, h, 0]}])]
    if title:
        parts.append(title)
    return obj("Window", [], parts + list(children))


def panel(name, component, depth, children, kind="Main", block=True, **fields):
    return obj(name, [{"type": "UIPanel", "depth": depth}, panel_base(kind, "None", block, component, **fields),
                      {"type": "UIPanelCloser"}, tween_alpha()], children)


def close_button(handler, pos, depth=30, key="common_close"):
    return button("Button Close", "button_red", handler, list(pos), 120, 56, depth=depth, key=key, size=20)


# ---- field and dungeon lists ----

def button_field():
    return obj("Button Field", [sprite("frame", 300, 170, 12), {"type": "UIBoxCollider", "size": [300, 170, 0]},
                                {"type": "UIButton", "onClick": ["OnFieldEnter"]},
                                {"type": "UIButtonField", "spriteField": ref("bg"), "labelTitle": ref("title"),
                                 "labelBestScore": ref("best"), "labelStarCount": ref("stars"),
                                 "open": ref("open"), "close": ref("close")}], [
        obj("Background", [sprite("panel", 290, 160, 13)], oid="bg"),
        text("Title", (0, 50, 0), "title", size=26, w=270, depth=15, color=GOLD),
        mark("Star", "star", (-60, 0, 0), None, 32, 32, 15),
        text("Star Count", (20, 0, 0), "stars", size=22, w=140, depth=15),
        obj("Open", [], [text("Best Score", (0, -50, 0), "best", size=20, w=270, depth=15)], oid="open"),
        obj("Close", [], [mark("Lock", "lock", (0, -45, 0), None, 44, 44, 16)], oid="close", active=False)])


def panel_field_enter():
    scroll = obj("Scroll View", [{"type": "UIPanel", "depth": 26, "clipping": "Clip", "clipRegion": [0, 0, 1000, 420]},
                                 {"type": "UIScrollView", "movement": "Vertical"}],
                 [grid("Grid", (0, 120, 0), "grid", 320, 190, per_line=3)], position=[0, -30, 0], oid="scroll")
    win = window(1100, 600, "difficulty", [
        text("Difficulty", (0, 220, 0), "difficulty", size=24, w=400, depth=23),
        scroll, close_button("OnClose", (480, 250, 0))])
    return panel("Panel Field Enter", "UIPanelFieldEnter", 25, [win], labelDifficultyLevel=ref("difficulty"),
                 scrollView=ref("scroll"), grid=ref("grid"))


def button_dungeon(variant):
    stars = [mark("Star %d" % i, "star", (0, 0, 0), "star%d" % i, 24, 24, 33) for i in range(3)]
    shape = "button_blue" if variant == 0 else "button_green"
    return obj("ButtonDungeon %d" % variant, [sprite(shape, 150, 130, 30), {"type": "UIBoxCollider", "size": [150, 130, 0]},
                                             {"type": "UIButton", "onClick": ["OnClick"]},
                                             {"type": "UIButtonDungeon", "close": ref("lock"), "labelNumber": ref("number"),
                                              "rewardGrid": ref("starGrid"),
                                              "rewardGrades": [ref("star%d" % i) for i in range(3)]}], [
        text("Number", (0, 20, 0), "number", size=36, w=120, h=50, depth=32, color=CAPTION),
        obj("Stars", [{"type": "UIGrid", "cellWidth": 30, "cellHeight": 30, "pivot": "Center", "hideInactive": False}],
            stars, position=[-30, -35, 0], oid="starGrid"),
        # Below the number, which stays readable on a locked dungeon.
        mark("Lock", "lock", (0, -28, 0), "lock", 44, 44, 34, active=False)])


def field_reward(i, clear_type):
    return obj("Reward %d" % i, [sprite("slot", 110, 110, 24), {"type": "UIBoxCollider", "size": [110, 110, 0]},
                                 {"type": "UIButton", "onClick": ["OnReward"]},
                                 {"type": "UIButtonFieldReward", "clearType": clear_type, "labelCompleteValue": ref("value%d" % i),
                                  "imagePivot": ref("pivot%d" % i), "close": ref("taken%d" % i),
                                  "highLight": ref("ready%d" % i)}], [
        obj("Pivot", [{"type": "UIPanel", "depth": 23}], position=[0, 5, 0], oid="pivot%d" % i),
        text("Value", (0, -70, 0), "value%d" % i, size=20, w=100, h=30, depth=26),
        mark("Ready", "ring", (0, 0, 0), "ready%d" % i, 120, 120, 23, active=False, color="FFE27A"),
        mark("Taken", "check", (0, 0, 0), "taken%d" % i, 60, 60, 30, active=False)], position=[-200 + 200 * i, 0, 0])


def panel_dungeon_scroll():
    slider = obj("Slider", [{"type": "UIFieldSlider", "spriteProgress": ref("fill"), "labelStarCount": ref("sliderStars"),
                             "buttons": [ref("reward%d" % i) for i in range(3)]}], [
        obj("Back", [sprite("bar_back", 560, 24, 22, border=None)], position=[0, 70, 0]),
        obj("Fill", [sprite("bar_fill_yellow", 560, 24, 23, sliced=False,
                            extra={"spriteType": "Filled", "fillDirection": "Horizontal"})], position=[0, 70, 0], oid="fill"),
        text("Stars", (340, 70, 0), "sliderStars", size=22, w=120, depth=24),
    ] + [dict(field_reward(i, t), id="reward%d" % i) for i, t in enumerate([1, 2, 4])], position=[0, -175, 0])
    # A lobby screen: it fills the space between the currency bar and the tab bar (as the store's
    # screen does), so the tabs stay in sight and in reach.
    win = window(1200, 556, None, [
        text("Field Name", (0, 238, 0), "fieldName", size=32, w=600, h=50, depth=22, color=GOLD),
        button("Button Prev", "arrow_left", "OnPrev", [-540, 70, 0], 70, 90, depth=25, text="", oid="prev", border=None),
        button("Button Next", "arrow_right", "OnNext", [540, 70, 0], 70, 90, depth=25, text="", oid="next", border=None),
        button("Button Field", "button_grey", "OnFieldSelect", [-470, 238, 0], 200, 56, depth=25, key="difficulty",
               size=20),
        # Two rows of dungeons between the field's name and the stars' slider.
        grid("Grid", (0, 70, 0), "grid", 180, 150, per_line=5),
        slider])
    win["position"] = [0, 2, 0]
    return panel("Panel Dungeon Scroll List", "UIPanelDungeonScroll", 22, [win], kind="MainLobby", block=False,
                 labelFieldName=ref("fieldName"), buttonPrev=ref("prev"), buttonNext=ref("next"),
                 slider=ref("slider_"), grid=ref("grid"))


# ---- entry panels ----

def button_consumable():
    return obj("Button Consumable", [sprite("slot", 220, 250, 32), {"type": "UIButtonConsumeItem",
                                      "spriteCheck": ref("check"), "spriteIcon": ref("icon"), "labelName": ref("name"),
                                      "labelDesc": ref("desc"), "labelCount": ref("count"), "labelPrice": ref("price"),
                                      "buttons": [ref("buy"), ref("choose")]}], [
        obj("Icon", [{"type": "UITexture", "width": 72, "height": 72, "depth": 33}], position=[0, 70, 0], oid="icon"),
        text("Name", (0, 20, 0), "name", size=22, w=200, h=32, depth=34, color=GOLD),
        text("Desc", (0, -15, 0), "desc", size=16, w=200, h=40, depth=34),
        text("Count", (0, -45, 0), "count", size=18, w=200, h=28, depth=34),
        # The way to the gold store from wherever a consumable is bought.
        obj("Gold Store", [sprite("icon_gold", 36, 36, 34, sliced=False), {"type": "UIBoxCollider", "size": [36, 36, 0]},
                           {"type": "UIButton", "onClick": ["ShowGoldStore"]}], position=[88, 103, 0]),
        obj("Buy", [sprite("button_green", 180, 56, 34, color=PRICE_BUTTON), {"type": "UIBoxCollider", "size": [180, 56, 0]},
                    {"type": "UIButton", "onClick": ["Buy"]}], [
            mark("Gold", "icon_gold", (-55, 0, 0), None, 30, 30, 35),
            text("Price", (15, 0, 0), "price", size=22, w=110, h=40, depth=35, color=GOLD)],
            position=[0, -92, 0], oid="buy"),
        obj("Choose", [sprite("button_blue", 180, 56, 34), {"type": "UIBoxCollider", "size": [180, 56, 0]},
                       {"type": "UIButton", "onClick": ["Choice"]}], [
            mark("Box", "toggle_off", (-55, 0, 0), None, 34, 34, 35),
            obj("Check", [sprite("check", 30, 30, 36, sliced=False, extra={"enabled": False})], position=[-55, 0, 0],
                oid="check"),
            obj("Label", [label(key="common_choose", size=20, w=100, h=40, depth=35, color=CAPTION)],
                position=[20, 0, 0])], position=[0, -92, 0], oid="choose", active=False)])


def dungeon_info(consumables):
    return {"type": "UIDungeonInfo", "consumables": consumables, "grid": ref("consumables")}


def start_buttons():
    return [
        obj("Button Normal", [sprite("button_blue", 240, 80, 30), {"type": "UIBoxCollider", "size": [240, 80, 0]},
                              {"type": "UIButton", "onClick": ["OnJoinNormalDungeon"]}], [
            obj("Label", [label(key="dungeon_enter_normal", size=26, w=220, h=40, depth=31, color=CAPTION)],
                position=[0, 10, 0]),
            obj("Cost", [], [mark("Stamina", "icon_stamina", (-30, 0, 0), None, 26, 26, 31),
                             text("Stamina", (20, 0, 0), "stamina", size=20, w=80, h=30, depth=31, color=CAPTION)],
                position=[0, -20, 0])], position=[-140, -250, 0]),
        obj("Button Advanced", [sprite("button_red", 240, 80, 30), {"type": "UIBoxCollider", "size": [240, 80, 0]},
                                {"type": "UIButton", "onClick": ["OnJoinAdvancedDungeon"]}], [
            obj("Label", [label(key="dungeon_enter_advanced", size=26, w=220, h=40, depth=31, color=CAPTION)],
                position=[0, 10, 0]),
            obj("Cost", [], [mark("Ticket", "icon_ticket", (-30, 0, 0), None, 26, 26, 31),
                             text("Ticket", (20, 0, 0), "ticket", size=20, w=80, h=30, depth=31, color=CAPTION)],
                position=[0, -20, 0])], position=[140, -250, 0])]


def panel_dungeon_enter():
    stars = [mark("Star %d" % i, "star", (-50 + 50 * i, 0, 0), "grade%d" % i, 40, 40, 24) for i in range(3)]
    win = window(1000, 640, None, [
        text("Field", (0, 280, 0), "field", size=24, w=500, depth=22),
        text("Dungeon", (0, 240, 0), "dungeon", size=34, w=600, h=50, depth=22, color=GOLD),
        obj("Stars", [], stars, position=[0, 195, 0]),
        text("Best", (0, 150, 0), "best", size=22, w=600, depth=22),
        text("Level", (-200, 110, 0), "level", size=22, w=360, depth=22),
        text("Require", (200, 110, 0), "require", size=22, w=360, depth=22),
        grid("Consumables", (0, -40, 0), "consumables", 230, 260),
        close_button("OnBack", (430, 270, 0), key="common_back"),
    ] + start_buttons())
    return obj("Panel Dungeon Enter", [{"type": "UIPanel", "depth": 28},
                                       panel_base("Main", "None", True, "UIPanelNormalDungeonEnter",
                                                  labelFieldName=ref("field"), labelDungeonName=ref("dungeon"),
                                                  labelDungeonBestScore=ref("best"), labelCharacterLevel=ref("level"),
                                                  labelRequireLevel=ref("require"), labelStamina=ref("stamina"),
                                                  labelTicket=ref("ticket"),
                                                  rewardGrades=[ref("grade%d" % i) for i in range(3)]),
                                       dungeon_info(DUNGEON_CONSUMABLES), tween_alpha()], [win])


def panel_challenge_enter():
    go = obj("Button Start", [sprite("button_red", 280, 80, 30), {"type": "UIBoxCollider", "size": [280, 80, 0]},
                              {"type": "UIButton", "onClick": ["OnJoinNormalDungeon"]}], [
        obj("Label", [label(key="challenge_start", size=26, w=260, h=40, depth=31, color=CAPTION)], position=[0, 10, 0]),
        obj("Cost", [], [mark("Ticket", "icon_ticket", (-30, 0, 0), None, 26, 26, 31),
                         text("Cost", (20, 0, 0), "cost", size=20, w=80, h=30, depth=31, color=CAPTION)],
            position=[0, -20, 0])], position=[0, -250, 0])
    win = window(900, 640, "challenge_title", [
        text("Best", (0, 200, 0), "score", size=28, w=500, depth=22),
        grid("Consumables", (0, -20, 0), "consumables", 230, 260),
        close_button("OnClose", (380, 270, 0)), go])
    return obj("Panel Challenge Enter", [{"type": "UIPanel", "depth": 28},
                                         panel_base("Main", "None", True, "UIPanelChallengeEnter",
                                                    labelStamina=ref("cost"), labelScore=ref("score")),
                                         dungeon_info(CHALLENGE_CONSUMABLES), {"type": "UIPanelCloser"},
                                         tween_alpha()], [win])


def dungeon_state():
    # A dungeon's marker over its object in a scene: a tap chooses it; the highlight plays while chosen.
    return obj("Dungeon State", [sprite("slot", 120, 60, 30), {"type": "UIBoxCollider", "size": [120, 60, 0]},
                                 {"type": "UIButton", "onClick": ["OnClick"]},
                                 {"type": "UIFollowPosition", "offset": [0, 2.2, 0]},
                                 {"type": "TweenScale", "enabled": False, "from": [1, 1, 1], "to": [1.15, 1.15, 1],
                                  "duration": 0.4, "style": "PingPong", "ignoreTimeScale": True},
                                 {"type": "UIDungeonState", "labelScore": ref("score"), "stateImage": ref("state"),
                                  "followPosition": ref("marker"), "tween": ref("marker"), "col": ref("marker")}], [
        mark("State", "lock", (-36, 0, 0), "state", 36, 36, 31),
        text("Score", (16, 0, 0), "score", size=20, w=70, h=30, depth=31)], oid="marker")


def dungeon_skip_slot():
    return obj("Dungeon Skip Slot", [{"type": "UIDungeonSkipSlot", "spriteIcon": ref("icon"), "labelIcon": ref("count")}], [
        obj("Slot", [sprite("slot", 80, 80, 30)]),
        mark("Icon", "icon_gold", (0, 6, 0), "icon", 56, 56, 31),
        text("Count", (0, -30, 0), "count", size=18, w=76, h=24, depth=32)])


# ---- mode selection and champions ----

def mode_info(i):
    return obj("Mode %d" % i, [sprite("panel", 440, 420, 22), {"type": "UIBoxCollider", "size": [440, 420, 0]},
                               {"type": "UIButton", "onClick": ["OnEnter"]},
                               {"type": "UIChallengeModeInfo", "ranking_grade_": ref("grade%d" % i),
                                "label_ranking_": ref("rank%d" % i),
                                "label_score_": ref("score%d" % i), "label_title_": ref("title%d" % i),
                                "mode_type_": i}], [
        text("Title", (0, 160, 0), "title%d" % i, size=32, w=400, h=50, depth=24, color=GOLD),
        text("Rank Caption", (0, 60, 0), None, size=20, w=300, depth=24, key="ranking_title"),
        text("Rank", (0, 20, 0), "rank%d" % i, size=30, w=300, depth=24),
        rank_grade("grade%d" % i, [150, 20, 0], 25),
        text("Score Caption", (0, -60, 0), None, size=20, w=300, depth=24, key="best_score"),
        text("Score", (0, -100, 0), "score%d" % i, size=30, w=300, depth=24)], position=[-250 + 500 * i, -20, 0],
        oid="mode%d" % i)


def panel_select_mode():
    win = window(1100, 560, "select_mode_title", [mode_info(0), mode_info(1)])
    return panel("Panel Select Mode", "UIPanelSelectMode", 22, [win], kind="MainLobby", block=False,
                 mode_info_list_=[ref("mode0"), ref("mode1")])


def champion_info():
    return obj("Champion Info", [sprite("slot", 200, 300, 24), {"type": "UIBoxCollider", "size": [200, 300, 0]},
                                 {"type": "UIButton", "onClick": ["OnSelect"]},
                                 {"type": "UIChampionInfo", "object_win_": ref("win"), "image_": ref("image"),
                                  "label_name_": ref("name"), "stats_": ref("stats")}], [
        obj("Image", [{"type": "UITexture", "width": 120, "height": 120, "depth": 25}], position=[0, 70, 0], oid="image"),
        text("Name", (0, -10, 0), "name", size=22, w=190, h=34, depth=26, color=GOLD),
        obj("Stats", [{"type": "UIStatusMini", "label_title_": ref("statsTitle"), "label_stats_": ref("statsText")}], [
            # Each stat's name on the left with its value on the same line on the right.
            obj("Title", [label(size=18, w=120, h=60, depth=26, text="",
                                extra={"pivot": "Left", "multiLine": True})], position=[-90, 0, 0], oid="statsTitle"),
            obj("Stats", [label(size=18, w=60, h=60, depth=26, text="",
                                extra={"pivot": "Right", "multiLine": True})], position=[90, 0, 0], oid="statsText")],
            position=[0, -60, 0], oid="stats"),
        mark("Win", "check", (70, 120, 0), "win", 44, 44, 27, active=False)])


CURRENCY_TYPES = {"Gold": 1, "Cube": 2, "AdvancedTicket": 3, "Stamina": 4}


def currency_display(kind, icon, need, pos, oid, depth=26):
    """The held amount of a currency beside what a button here costs, in the lack colour below it."""
    return obj("Held " + kind, [{"type": "UICurrencyDisplay", "mark": ref(oid + "Mark"), "currency": ref(oid),
                                 "currencyType": CURRENCY_TYPES[kind], "maxValue": need}], [
        mark("Mark", icon, (-40, 0, 0), oid + "Mark", 30, 30, depth),
        text("Count", (20, 0, 0), oid, size=22, w=100, h=34, depth=depth)], position=list(pos))


# The prices of the champion screens' buttons.
CHAMPION_RESET_CUBES = 5
CHAMPION_HINT_GOLD = 1000


def panel_select_champion():
    win = window(1160, 520, "champion_select_title", [
        grid("Grid", (0, -10, 0), "grid", 215, 310),
        button("Button Reset", "button_green", "OnReset", [0, -220, 0], 260, 60, depth=25, key="champion_list_reset",
               size=22),
        currency_display("Cube", "icon_cube", CHAMPION_RESET_CUBES, (230, -220, 0), "heldCube"),
        close_button("OnClose", (510, 220, 0))])
    return panel("Panel Select Champion", "UIPanelSelectChampion", 26, [win], grid_=ref("grid"))


def hint(i):
    return obj("Hint %d" % i, [{"type": "UIHint", "label_hint_": ref("hintText%d" % i),
                                "object_buy_button_": ref("hintBuy%d" % i)}], [
        obj("Back", [sprite("panel_dark", 520, 60, 24)]),
        text("Text", (0, 0, 0), "hintText%d" % i, size=20, w=500, h=50, depth=25),
        obj("Buy", [sprite("button_blue", 300, 50, 25), {"type": "UIBoxCollider", "size": [300, 50, 0]},
                    {"type": "UIButton", "onClick": ["OnBuy"]}], [
            obj("Label", [label(key="champion_hint_buy", size=20, w=280, h=40, depth=26, color=CAPTION)])],
            oid="hintBuy%d" % i)], position=[0, -40 - 70 * i, 0], oid="hint%d" % i)


def panel_champion_enter():
    win = window(640, 600, None, [
        text("Name", (0, 250, 0), "name", size=32, w=500, h=50, depth=22, color=GOLD),
        text("Rewards", (0, 190, 0), None, size=22, w=400, depth=22, key="champion_reward_list"),
        slots("Grid", (0, 110, 0), "grid", 28, cell=110, per_line=5),
        currency_display("Gold", "icon_gold", CHAMPION_HINT_GOLD, (0, 22, 0), "heldGold"),
        hint(0), hint(1),
        button("Button Fight", "button_red", "OnEnter", [0, -240, 0], 260, 70, depth=25, key="champion_fight"),
        close_button("OnClose", (250, 250, 0))], sprite_name="panel_dark")
    return obj("Panel ChampionMode Enter", [{"type": "UIPanel", "depth": 27},
                                            panel_base("Main", "None", True, "UIPanelChampionModeEnter", grid_=ref("grid"),
                                                       label_name_=ref("name"), hint_list_=[ref("hint0"), ref("hint1")]),
                                            {"type": "UIPanelCloser"}, tween_alpha()], [dict(win, position=[300, 0, 0])])


# ---- results ----

def section(name, pos, root_id, grid_id, caption_key, depth=41):
    # The caption sits clear above its row of slots (drawn by a panel above the window's, they would cover
    # it); the slots are drawn at 80 % so two rows and their captions fit a result window.
    row = dict(slots("Grid", (0, 0, 0), grid_id, depth), scale=[0.8, 0.8, 1])
    return obj(name, [], [text("Caption", (0, 55, 0), None, size=20, w=400, h=30, depth=23, key=caption_key), row],
               position=list(pos), oid=root_id)


def panel_dungeon_victory():
    stars = [mark("Star %d" % i, "star", (0, 0, 0), "star%d" % i, 56, 56, 24) for i in range(3)]
    win = window(1100, 660, "dungeon_victory", [
        text("Dungeon", (0, 240, 0), "dungeonName", size=28, w=600, depth=22),
        obj("Stars", [{"type": "UIGrid", "cellWidth": 70, "cellHeight": 70, "pivot": "Center", "hideInactive": True}],
            stars, position=[-70, 180, 0], oid="starGrid"),
        text("Score Caption", (-300, 120, 0), None, size=20, w=200, depth=22, key="result_score"),
        text("Score", (-300, 85, 0), "score", size=28, w=200, depth=22),
        text("Best Caption", (-100, 120, 0), None, size=20, w=200, depth=22, key="result_best_score"),
        text("Best", (-100, 85, 0), "best", size=28, w=200, depth=22),
        mark("Best Record", "star", (10, 100, 0), "bestRecord", 36, 36, 25, active=False, color="FF7A7A"),
        text("Time Caption", (100, 120, 0), None, size=20, w=200, depth=22, key="result_time"),
        text("Time", (100, 85, 0), "time", size=28, w=200, depth=22),
        text("Gold Caption", (300, 120, 0), None, size=20, w=200, depth=22, key="result_gold"),
        text("Gold", (300, 85, 0), "gold", size=28, w=200, depth=22, color=GOLD),
        section("Rewards", (0, -5, 0), "rootReward", "rewardGrid", "result_reward"),
        section("Treasures", (0, -125, 0), "rootTreasure", "treasureGrid", "result_treasure"),
        dict(slots("Advert Bonus", (0, -205, 0), "adGrid", 41, active=False), scale=[0.8, 0.8, 1]),
        button("Button Ads", "button_green", "OnAds", [-330, -280, 0], 260, 64, depth=25, key="result_ads_bonus",
               oid="ads", size=22),
        button("Button Lobby", "button_grey", "MoveLobby", [0, -280, 0], 220, 64, depth=25, key="common_lobby",
               size=22),
        button("Button Exit", "button_blue", "Exit", [300, -280, 0], 220, 64, depth=25, key="common_checkpoint",
               size=22)])
    return panel("Panel Dungeon Victory", "UIPanelDungeonVictory", 40, [win],
                 labelDungeonName=ref("dungeonName"), labelScore=ref("score"), labelBattleTime=ref("time"),
                 labelBestScroe=ref("best"), labelGold=ref("gold"), rewardGrid=ref("rewardGrid"),
                 treasureGrid=ref("treasureGrid"), adGrid=ref("adGrid"), starGrid=ref("starGrid"),
                 rootReward=ref("rootReward"), rootTreasure=ref("rootTreasure"), bestRecord=ref("bestRecord"),
                 buttonAds=ref("ads"), stars=[ref("star%d" % i) for i in range(3)])


def panel_defeat(name, component, title_key):
    win = window(760, 520, title_key, [
        text("Damage Caption", (-150, 140, 0), None, size=20, w=260, depth=22, key="result_damage"),
        text("Damage", (-150, 100, 0), "damage", size=30, w=260, depth=22),
        text("Time Caption", (150, 140, 0), None, size=20, w=260, depth=22, key="result_time"),
        text("Time", (150, 100, 0), "time", size=30, w=260, depth=22),
        obj("Explanation", [label(key="revive_explanation", size=22, w=640, h=60, depth=22)], position=[0, 20, 0],
            oid="explain", active=False),
        obj("Button Revive Cube", [sprite("button_blue", 240, 70, 25), {"type": "UIBoxCollider", "size": [240, 70, 0]},
                                   {"type": "UIButton", "onClick": ["ReviveCube"]}], [
            mark("Cube", "icon_cube", (-70, 0, 0), None, 32, 32, 26),
            text("Cost", (20, 0, 0), "cost", size=24, w=120, h=40, depth=26, color=CAPTION)],
            position=[-140, -80, 0], oid="reviveCube", active=False),
        button("Button Revive AD", "button_green", "ReviveAD", [140, -80, 0], 240, 70, depth=25, key="revive_ad",
               oid="reviveAD", active=False, size=22),
        button("Button Exit", "button_grey", "Exit", [0, -190, 0], 240, 64, depth=25, key="common_exit", size=22)])
    return panel(name, component, 40, [win], labelDamage=ref("damage"), labelBattleTime=ref("time"),
                 labelReviveCost=ref("cost"), explantion=ref("explain"), buttonReviveCube=ref("reviveCube"),
                 buttonReviveAD=ref("reviveAD"))


def clear_panel(name, component, title_key, points, caption_key, **fields):
    # The two clears: their points on top, the items below, and the way to the lobby or back to the mode.
    win = window(1100, 560, title_key, points + [
        section("Items", (0, 0, 0), "rootTreasure", "treasureGrid", caption_key),
        button("Button Lobby", "button_grey", "MoveLobby", [-140, -210, 0], 220, 64, depth=25, key="common_lobby"),
        button("Button Exit", "button_blue", "Exit", [140, -210, 0], 220, 64, depth=25, key="common_ok")])
    return panel(name, component, 40, [win], treasureGrid=ref("treasureGrid"), rootTreasure=ref("rootTreasure"),
                 **fields)


def panel_challenge_clear():
    return clear_panel("Panel Challenge Clear", "UIPanelChallengeClear", "challenge_clear", [
        text("Score Caption", (0, 195, 0), None, size=20, w=260, depth=22, key="result_score"),
        text("Score", (0, 150, 0), "score", size=40, w=400, h=60, depth=22, color=GOLD),
        mark("Best", "star", (230, 150, 0), "bestMark", 44, 44, 24, active=False)], "result_treasure",
        labelScore=ref("score"), bestMark=ref("bestMark"))


def panel_champion_clear():
    return clear_panel("Panel ChampionMode Clear", "UIPanelChampionModeClear", "champion_clear", [
        text("Current Caption", (-150, 195, 0), None, size=20, w=260, depth=22, key="result_score"),
        text("Current", (-150, 150, 0), "current", size=36, w=300, h=60, depth=22, color=GOLD),
        text("Total Caption", (150, 195, 0), None, size=20, w=260, depth=22, key="result_total_point"),
        text("Total", (150, 150, 0), "total", size=36, w=300, h=60, depth=22)], "result_reward",
        labelTotalPoint=ref("total"), labelCurrentPoint=ref("current"))


def panel_treasure_popup():
    popup = obj("Popup", [sprite("popup", 360, 240, 60), {"type": "UIBoxCollider", "size": [360, 240, 0]},
                          {"type": "UIButton", "onClick": ["FinishPopup"]}], [
        obj("Item", [{"type": "UIPanel", "depth": 61}], position=[0, 30, 0], oid="itemAt"),
        text("Name", (0, -70, 0), "itemName", size=24, w=320, depth=62, color=GOLD)], position=[0, 120, 0],
        oid="popup", active=False)
    return panel("Panel Treasure Popup", "UIPanelTreasurePopup", 60, [popup], kind="None", block=False,
                 create_position_=ref("itemAt"), popup_=ref("popup"), label_item_name_=ref("itemName"))


def panel_tutorial_result():
    items = slots("Items", (0, 20, 0), "items", 46)
    items["components"].append({"type": "UIRewardItemList", "grid": ref("items")})
    win = window(1100, 460, "tutorial_result", [
        items,
        button("Button OK", "button_blue", "OnOK", [0, -170, 0], 220, 64, depth=25, key="common_ok")])
    return panel("Panel Tutorial Result", "UIPanelTutorialResult", 45, [win], itemList=ref("items"))


# A notice shows for a few seconds and ends by itself (its fade's end calls FinisiPopup; a tap ends it
# sooner). It stands low in the middle of the screen, clear of the titles, the currency bar and the
# HUD's timer at the top, and between the HUD's stick and its skill buttons.
CLEAR_NOTICE_SECONDS = 3.0


def panel_clear_popup():
    lifetime = {"type": "TweenAlpha", "from": 1, "to": 0, "delay": CLEAR_NOTICE_SECONDS, "duration": 0.4,
                "tweenGroup": 0, "ignoreTimeScale": True, "playOnEnable": True, "onFinished": ["FinisiPopup"]}
    popup = obj("Popup", [sprite("panel_dark", 520, 96, 70), {"type": "UIBoxCollider", "size": [520, 96, 0]},
                          {"type": "UIButton", "onClick": ["FinisiPopup"]}, lifetime], [
        text("Title", (0, 20, 0), "title", size=24, w=480, h=34, depth=72, color=GOLD),
        text("Message", (0, -20, 0), "message", size=20, w=480, h=30, depth=72)], position=[0, -250, 0],
        oid="popup", active=False)
    t = panel("Panel Clear Popup", "UIPanelClearPopup", 70, [popup], kind="None", block=False,
              popupObj=ref("popup"), labelTitle=ref("title"), labelMessage=ref("message"))
    t["components"].insert(0, {"type": "AudioSource", "playOnAwake": False})
    return t


def fix_slider_id(t):
    # The slider object carries the id the panel refers to.
    def walk(o):
        if o.get("name") == "Slider":
            o["id"] = "slider_"
        for c in o.get("children", []):
            walk(c)
    walk(t)
    return t


TEMPLATES = {
    "Button Field": button_field,
    "Panel Field Enter": panel_field_enter,
    "ButtonDungeon 0": lambda: button_dungeon(0),
    "ButtonDungeon 1": lambda: button_dungeon(1),
    "Panel Dungeon Scroll List": lambda: fix_slider_id(panel_dungeon_scroll()),
    "Button Consumable": button_consumable,
    "Panel Dungeon Enter": panel_dungeon_enter,
    "Panel Challenge Enter": panel_challenge_enter,
    "Dungeon State": dungeon_state,
    "Dungeon Skip Slot": dungeon_skip_slot,
    "Panel Select Mode": panel_select_mode,
    "Champion Info": champion_info,
    "Panel Select Champion": panel_select_champion,
    "Panel ChampionMode Enter": panel_champion_enter,
    "Panel Dungeon Victory": panel_dungeon_victory,
    "Panel Dungeon Defeat": lambda: panel_defeat("Panel Dungeon Defeat", "UIPanelDungeonDefeat", "dungeon_defeat"),
    "Panel Challenge Defeat": lambda: panel_defeat("Panel Challenge Defeat", "UIPanelChallengeDefeat",
                                                   "challenge_defeat"),
    "Panel ChampionMode Defeat": lambda: panel_defeat("Panel ChampionMode Defeat", "UIPanelChampionModeDefeat",
                                                      "champion_defeat"),
    "Panel Challenge Clear": panel_challenge_clear,
    "Panel ChampionMode Clear": panel_champion_clear,
    "Panel Treasure Popup": panel_treasure_popup,
    "Panel Tutorial Result": panel_tutorial_result,
    "Panel Clear Popup": panel_clear_popup,
}


ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")

# English texts of the keys these screens show; a key the table already has keeps its row.
TEXTS = {
    "difficulty_ progress": "In progress",
    "current_character_level": "Your level: {0}",
    "minimum_demand_level": "Required level: {0}",
    "best_score": "Best score",
    "ranking_title": "Rank",
    "select_mode_title": "Arena",
    "challenge_title": "Infinite Arena",
    "challenge_start": "Start",
    "challenge_clear": "Challenge over",
    "challenge_defeat": "Defeated",
    "champion_select_title": "Champions",
    "champion_list_reset": "New champions (5 cubes)",
    "champion_list_reset_msg": "Draw five new champions for 5 cubes?",
    "champion_reward_list": "Possible rewards",
    "champion_hint_buy": "Buy hint (1000 gold)",
    "champion_fight": "Fight",
    "champion_clear": "Champion defeated",
    "champion_defeat": "Defeated",
    "common_checkpoint": "Checkpoint",
    "common_choose": "Take",
    "common_exit": "Leave",
    "common_lobby": "Lobby",
    "dungeon_enter_normal": "Enter",
    "dungeon_enter_advanced": "Advanced",
    "dungeon_victory": "Victory",
    "dungeon_defeat": "Defeat",
    "result_score": "Score",
    "result_best_score": "Best",
    "result_time": "Time",
    "result_gold": "Gold",
    "result_damage": "Damage",
    "result_reward": "Rewards",
    "result_treasure": "Treasures",
    "result_total_point": "Total",
    "result_ads_bonus": "Watch: double up",
    "revive_ad": "Watch to revive",
    "revive_explanation": "Revive once and fight on.",
    "tutorial_result": "Tutorial cleared",
    "daily_mission_complete": "Daily mission complete",
    "weekly_mission_complete": "Weekly mission complete",
    "achievements_complete": "Achievement complete",
}


def read_csv(name):
    with open(os.path.join(ASSETS, "CSV", name), encoding="utf-8") as f:
        return list(csv.DictReader(f))


def design_texts():
    out = {}
    for i, row in enumerate(read_csv("Dungeon.csv")):
        out["dungeon_name_" + row["id"]] = "Dungeon %d" % (i + 1)
    for row in read_csv("ChampionMonster.csv"):
        out[row["hintKey1"]] = "It strikes hardest right after it blocks."
        out[row["hintKey2"]] = "It leaves an opening after its third attack."
    return out


def append_texts():
    table = os.path.join(ASSETS, "Localization", "Localization.csv")
    with open(table, encoding="utf-8") as f:
        rows = list(csv.reader(f))
    width = len(rows[0])
    have = {row[0] for row in rows if row}
    wanted = dict(TEXTS)
    wanted.update(design_texts())
    new = [[key, value] + [""] * (width - 2) for key, value in wanted.items() if key not in have]
    if new:
        with open(table, "a", encoding="utf-8", newline="") as f:
            csv.writer(f, lineterminator="\n").writerows(new)


def main():
    append_texts()
    for name, make in TEMPLATES.items():
        t = make()
        t["name"] = name
        with open(os.path.join(OUT, name + ".template.json"), "w", encoding="utf-8") as f:
            json.dump(t, f, indent=2, ensure_ascii=False)
            f.write("\n")


if __name__ == "__main__":
    main()
