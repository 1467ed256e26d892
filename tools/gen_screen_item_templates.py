#!/usr/bin/env python3
"""Writes the item screens' templates under assets/UI/: the item slot button, the inventory cell and the
item panels. Laid out for a 1280 x 720 screen in UI units, on the layer "UI", with sprites of the
placeholder atlas "Common", using the shape helpers of gen_ui_templates.py.
Run from the repository root: python3 tools/gen_screen_item_templates.py; commit the output."""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_ui_templates import CAPTION, OUT, button, label, obj, panel_base, sprite, tween_alpha, tween_scale  # noqa: E402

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
        obj("Sprite Tier", [sprite("frame_tier_1", SLOT, SLOT, 4)], active=False),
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


TEMPLATES = {
    "Button Item": button_item,
}


def main():
    for name, make in TEMPLATES.items():
        path = os.path.join(OUT, name + ".template.json")
        with open(path, "w", encoding="utf-8") as f:
            json.dump(make(), f, indent=2)
            f.write("\n")


if __name__ == "__main__":
    main()
