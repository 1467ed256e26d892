#!/usr/bin/env python3
"""Writes the store, mission, reward and ranking screens' templates under assets/UI/ (panels, their list
rows and the reward pop-ups), laid out like the framework's templates (see gen_ui_templates.py, whose
helpers it uses). Run from the repository root; commit the output."""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_ui_templates import (CAPTION, PRICE_BUTTON, alarm_flags, button, label, obj, panel_base, red_dot,  # noqa: E402
                              sprite, tween_alpha, tween_scale)

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "UI")

# Product types as the code numbers them.
PRODUCT_PACKAGE, PRODUCT_CUBE, PRODUCT_GOLD, PRODUCT_STAMINA, PRODUCT_CASH_PACKAGE = 3, 1, 2, 6, 7


def texture(w, h, depth):
    return {"type": "UITexture", "width": w, "height": h, "depth": depth}


def collider(w, h):
    return {"type": "UIBoxCollider", "size": [w, h, 0]}


def text(name, pos, oid=None, key=None, value="", size=22, w=200, h=36, depth=20, color="FFFFFF", active=True,
         extra=None):
    return obj(name, [label(key=key, text=None if key else value, size=size, w=w, h=h, depth=depth, color=color,
                            extra=extra)], position=pos, oid=oid, active=active)


def mark(name, sprite_name, pos, oid, w=28, h=28, depth=30, active=False):
    return obj(name, [sprite(sprite_name, w, h, depth, sliced=False)], position=pos, oid=oid, active=active)


def progress(name, pos, oid, w=260, h=22, depth=20):
    # A darker green, so the white count over a full bar reads.
    fill = obj("Fill", [sprite("bar_fill_green", w, h, depth + 1, color="8C8C8C", border=None,
                               extra={"spriteType": "Filled"})], oid=oid + "Fill")
    return obj(name, [sprite("bar_back", w, h, depth, border=None), {"type": "UISlider", "foregroundWidget": {"ref": oid + "Fill"},
                                                         "value": 0}], [fill], position=pos, oid=oid)


def scroll_list(name, pos, w, h, depth, view_id, grid_id, cell_w, cell_h, per_line=0, arrangement="Horizontal",
                movement="Vertical"):
    grid = obj("Grid", [{"type": "UIGrid", "arrangement": arrangement, "cellWidth": cell_w, "cellHeight": cell_h,
                         "maxPerLine": per_line, "pivot": "TopLeft", "hideInactive": True}],
               position=[-w / 2 + cell_w / 2, h / 2 - cell_h / 2, 0], oid=grid_id)
    return obj(name, [{"type": "UIPanel", "depth": depth, "clipping": "Clip", "clipRegion": [0, 0, w, h]},
                      {"type": "UIScrollView", "movement": movement}], [grid], position=pos, oid=view_id)


def row_background(w, h, depth, name="slot"):
    return [sprite(name, w, h, depth), collider(w, h), {"type": "UIDragScrollView"}]


def window(w, h, children, depth=1):
    return obj("Window", [tween_scale()], [obj("Background", [sprite("popup", w, h, depth, border=24), collider(w, h)])]
               + children)


def close_button(handler, pos, depth=40):
    return obj("Button Close", [sprite("close", 56, 56, depth, sliced=False), collider(56, 56),
                                {"type": "UIButton", "onClick": [handler]}], position=pos)


# ---- reward pop-ups and currency widgets ----

def item_list(oid, grid_id, pos, cell=110, per_line=5):
    grid = obj("Grid", [{"type": "UIGrid", "cellWidth": cell, "cellHeight": cell, "maxPerLine": per_line,
                         "pivot": "Center", "hideInactive": True}], oid=grid_id)
    return obj("Item List", [{"type": "UIRewardItemList", "grid": {"ref": grid_id}}], [grid], position=pos, oid=oid)


def panel_reward_popup():
    children = [
        text("Message", [0, 150, 0], oid="label", size=30, w=600, h=50, depth=5, color="FFE27A"),
        item_list("itemList", "itemGrid", [0, 20, 0]),
        button("Button OK", "button_blue", "OnOK", [0, -160, 0], 180, 70, depth=10, key="common_ok"),
    ]
    return obj("Panel Reward Popup", [{"type": "UIPanel", "depth": 60}, {"type": "AudioSource", "playOnAwake": False},
                                      panel_base("Popup", "None", True, "UIPanelRewardPopup", label={"ref": "label"},
                                                 itemList={"ref": "itemList"}, defaultSoundClip="Sound/UI/reward",
                                                 soundClips=[], audioSource={"ref": "self"}),
                                      tween_alpha()],
               [window(700, 420, children)], oid="self")


