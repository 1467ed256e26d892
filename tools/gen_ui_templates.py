#!/usr/bin/env python3
"""Writes the panel framework's templates under assets/UI/ (the panel manager, the message box and the
shared panels). Laid out for a 1280 x 720 screen in UI units (origin at the centre), on the layer "UI",
with sprites of the placeholder atlas "Common". Run from the repository root; commit the output."""

import json
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "UI")


def sprite(name, w, h, depth, color=None, sliced=True, border=16, extra=None):
    c = {"type": "UISprite", "atlas": "Common", "spriteName": name, "width": w, "height": h, "depth": depth}
    if sliced:
        c["spriteType"] = "Sliced"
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


def button(name, sprite_name, handler, pos, w, h, depth=10, key=None, text=None, oid=None, label_id=None,
           size=26):
    caption = obj("Label", [label(key=key, text=text, size=size, w=w - 12, h=h - 16, depth=depth + 1)],
                  oid=label_id)
    return obj(name, [sprite(sprite_name, w, h, depth), {"type": "UIBoxCollider", "size": [w, h, 0]},
                      {"type": "UIButton", "onClick": [handler]}], [caption], position=pos, oid=oid)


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
        "lackAsset": "FF4A4A", "abundanceAsset": "FFFFFF",
        "lackChallengeAsset": "FF4A4A", "abundanceChallengeAsset": "7FE0FF",
        "lackPvpAsset": "FF4A4A", "abundancePvpAsset": "FFB347",
        "lackGold": "FF4A4A", "abundanceGold": "FFD54A",
        "lackCube": "FF4A4A", "abundanceCube": "9FE8FF",
        "lackStamina": "FF4A4A", "abundanceStamina": "8CFF8C",
        "lackDefault": "FF4A4A", "abundanceDefault": "FFFFFF",
        "buttomFieldTitleOpen": "FFFFFF", "buttomFieldTitleClose": "8A8A8A",
        "tabButtonDefault": "B8B8B8", "tabButtonSelect": "FFE27A",
        # Grades 1..10 and tiers 1..4, the colours of the frames "frame_grade_N" and "frame_tier_N".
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
    return obj("UISystem", [{"type": "UIRoot", "scalingStyle": "FixedSize", "manualHeight": 720},
                            {"type": "UISystem"}, palette], [camera, block])


def message_box():
    buttons = [
        button("Button OK", "button_blue", "OnOK", [0, 0, 0], 108, 76, key="common_ok", oid="ok"),
        button("Button Cancel", "button_grey", "OnCancel", [-165, 0, 0], 108, 76, key="common_cancel",
               oid="cancel"),
        button("Button Yes", "button_blue", "OnYes", [165, 0, 0], 108, 76, key="common_yes", oid="yes"),
        button("Button No", "button_grey", "OnNo", [-165, 0, 0], 108, 76, key="common_no", oid="no"),
        button("Button Custom 1", "button_green", "OnCustomButton_1", [165, 0, 0], 108, 76, text="",
               oid="custom1", label_id="custom1label"),
        button("Button Custom 2", "button_red", "OnCustomButton_2", [-165, 0, 0], 108, 76, text="",
               oid="custom2", label_id="custom2label"),
    ]
    window = obj("Window", [tween_scale()], [
        obj("Background", [sprite("popup", 760, 420, 1, border=24), {"type": "UIBoxCollider", "size": [760, 420, 0]}]),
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


TEMPLATES = {
    "UISystem": ui_system,
    "Panel MessageBox": message_box,
}


def main():
    for name, make in TEMPLATES.items():
        path = os.path.join(OUT, name + ".template.json")
        with open(path, "w", encoding="utf-8") as f:
            json.dump(make(), f, indent=2)
            f.write("\n")


if __name__ == "__main__":
    main()