def panel_possibility_popup():
    children = [
        text("Title", [0, 170, 0], oid="title", size=30, w=600, h=50, depth=5, color="FFE27A"),
        text("Message", [0, 120, 0], oid="message", size=22, w=600, h=40, depth=5),
        item_list("itemList", "itemGrid", [0, 10, 0]),
        button("Button OK", "button_blue", "OnOK", [0, -170, 0], 180, 70, depth=10, key="common_ok"),
        close_button("OnClose", [330, 190, 0]),
    ]
    return obj("Panel RewardPossibilityPopup",
               [{"type": "UIPanel", "depth": 60},
                panel_base("Popup", "None", True, "UIPanelRewardPossibilityPopup", labelTitle={"ref": "title"},
                           labelMessage={"ref": "message"}, itemList={"ref": "itemList"}), tween_alpha()],
               [window(720, 460, children)])


def asset_bar(pos, depth=40):
    """The currency bar: stamina with its timer, advanced tickets, gold and cubes, each with a store button."""
    def cell(name, icon, x, oid, handler, w=190):
        return obj(name, [sprite("panel_dark", w, 44, depth), collider(w, 44), {"type": "UIButton", "onClick": [handler]}],
                   [obj("Icon", [sprite(icon, 36, 36, depth + 1, sliced=False)], position=[-w / 2 + 24, 0, 0]),
                    text("Label", [12, 0, 0], oid=oid, size=20, w=w - 60, h=32, depth=depth + 1)],
                   position=[x, 0, 0])
    stamina = cell("Stamina", "currency_4", -300, "stamina", "OpenStoreStamina", w=230)
    stamina["children"].append(text("State", [0, -34, 0], oid="staminaState", size=16, w=180, h=24, depth=depth + 1))
    return obj("Asset Bar", [{"type": "UIAsset", "labelStamina": {"ref": "stamina"}, "labelStaminaState": {"ref": "staminaState"},
                              "labelAdvancedTicket": {"ref": "ticket"}, "labelGold": {"ref": "gold"},
                              "labelCube": {"ref": "cube"}}],
               [stamina, cell("Advanced Ticket", "currency_3", -90, "ticket", "OpenAdvancedTicket"),
                cell("Gold", "currency_1", 110, "gold", "OpenStoreGold"),
                cell("Cube", "currency_2", 310, "cube", "OpenStoreCube")], position=pos)


# ---- store ----

STORE_TABS = [("Package", PRODUCT_PACKAGE, "ShowChest", "store_tab_package"),
              ("Cube", PRODUCT_CUBE, "ShowGem", "store_tab_cube"),
              ("Gold", PRODUCT_GOLD, "ShowGold", "store_tab_gold"),
              ("Stamina", PRODUCT_STAMINA, "ShowStamina", "store_tab_stamina"),
              ("Cash Package", PRODUCT_CASH_PACKAGE, "ShowCashPakage", "store_tab_cash_package")]


def tab_toggle(name, handler, key, pos, oid, group, w=200, h=64, depth=20):
    on = obj("On", [sprite("tab_on", w, h, depth + 1),
                    {"type": "TweenAlpha", "enabled": False, "from": 0, "to": 1, "duration": 0.1, "ignoreTimeScale": True}],
             oid=oid + "On")
    caption = obj("Label", [label(key=key, size=22, w=w - 12, h=h - 16, depth=depth + 2, color=CAPTION)])
    return obj(name, [sprite("tab_off", w, h, depth), collider(w, h),
                      {"type": "UIToggleDefault", "group": group, "tweens": [{"ref": oid + "On"}], "onSelect": [handler]}],
               [on, caption], position=pos, oid=oid)


def panel_item_store():
    # Everything stays above the lobby's tab bar (the bottom 88 units): the tabs close up so that the free
    # reward fits under them, and the products' view ends at the bar.
    tabs = [tab_toggle("Tab " + name, handler, key, [-520, 205 - 66 * i, 0], f"tab{i}", 31)
            for i, (name, _, handler, key) in enumerate(STORE_TABS)]
    toggles = [{"type": kind, "toggle": {"ref": f"tab{i}"}} for i, (_, kind, _, _) in enumerate(STORE_TABS)]
    view = scroll_list("Products", [100, -26, 0], 1000, 480, 12, "view", "grid", 240, 320, per_line=4)
    return obj("Panel ItemStore", [{"type": "UIPanel", "depth": 10},
                                   panel_base("MainLobby", "None", False, "UIPanelItemStore", toggles=toggles,
                                              scrollView={"ref": "view"}, grid={"ref": "grid"}), tween_alpha()],
               [obj("Background", [sprite("panel_dark", 1280, 556, 1), collider(1280, 556)], position=[0, 2, 0]),
                asset_bar([60, 320, 0])] + tabs + [view, free_reward_holder([-520, -183, 0])])


def free_reward_holder(pos):
    """Where a screen places the free reward button: the button template, nested."""
    holder = button_free_reward()
    holder["position"] = pos
    return holder


def button_store():
    buy = obj("Button Buy", [sprite("button_green", 190, 56, 24, color=PRICE_BUTTON), collider(190, 56), {"type": "UIButton", "onClick": ["OnBuy"]}],
              [obj("Price Icon", [texture(36, 36, 25)], position=[-66, 0, 0], oid="priceIcon"),
               text("Price", [16, 0, 0], oid="price", size=22, w=130, h=40, depth=25, color="FFD54A")],
              position=[0, -120, 0], oid="buy")
    picture = obj("Picture", [texture(160, 140, 22), collider(160, 140), {"type": "UIButton", "onClick": ["ShowStorePopup"]},
                              {"type": "UIDragScrollView"}], position=[0, 30, 0], oid="icon")
    return obj("Button Store", row_background(224, 304, 20) + [
        {"type": "UIButtonStore", "spriteIcon": {"ref": "icon"}, "spritePrice": {"ref": "priceIcon"},
         "labelPrice": {"ref": "price"}, "labelProductReward": {"ref": "reward"}, "labelProductName": {"ref": "name"},
         "labelEndTime": {"ref": "endTime"}, "buttonBuy": {"ref": "buy"}, "soldOut": {"ref": "soldOut"},
         "up": {"ref": "up"}}],
        [text("Name", [0, 126, 0], oid="name", size=22, w=210, h=34, depth=23, color="FFE27A"),
         picture,
         text("Reward", [0, -62, 0], oid="reward", size=18, w=210, h=30, depth=23),
         text("End Time", [0, 96, 0], oid="endTime", size=16, w=210, h=24, depth=23, color="7FE0FF", active=False),
         buy,
         obj("Sold Out", [sprite("panel_dark", 224, 304, 40, color="000000C0")],
             [text("Label", [0, 0, 0], key="store_sold_out", size=30, w=200, h=50, depth=41, color="FF6A6A")],
             oid="soldOut", active=False),
         mark("Up", "dot_red", [96, 136, 0], "up")])


def panel_store_popup():
    children = [
        obj("Picture", [texture(200, 170, 5)], position=[0, 90, 0], oid="icon"),
        text("Name", [0, -20, 0], oid="name", size=30, w=560, h=46, depth=5, color="FFE27A"),
        text("Desc", [0, -90, 0], oid="desc", size=20, w=560, h=90, depth=5, extra={"multiLine": True}),
        button("Button OK", "button_blue", "OnClose", [0, -180, 0], 180, 64, depth=10, key="common_ok"),
    ]
    return obj("Panel StorePopup", [{"type": "UIPanel", "depth": 50},
                                    panel_base("Popup", "None", True, "UIPanelStorePopup", iconImage={"ref": "icon"},
                                               labelName={"ref": "name"}, labelDesc={"ref": "desc"}), tween_alpha()],
               [window(640, 460, children)])


def panel_special_package():
    # The currency drawn on the button belongs to it, so it is drawn with it and above it.
    buy_with_icon = button("Button Buy", "button_green", "OnBuy", [0, -170, 0], 240, 72, depth=10, text="",
                           label_id="price", color=PRICE_BUTTON, caption_color="FFD54A")
    buy_with_icon["children"].insert(0, obj("Price Icon", [texture(36, 36, 12)], position=[-72, 0, 0], oid="priceIcon"))
    grid = obj("Grid", [{"type": "UIGrid", "cellWidth": 150, "cellHeight": 170, "pivot": "Center",
                         "hideInactive": True}], position=[0, 20, 0], oid="grid")
    children = [
        text("Name", [0, 190, 0], oid="name", size=32, w=700, h=50, depth=5, color="FFE27A"),
        grid,
        buy_with_icon,
        close_button("OnClose", [380, 210, 0]),
    ]
    return obj("Panel SpecialCashPackage", [{"type": "UIPanel", "depth": 45},
                                            panel_base("Main", "None", True, "UIPanelSpecialPackage",
                                                       labelProductName={"ref": "name"}, labelPrice={"ref": "price"},
                                                       spritePrice={"ref": "priceIcon"}, grid={"ref": "grid"}),
                                            tween_alpha()],
               [window(820, 500, children)])


def button_package():
    return obj("Button Package", [{"type": "UIButtonPackage", "labelItemName": {"ref": "name"},
                                   "imagePivot": {"ref": "pivot"}}],
               [obj("Pivot", [], position=[0, 20, 0], oid="pivot"),
                text("Name", [0, -60, 0], oid="name", size=18, w=140, h=30, depth=52)])


def panel_purchase_popup():
    info = obj("Info", [], [text("Name", [60, 20, 0], oid="itemName", size=22, w=300, h=36, depth=6),
                            text("Count", [60, -20, 0], oid="count", size=20, w=300, h=32, depth=6),
                            text("Total", [60, -56, 0], oid="total", size=20, w=300, h=32, depth=6)],
               oid="info", active=False)
    price = obj("Price", [], [obj("Icon", [sprite("currency_1", 40, 40, 6, sliced=False)], position=[-70, 0, 0],
                                  oid="currencyIcon"),
                              text("Label", [20, 0, 0], oid="currency", size=28, w=160, h=44, depth=6)],
                position=[0, -60, 0])
    children = [
        text("Title", [0, 150, 0], oid="title", size=30, w=560, h=46, depth=5, color="FFE27A"),
        text("Message", [0, 50, 0], oid="message", size=22, w=560, h=100, depth=5, extra={"multiLine": True}),
        obj("Button Parent", [], oid="buttonParent"), info, price,
        button("Button OK", "button_blue", "OnOK", [110, -160, 0], 180, 64, depth=10, key="common_ok"),
        button("Button Cancel", "button_grey", "OnClose", [-110, -160, 0], 180, 64, depth=10, key="common_cancel"),
    ]
    return obj("Panel Purchase Popup", [{"type": "UIPanel", "depth": 55},
                                        panel_base("Popup", "None", True, "UIPanelPurchasePopup", info={"ref": "info"},
                                                   labelTitle={"ref": "title"}, labelMessage={"ref": "message"},
                                                   currencyIcon={"ref": "currencyIcon"},
                                                   labelCurrency={"ref": "currency"},
                                                   buttonParent={"ref": "buttonParent"},
                                                   labelName={"ref": "itemName"}, labelCount={"ref": "count"},
                                                   labelTotalCount={"ref": "total"}), tween_alpha()],
               [window(640, 420, children)])


# ---- missions ----

MISSION_TABS = [("Daily", "OnDailyMission", "mission_tab_daily"), ("Weekly", "OnWeeklyMission", "mission_tab_weekly"),
                ("Achievement", "OnAchievement", "mission_tab_achievement")]


def panel_mission():
    tabs = []
    for i, (name, handler, key) in enumerate(MISSION_TABS):
        tab = tab_toggle("Tab " + name, handler, key, [-520, 205 - 80 * i, 0], f"tab{i}", 32)
        tab["children"].append(mark("Up", "dot_red", [88, 24, 0], f"up{i}", depth=24))
        if i == 0:
            tab["components"][2]["startsActive"] = True
        tabs.append(tab)
    # Above the lobby's tab bar (the bottom 88 units), as the store.
    view = scroll_list("Rows", [100, -26, 0], 1000, 480, 12, "scroll", "grid", 1000, 120, per_line=1)
    return obj("Panel Mission", [{"type": "UIPanel", "depth": 10},
                                 panel_base("MainLobby", "None", False, "UIPanelMission", grid={"ref": "grid"},
                                            scroll={"ref": "scroll"},
                                            spriteUps=[{"ref": f"up{i}"} for i in range(3)]), tween_alpha()],
               [obj("Background", [sprite("panel_dark", 1280, 556, 1), collider(1280, 556)], position=[0, 2, 0]),
                asset_bar([60, 320, 0])] + tabs + [view])


def reward_grid(oid, x):
    return obj("Rewards", [{"type": "UIGrid", "cellWidth": 100, "cellHeight": 100, "pivot": "Center",
                            "hideInactive": True}], position=[x, 0, 0], oid=oid)


def claim_button(oid, x, handler="OnReward", key="mission_reward"):
    return button("Button Reward", "button_green", handler, [x, 0, 0], 150, 64, depth=25, key=key, oid=oid,
                  active=False)


def button_mission():
    return obj("Button Mission", row_background(980, 112, 20) + [
        {"type": "UIButtonMission", "rewardGrid": {"ref": "rewards"}, "progress": {"ref": "bar"},
         "labelProgress": {"ref": "progressLabel"}, "title": {"ref": "title"}, "storeButton": {"ref": "store"},
         "rewardButton": {"ref": "reward"}, "waitforReward": {"ref": "wait"}, "clear": {"ref": "clear"}}],
        [text("Title", [-250, 24, 0], oid="title", size=22, w=440, h=34, depth=22, extra={"pivot": "Center"}),
         progress("Progress", [-250, -22, 0], "bar", w=400),
         text("Progress Label", [-250, -22, 0], oid="progressLabel", size=18, w=300, h=26, depth=24),
         reward_grid("rewards", 130),
         claim_button("reward", 400),
         text("Wait", [400, 0, 0], oid="wait", key="mission_wait", size=20, w=150, h=30, depth=23, color="B8B8B8",
              active=False),
         button("Button Store", "button_blue", "OnMoveStore", [400, 0, 0], 150, 64, depth=26, key="mission_store",
                oid="store", active=False),
         obj("Clear", [sprite("panel_dark", 980, 112, 40, color="00000090")],
             [text("Label", [380, 0, 0], key="mission_clear", size=26, w=180, h=40, depth=41, color="8CFF8C")],
             oid="clear", active=False)])


def button_achievement():
    progress_part = obj("Progress Part", [], [progress("Progress", [0, 0, 0], "bar", w=400),
                                              text("Label", [0, 0, 0], oid="progressLabel", size=18, w=300, h=26,
                                                   depth=24)],
                        position=[-250, -22, 0], oid="progressPart")
    return obj("Button Achievement", row_background(980, 112, 20) + [
        {"type": "UIButtonAchievement", "title": {"ref": "title"}, "labelProgress": {"ref": "progressLabel"},
         "progress": {"ref": "bar"}, "rewardInfo": {"ref": "rewards"}, "rewardProgress": {"ref": "progressPart"},
         "rewardButton": {"ref": "reward"}, "clear": {"ref": "clear"}}],
        [text("Title", [-250, 24, 0], oid="title", size=22, w=440, h=34, depth=22),
         progress_part, reward_grid("rewards", 180), claim_button("reward", 400),
         obj("Clear", [sprite("panel_dark", 980, 112, 40, color="00000090")],
             [text("Label", [380, 0, 0], key="mission_clear", size=26, w=180, h=40, depth=41, color="8CFF8C")],
             oid="clear", active=False)])


# ---- daily and free rewards ----

def panel_daily_reward():
    grid = obj("Grid", [{"type": "UIGrid", "cellWidth": 130, "cellHeight": 160, "maxPerLine": 7, "pivot": "Center",
                         "hideInactive": True}], position=[0, 40, 0], oid="grid")
    children = [
        text("Title", [0, 230, 0], key="daily_reward_title", size=32, w=700, h=50, depth=5, color="FFE27A"),
        grid,
        button("Button Reward", "button_green", "OnReward", [0, -220, 0], 220, 70, depth=10, key="daily_reward_claim",
               oid="reward"),
        button("Button Close", "button_grey", "OnClose", [0, -220, 0], 220, 70, depth=10, key="common_close",
               oid="close", active=False),
    ]
    claim = children[2]
    claim["children"].append(red_dot(alarm_flags("DailyReward"), [98, 26, 0], 12, "dot"))
    return obj("Panel Daily Reward", [{"type": "UIPanel", "depth": 40},
                                      panel_base("Main", "None", True, "UIPanelDailyReward",
                                                 buttonReward={"ref": "reward"}, buttonClose={"ref": "close"},
                                                 grid={"ref": "grid"}), tween_alpha()],
               [window(980, 560, children)])


def button_daily_reward():
    return obj("Button DailyReward", [{"type": "UIButtonDailyReward", "object_close_": {"ref": "received"},
                                       "object_highlight_": {"ref": "highlight"}, "image_pivot_": {"ref": "pivot"},
                                       "label_day_": {"ref": "day"}}],
               [obj("Background", [sprite("slot", 120, 150, 42)]),
                obj("Highlight", [sprite("frame", 126, 156, 43, color="FFE27A")], oid="highlight", active=False),
                text("Day", [0, 56, 0], oid="day", size=18, w=110, h=28, depth=44),
                obj("Pivot", [], position=[0, -8, 0], oid="pivot"),
                obj("Received", [sprite("panel_dark", 120, 150, 60, color="000000A0")],
                    [mark("Check", "check", [0, 0, 0], "check", w=60, h=60, depth=61, active=True)],
                    oid="received", active=False)])


def free_reward_parts(depth):
    remain = obj("Remain Time", [], [text("Label", [0, 0, 0], oid="remain", size=18, w=150, h=28, depth=depth)],
                 oid="remainTime", active=False)
    claim = button("Button Reward", "button_green", "OnReward", [0, 0, 0], 140, 52, depth=depth, key="free_reward_claim",
                   oid="claim", size=20, active=False)
    return remain, claim


def button_free_reward():
    """The free reward button other screens place: the current phase's item, its time, its claim."""
    remain, claim = free_reward_parts(46)
    remain["position"] = claim["position"] = [0, -62, 0]
    return obj("Button FreeReward", [sprite("slot", 150, 170, 44), collider(150, 170),
                                     {"type": "UIButton", "onClick": ["OnClick"]},
                                     {"type": "UIButtonFreeReward", "imagePivot": {"ref": "pivot"},
                                      "remainTimeObj": {"ref": "remainTime"}, "buttonRewardObj": {"ref": "claim"},
                                      "labelRemainTime": {"ref": "remain"}}],
               [text("Title", [0, 66, 0], key="free_reward_title", size=18, w=140, h=26, depth=45, color="FFE27A"),
                obj("Pivot", [], position=[0, 10, 0], oid="pivot"), remain, claim])


def panel_free_reward():
    view = scroll_list("Rows", [0, -20, 0], 760, 420, 46, "view", "grid", 760, 110, per_line=1)
    children = [text("Title", [0, 240, 0], key="free_reward_title", size=32, w=600, h=50, depth=5, color="FFE27A"),
                view, close_button("OnClose", [380, 250, 0], depth=48)]
    return obj("Panel FreeReward", [{"type": "UIPanel", "depth": 45},
                                    panel_base("Popup", "None", True, "UIPanelFreeReward", grid={"ref": "grid"},
                                               scrollView={"ref": "view"}), tween_alpha()],
               [window(820, 560, children)])


def button_free_reward_state():
    remain, claim = free_reward_parts(52)
    remain["position"] = [250, 0, 0]
    claim["position"] = [250, 0, 0]
    return obj("Button FreeRewardState", row_background(740, 100, 50) + [
        {"type": "UIButtonFreeRewardState", "imagePivot": {"ref": "pivot"}, "lockObj": {"ref": "lock"},
         "remainTimeObj": {"ref": "remainTime"}, "buttonRewardObj": {"ref": "claim"},
         "labelRemainTime": {"ref": "remain"}, "labelTitle": {"ref": "title"},
         "progressRemainTime": {"ref": "bar"}}],
        [text("Title", [-200, 22, 0], oid="title", size=22, w=260, h=32, depth=52),
         progress("Progress", [-120, -22, 0], "bar", w=260, depth=52),
         obj("Pivot", [], position=[-320, 0, 0], oid="pivot"), remain, claim,
         obj("Lock", [sprite("panel_dark", 740, 100, 60, color="000000A0")],
             [mark("Check", "check", [250, 0, 0], "lockCheck", w=50, h=50, depth=61, active=True)],
             oid="lock", active=False)])


# ---- rankings ----

RANK_TABS = [("Ranking Area", "RankingAreaRecord", "ranking_tab_area"),
             ("Ranking Challenge", "RankingChallenge", "ranking_tab_challenge"),
             ("Ranking Champion", "RankingChampionMode", "ranking_tab_champion"),
             ("Reward Area", "RewardAreaRecord", "ranking_reward_tab_area"),
             ("Reward Challenge", "RewardChallenge", "ranking_reward_tab_challenge"),
             ("Reward Champion", "RewardChampionMode", "ranking_reward_tab_champion")]


def rank_grade(oid, pos, depth):
    return obj("Grade", [{"type": "UIRankingGrade", "sprite_line_": {"ref": oid + "Line"},
                          "label_grade_": {"ref": oid + "Label"}}],
               [obj("Line", [sprite("frame", 120, 40, depth)], oid=oid + "Line", active=False),
                text("Label", [0, 0, 0], oid=oid + "Label", size=18, w=110, h=30, depth=depth + 1, active=False)],
               position=pos, oid=oid)


def ranking_info(i, pos):
    p = f"info{i}"
    return obj(f"Summary {i + 1}", [sprite("panel", 340, 120, 20),
                                    {"type": "UIRankingInfo", "label_title_": {"ref": p + "Title"},
                                     "label_rank_": {"ref": p + "Rank"}, "label_score_": {"ref": p + "Score"},
                                     "ranking_grade_": {"ref": p + "Grade"}}],
               [text("Title", [0, 38, 0], oid=p + "Title", size=22, w=320, h=32, depth=21, color="FFE27A"),
                text("Rank", [-40, 0, 0], oid=p + "Rank", size=20, w=220, h=30, depth=21),
                text("Score", [0, -36, 0], oid=p + "Score", size=18, w=320, h=28, depth=21),
                rank_grade(p + "Grade", [120, 0, 0], 22)], position=pos, oid=p)


def wrap_list(name, view_id, wrap_id, pos, item):
    # The first row's top at the clip's top; the clip ends at the lobby's tab bar.
    wrap = obj("Wrap", [{"type": "UIWrapContentExtension", "itemSize": item, "cullContent": False}],
               position=[0, 180 - item / 2, 0], oid=wrap_id)
    return obj(name, [{"type": "UIPanel", "depth": 24, "clipping": "Clip", "clipRegion": [0, 0, 900, 360]},
                      {"type": "UIScrollView", "movement": "Vertical"}], [wrap], position=pos, oid=view_id,
               active=False)


def panel_ranking():
    tabs = []
    for i, (name, handler, key) in enumerate(RANK_TABS):
        tab = tab_toggle("Tab " + name, handler, key, [-540, 210 - 70 * i, 0], f"tab{i}", 33, w=180, h=58)
        if handler == "RewardAreaRecord":
            tab["components"][2]["startsActive"] = True
        tabs.append(tab)
    infos = [ranking_info(i, [-255 + 360 * i, 190, 0]) for i in range(3)]
    return obj("Panel Ranking", [{"type": "UIPanel", "depth": 10},
                                 panel_base("MainLobby", "None", False, "UIPanelRankingStatus",
                                            ranking_infos_=[{"ref": f"info{i}"} for i in range(3)],
                                            scroll_view_ranking_={"ref": "rankingView"},
                                            wrap_content_ranking_={"ref": "rankingWrap"},
                                            scroll_view_reward_={"ref": "rewardView"},
                                            wrap_content_reward_={"ref": "rewardWrap"},
                                            button_prev_season_info_={"ref": "prevSeason"},
                                            label_season_remain_time_={"ref": "remain"}), tween_alpha()],
               [obj("Background", [sprite("panel_dark", 1280, 556, 1), collider(1280, 556)], position=[0, 2, 0]),
                text("Remain", [100, 270, 0], oid="remain", size=20, w=600, h=30, depth=21, color="7FE0FF",
                     active=False),
                obj("Previous Season", [sprite("button_blue", 200, 50, 21)],
                    [text("Label", [0, 0, 0], key="ranking_prev_season", size=18, w=190, h=40, depth=22,
                          color=CAPTION)], position=[520, 270, 0], oid="prevSeason", active=False)]
               + tabs + infos
               + [wrap_list("Ranking List", "rankingView", "rankingWrap", [100, -92, 0], 80),
                  wrap_list("Reward List", "rewardView", "rewardWrap", [100, -92, 0], 110)])


def button_ranking():
    return obj("Button Ranking", row_background(880, 74, 30) + [
        {"type": "UIButtonRanking", "label_rank_": {"ref": "rank"}, "label_score_": {"ref": "score"},
         "label_name_": {"ref": "name"}, "ranking_grade_": {"ref": "grade"}}],
        [text("Rank", [-360, 0, 0], oid="rank", size=22, w=140, h=32, depth=31),
         text("Name", [-120, 0, 0], oid="name", size=22, w=300, h=32, depth=31),
         text("Score", [180, 0, 0], oid="score", size=20, w=260, h=32, depth=31),
         rank_grade("grade", [370, 0, 0], 32)])


def button_rank_reward():
    grid = obj("Grid", [{"type": "UIGrid", "cellWidth": 100, "cellHeight": 100, "pivot": "Center"}],
               position=[220, 0, 0], oid="grid")
    return obj("Button Rank Reward", row_background(880, 104, 30) + [
        {"type": "UIButtonRankReward", "ranking_grade_": {"ref": "grade"}, "label_rank_": {"ref": "condition"},
         "grid_": {"ref": "grid"}}],
        [rank_grade("grade", [-340, 0, 0], 32),
         text("Condition", [-100, 0, 0], oid="condition", size=22, w=300, h=32, depth=31), grid])


def panel_season_result():
    infos = [ranking_info(i, [0, 140 - 130 * i, 0]) for i in range(3)]
    children = infos + [
        button("Button Reward", "button_green", "OnReward", [110, -250, 0], 200, 64, depth=30, key="ranking_season_reward",
               oid="reward", active=False),
        button("Button Back", "button_grey", "OnBack", [-110, -250, 0], 200, 64, depth=30, key="common_back"),
    ]
    return obj("Panel SeasonResult", [{"type": "UIPanel", "depth": 40},
                                      panel_base("Main", "None", True, "UIPanelSeasonResult",
                                                 ranking_infos_=[{"ref": f"info{i}"} for i in range(3)],
                                                 button_reward_={"ref": "reward"}), tween_alpha()],
               [window(560, 620, children)])


# ---- texts ----

LOCALIZATION = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "Localization",
                            "Localization.csv")
CSV = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "CSV")

FIXED_TEXTS = {
    "store_tab_package": "Packages", "store_tab_cube": "Cubes", "store_tab_gold": "Gold",
    "store_tab_stamina": "Stamina", "store_tab_cash_package": "Specials", "store_sold_out": "Sold out",
    "mission_tab_daily": "Daily", "mission_tab_weekly": "Weekly", "mission_tab_achievement": "Achievements",
    "mission_reward": "Claim", "mission_wait": "In progress", "mission_store": "Store", "mission_clear": "Done",
    "daily_reward_title": "Daily reward", "daily_reward_claim": "Claim",
    "free_reward_title": "Free reward", "free_reward_claim": "Claim",
    "ranking_tab_area": "Area ranking", "ranking_tab_challenge": "Challenge ranking",
    "ranking_tab_champion": "Champion ranking", "ranking_reward_tab_area": "Area rewards",
    "ranking_reward_tab_challenge": "Challenge rewards", "ranking_reward_tab_champion": "Champion rewards",
    "ranking_prev_season": "Last season", "ranking_season_reward": "Season reward",
    "type1_ranking": "Area record", "type2_ranking": "Challenge", "type3_ranking": "Champion mode",
    "gagebar": "{0}/{1}",
}

# How a counter reads in a mission or achievement name, with its goal.
COMPLETE_TEXTS = {
    "ConnectTime": "Log in between {0}:00 and {1}:00", "PVEClearCount": "Clear {0} dungeons",
    "MonsterKillCount": "Defeat {0} monsters", "ArmsLevelUp": "Level up weapons {0} times",
    "ArmsUpgrade": "Upgrade weapons {0} times", "DefenceCount": "Block {0} attacks",
    "CounterAttackCount": "Counter {0} attacks", "InfinitePlayCount": "Play the challenge {0} times",
    "BuyWeeklyFlat": "Collect the weekly pass cubes", "BuyMonthFlat": "Collect the monthly pass cubes",
    "DailyMissionClearCount": "Complete {0} daily missions", "ChampionPlayCount": "Fight {0} champions",
    "GoldUseCount": "Spend {0} gold", "Slot01Count": "Buy {0} store specials", "StageClear": "Clear dungeon {0}",
    "CharacterLevel": "Reach level {0}", "ArmsGradeUp": "Raise weapon grades {0} times",
    "ArmsEnhanceGrade": "Enhance a weapon to +{0}", "ArmsEnhanceCount": "Enhance weapons {0} times",
    "AbilityStatsTypeCount": "Learn {0} abilities", "AbilityStatsLevelUpCount": "Level up abilities {0} times",
    "RebornCount": "Be reborn {0} times", "TreasureBoxCount": "Open {0} treasure boxes",
    "InfinitePoint": "Score {0} in the challenge", "ChampionPoint": "Score {0} against champions",
    "AddAdvancedTicketCount": "Gain {0} advanced tickets",
}


def read_rows(name):
    with open(os.path.join(CSV, name + ".csv"), encoding="utf-8") as f:
        lines = [line.rstrip("\n").split(",") for line in f if line.strip()]
    return [dict(zip(lines[0], row)) for row in lines[1:]]


def goal_text(kind, value):
    template = COMPLETE_TEXTS.get(kind, kind + " {0}")
    if kind == "ConnectTime":
        return template.replace("{0}", str(int(value) // 100)).replace("{1}", str(int(value) % 100))
    return template.replace("{0}", value)


def texts():
    """The keys these screens show; appended to the localisation table when it lacks them."""
    out = dict(FIXED_TEXTS)
    for row in read_rows("RepeatMission"):
        out["repeatmission_" + row["id"]] = goal_text(row["completeType"], row["completeValue"])
        if row["completeType"] in ("BuyWeeklyFlat", "BuyMonthFlat"):
            out["repeatmission_%s_1" % row["id"]] = goal_text(row["completeType"], "") + " ({0} days left)"
    for row in read_rows("Achievements"):
        out["achievements_name_%s_%s" % (row["id"], row["phase"])] = goal_text(row["completeType"],
                                                                               row["completeValue"])
    for row in read_rows("RankReward"):
        out[row["textKey"]] = "Grade " + row["grade"]
    return out


def append_texts():
    with open(LOCALIZATION, encoding="utf-8") as f:
        content = f.read()
    header = content.split("\n", 1)[0].split(",")
    have = {line.split(",", 1)[0] for line in content.splitlines()}
    rows = []
    for key, english in texts().items():
        if key in have:
            continue
        value = '"%s"' % english.replace('"', '""') if "," in english else english
        rows.append(",".join([key, value] + [""] * (len(header) - 2)))
    if rows:
        with open(LOCALIZATION, "a", encoding="utf-8") as f:
            if not content.endswith("\n"):
                f.write("\n")
            f.write("\n".join(rows) + "\n")


TEMPLATES = {
    "Panel Reward Popup": panel_reward_popup,
    "Panel RewardPossibilityPopup": panel_possibility_popup,
    "Panel ItemStore": panel_item_store,
    "Button Store": button_store,
    "Panel StorePopup": panel_store_popup,
    "Panel SpecialCashPackage": panel_special_package,
    "Button Package": button_package,
    "Panel Purchase Popup": panel_purchase_popup,
    "Panel Mission": panel_mission,
    "Button Mission": button_mission,
    "Button Achievement": button_achievement,
    "Panel Daily Reward": panel_daily_reward,
    "Button DailyReward": button_daily_reward,
    "Button FreeReward": button_free_reward,
    "Panel FreeReward": panel_free_reward,
    "Button FreeRewardState": button_free_reward_state,
    "Panel Ranking": panel_ranking,
    "Button Ranking": button_ranking,
    "Button Rank Reward": button_rank_reward,
    "Panel SeasonResult": panel_season_result,
}


def main():
    for name, make in TEMPLATES.items():
        with open(os.path.join(OUT, name + ".template.json"), "w", encoding="utf-8") as f:
            json.dump(make(), f, indent=2, ensure_ascii=False)
            f.write("\n")
    append_texts()


if __name__ == "__main__":
    main()
