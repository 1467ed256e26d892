"""The placeholder UI atlas "Common": every sprite drawn from simple shapes, packed into one PNG with a
JSON of sprite rects and slice borders. Used by gen_placeholder_assets.py; standard library only."""

import json
import math
import re
import struct
import zlib
from pathlib import Path

# ---------------------------------------------------------------------------------------------------------
# A small RGBA canvas with anti-aliased shapes drawn from signed distances (coverage = 0.5 - distance).


class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [[0.0, 0.0, 0.0, 0.0] for _ in range(w * h)]

    def shape(self, dist, colour, box=None):
        """Paints colour (r, g, b, a in 0..1) where dist(x, y) < 0, over what is there."""
        x0, y0, x1, y1 = box or (0, 0, self.w, self.h)
        x0, y0 = max(0, int(x0) - 1), max(0, int(y0) - 1)
        x1, y1 = min(self.w, int(math.ceil(x1)) + 1), min(self.h, int(math.ceil(y1)) + 1)
        r, g, b, a = colour
        for y in range(y0, y1):
            row = y * self.w
            for x in range(x0, x1):
                cover = 0.5 - dist(x + 0.5, y + 0.5)
                if cover <= 0.0:
                    continue
                k = a * (1.0 if cover >= 1.0 else cover)
                p = self.px[row + x]
                out_a = k + p[3] * (1.0 - k)
                if out_a <= 0.0:
                    continue
                for i, c in enumerate((r, g, b)):
                    p[i] = (c * k + p[i] * p[3] * (1.0 - k)) / out_a
                p[3] = out_a

    def gradient(self, top, bottom):
        """Multiplies the colour by a vertical ramp (light top, darker bottom)."""
        for y in range(self.h):
            k = top + (bottom - top) * y / max(1, self.h - 1)
            for x in range(self.w):
                p = self.px[y * self.w + x]
                p[0], p[1], p[2] = p[0] * k, p[1] * k, p[2] * k

    def rgba_rows(self):
        rows = []
        for y in range(self.h):
            row = bytearray()
            for x in range(self.w):
                p = self.px[y * self.w + x]
                row += bytes(max(0, min(255, int(round(v * 255)))) for v in p)
            rows.append(bytes(row))
        return rows


def rounded_rect(x0, y0, x1, y1, radius):
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    hx, hy = (x1 - x0) / 2 - radius, (y1 - y0) / 2 - radius

    def dist(x, y):
        qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
        outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
        return outside + min(max(qx, qy), 0.0) - radius
    return dist


def circle(cx, cy, radius):
    return lambda x, y: math.hypot(x - cx, y - cy) - radius


def ring(cx, cy, radius, width):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - radius) - width / 2


def line(ax, ay, bx, by, width):
    def dist(x, y):
        dx, dy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / max(dx * dx + dy * dy, 1e-9)))
        return math.hypot(x - ax - t * dx, y - ay - t * dy) - width / 2
    return dist


def polygon(points):
    def dist(x, y):
        d = float("inf")
        inside = False
        n = len(points)
        for i in range(n):
            ax, ay = points[i]
            bx, by = points[(i + 1) % n]
            dx, dy = bx - ax, by - ay
            t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / max(dx * dx + dy * dy, 1e-9)))
            d = min(d, math.hypot(x - ax - t * dx, y - ay - t * dy))
            if (ay > y) != (by > y) and x < ax + (y - ay) * dx / (by - ay):
                inside = not inside
        return -d if inside else d
    return dist


def star_points(cx, cy, outer, inner, n=5):
    pts = []
    for i in range(2 * n):
        r = outer if i % 2 == 0 else inner
        a = -math.pi / 2 + i * math.pi / n
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def shade(colour, k):
    return (colour[0] * k, colour[1] * k, colour[2] * k, colour[3] if len(colour) > 3 else 1.0)


def rgb(r, g, b, a=1.0):
    return (r, g, b, a)


WHITE = rgb(1, 1, 1)

# ---------------------------------------------------------------------------------------------------------
# Sprites. Each maker returns (canvas, border) with border = [left, bottom, right, top] in pixels.


def background(fill, rim, size=48, radius=12, rim_width=3, border=16, gradient=True, hollow=False):
    c = Canvas(size, size)
    if hollow:  # the rim alone, the inside left clear
        c.shape(ring_rect(size, radius, rim_width), rim)
    else:
        c.shape(rounded_rect(0, 0, size, size, radius), rim)
    if not hollow:
        c.shape(rounded_rect(rim_width, rim_width, size - rim_width, size - rim_width, radius - rim_width), fill)
    if gradient:
        c.gradient(1.0, 0.85)
    return c, [border, border, border, border]


BACKGROUNDS = {
    # Panels and pop-ups are dark so that the light texts drawn over them read (tints only darken).
    "panel": lambda: background(rgb(0.27, 0.29, 0.35), rgb(0.55, 0.57, 0.64)),
    "panel_dark": lambda: background(rgb(0.2, 0.21, 0.25, 0.94), rgb(0.45, 0.47, 0.55)),
    "popup": lambda: background(rgb(0.2, 0.22, 0.28), rgb(0.62, 0.52, 0.34), rim_width=5),
    "button": lambda: background(rgb(0.95, 0.95, 0.95), rgb(0.5, 0.5, 0.52), radius=10),
    "button_blue": lambda: background(rgb(0.4, 0.62, 1.0), rgb(0.15, 0.28, 0.55), radius=10),
    "button_red": lambda: background(rgb(0.95, 0.45, 0.4), rgb(0.5, 0.14, 0.12), radius=10),
    "button_green": lambda: background(rgb(0.35, 0.75, 0.38), rgb(0.16, 0.42, 0.18), radius=10),
    "button_grey": lambda: background(rgb(0.6, 0.6, 0.62), rgb(0.35, 0.35, 0.37), radius=10),
    "tab_on": lambda: background(rgb(0.98, 0.9, 0.6), rgb(0.6, 0.45, 0.15), radius=8),
    "tab_off": lambda: background(rgb(0.62, 0.62, 0.67), rgb(0.3, 0.3, 0.34), radius=8),
    "slot": lambda: background(rgb(0.15, 0.15, 0.18, 0.9), rgb(0.4, 0.4, 0.45), radius=8, gradient=False),
    # An outline only: highlights and selection marks lie over what they mark.
    "frame": lambda: background(rgb(0, 0, 0, 0), rgb(0.9, 0.9, 0.9), radius=8, hollow=True, gradient=False),
    "input": lambda: background(rgb(1, 1, 1), rgb(0.55, 0.55, 0.6), radius=6, rim_width=2, border=10,
                                gradient=False),
}


def frame_outline(colour, size=64, width=5):
    c = Canvas(size, size)
    c.shape(ring_rect(size, 10, width), colour)
    c.shape(ring_rect(size, 10, 1.5, inset=width + 0.5), shade(colour, 0.55))
    return c, [14, 14, 14, 14]


def ring_rect(size, radius, width, inset=0.0):
    outer = rounded_rect(inset, inset, size - inset, size - inset, radius)
    return lambda x, y: abs(outer(x, y) + width / 2) - width / 2


GRADE_COLOURS = [rgb(0.7, 0.7, 0.7), rgb(0.45, 0.8, 0.45), rgb(0.35, 0.6, 0.95), rgb(0.7, 0.45, 0.9),
                 rgb(0.95, 0.75, 0.25), rgb(0.95, 0.5, 0.2), rgb(0.9, 0.25, 0.25), rgb(0.3, 0.85, 0.85),
                 rgb(0.95, 0.45, 0.75), rgb(1.0, 0.95, 0.6)]
TIER_COLOURS = [rgb(0.75, 0.75, 0.75), rgb(0.4, 0.75, 0.95), rgb(0.75, 0.45, 0.95), rgb(1.0, 0.8, 0.25)]


def bar(colour, w=32, h=16):
    c = Canvas(w, h)
    c.shape(rounded_rect(0, 0, w, h, h / 2), colour)
    c.gradient(1.0, 0.8)
    return c, [8, 0, 8, 0]


def toggle(on):
    c = Canvas(56, 32)
    c.shape(rounded_rect(0, 0, 56, 32, 16), rgb(0.3, 0.75, 0.35) if on else rgb(0.45, 0.45, 0.5))
    c.shape(circle(40 if on else 16, 16, 12), WHITE)
    return c, [0, 0, 0, 0]


def mark(kind, size=32):
    c = Canvas(size, size)
    s = size
    if kind == "check":
        c.shape(rounded_rect(1, 1, s - 1, s - 1, 5), rgb(0.95, 0.95, 0.95))
        c.shape(line(8, 17, 14, 23, 4), rgb(0.2, 0.6, 0.25))
        c.shape(line(14, 23, 25, 9, 4), rgb(0.2, 0.6, 0.25))
    elif kind == "dot_red":
        c.shape(circle(s / 2, s / 2, s / 2 - 1), WHITE)
        c.shape(circle(s / 2, s / 2, s / 2 - 4), rgb(0.9, 0.15, 0.12))
    elif kind == "lock":
        c.shape(ring(s / 2, 12, 7, 3.5), rgb(0.5, 0.5, 0.55))
        c.shape(rounded_rect(6, 13, s - 6, s - 3, 3), rgb(0.85, 0.7, 0.25))
        c.shape(circle(s / 2, 21, 2.5), rgb(0.3, 0.22, 0.1))
    elif kind == "close":
        c.shape(circle(s / 2, s / 2, s / 2 - 1), rgb(0.8, 0.25, 0.22))
        c.shape(line(10, 10, s - 10, s - 10, 3.5), WHITE)
        c.shape(line(s - 10, 10, 10, s - 10, 3.5), WHITE)
    elif kind.startswith("arrow_"):
        pts = {"arrow_left": [(6, 16), (24, 5), (24, 27)], "arrow_right": [(26, 16), (8, 5), (8, 27)],
               "arrow_up": [(16, 5), (27, 24), (5, 24)], "arrow_down": [(16, 27), (27, 8), (5, 8)]}[kind]
        c.shape(polygon(pts), WHITE)
    elif kind == "star":
        c.shape(polygon(star_points(s / 2, s / 2 + 1, 15, 6.5)), rgb(1.0, 0.82, 0.2))
    elif kind == "star_empty":
        pts = star_points(s / 2, s / 2 + 1, 15, 6.5)
        c.shape(lambda x, y: abs(polygon(pts)(x, y)) - 1.2, rgb(0.6, 0.6, 0.6))
    return c, [0, 0, 0, 0]


def plain(kind):
    if kind == "white":
        c = Canvas(8, 8)
        c.shape(lambda x, y: -1.0, WHITE)
        return c, [2, 2, 2, 2]
    c = Canvas(64, 64)
    if kind == "circle":
        c.shape(circle(32, 32, 31), WHITE)
    elif kind == "ring":
        c.shape(ring(32, 32, 28, 5), WHITE)
    elif kind == "gradient":
        for y in range(64):
            for x in range(64):
                c.px[y * 64 + x] = [1.0, 1.0, 1.0, 1.0 - y / 63.0]
    return c, [0, 0, 0, 0]


# ---------------------------------------------------------------------------------------------------------
# Icons: one simple glyph per family, on a dark rounded tile.


def tile(colour=rgb(0.22, 0.23, 0.27)):
    c = Canvas(64, 64)
    c.shape(rounded_rect(1, 1, 63, 63, 10), colour)
    c.gradient(1.15, 0.85)
    return c


METAL = rgb(0.82, 0.84, 0.88)
WOOD = rgb(0.55, 0.36, 0.18)


def weapon_glyph(c, kind, tint):
    if kind == "Sword":
        c.shape(line(18, 46, 48, 12, 7), tint)
        c.shape(line(14, 38, 26, 50, 4), WOOD)
        c.shape(line(10, 54, 18, 46, 4), WOOD)
    elif kind == "OnehandSword":
        c.shape(line(24, 42, 46, 18, 5), tint)
        c.shape(line(20, 36, 30, 46, 3.5), WOOD)
        c.shape(rounded_rect(8, 30, 26, 56, 6), shade(tint, 0.7))
    elif kind == "Axe":
        c.shape(line(20, 54, 40, 12, 4), WOOD)
        c.shape(polygon([(36, 10), (54, 16), (50, 34), (38, 26)]), tint)
    elif kind == "Polearm":
        c.shape(line(12, 56, 46, 18, 3.5), WOOD)
        c.shape(polygon([(44, 12), (56, 8), (52, 20), (46, 22)]), tint)
    else:
        c.shape(circle(32, 32, 14), tint)


def armor_glyph(c, kind, tint):
    k = kind.lower()
    if k == "headgear":
        c.shape(lambda x, y: max(circle(32, 34, 18)(x, y), y - 36), tint)
        c.shape(rounded_rect(14, 34, 50, 40, 2), shade(tint, 0.7))
    elif k == "shoulders":
        c.shape(circle(20, 30, 12), tint)
        c.shape(circle(44, 30, 12), tint)
    elif k == "chest":
        c.shape(polygon([(16, 14), (48, 14), (52, 24), (44, 26), (44, 52), (20, 52), (20, 26), (12, 24)]), tint)
    elif k == "gloves":
        c.shape(rounded_rect(20, 24, 42, 52, 6), tint)
        c.shape(rounded_rect(40, 28, 50, 40, 4), tint)
        c.shape(rounded_rect(20, 12, 42, 30, 4), shade(tint, 0.85))
    elif k == "bracer":
        c.shape(rounded_rect(18, 16, 46, 48, 6), tint)
        c.shape(rounded_rect(18, 28, 46, 34, 1), shade(tint, 0.6))
    elif k == "belt":
        c.shape(rounded_rect(8, 26, 56, 38, 3), tint)
        c.shape(ring(32, 32, 7, 3), rgb(0.9, 0.8, 0.3))
    elif k == "leggings":
        c.shape(polygon([(18, 12), (46, 12), (48, 54), (36, 54), (32, 28), (28, 54), (16, 54)]), tint)
    elif k == "boots":
        c.shape(polygon([(20, 12), (34, 12), (34, 40), (52, 44), (52, 54), (20, 54)]), tint)
    else:
        c.shape(circle(32, 32, 14), tint)


def figure_glyph(c, tint):
    c.shape(circle(32, 22, 10), rgb(0.85, 0.72, 0.6))
    c.shape(lambda x, y: max(circle(32, 58, 22)(x, y), y - 56), tint)


def icon(family, key, tint):
    c = tile()
    if family == "weapon":
        weapon_glyph(c, key, tint)
    elif family == "armor":
        armor_glyph(c, key, tint)
    elif family == "avatar":
        figure_glyph(c, tint)
    elif family == "currency":
        if key == "91000":  # cubes
            c.shape(polygon([(32, 10), (52, 22), (52, 42), (32, 54), (12, 42), (12, 22)]), rgb(0.35, 0.7, 1.0))
            c.shape(line(32, 32, 32, 54, 2), rgb(0.2, 0.4, 0.7))
            c.shape(line(12, 22, 32, 32, 2), rgb(0.2, 0.4, 0.7))
            c.shape(line(52, 22, 32, 32, 2), rgb(0.2, 0.4, 0.7))
        elif key == "93000":  # tickets
            c.shape(rounded_rect(8, 18, 56, 46, 4), rgb(0.9, 0.45, 0.3))
            c.shape(line(40, 20, 40, 44, 2), rgb(1, 0.9, 0.8))
        elif key == "94000":  # stamina
            c.shape(polygon([(36, 8), (18, 36), (30, 36), (26, 56), (46, 26), (34, 26)]), rgb(0.45, 0.9, 0.35))
        else:  # gold and anything else
            c.shape(circle(32, 32, 20), rgb(0.95, 0.78, 0.2))
            c.shape(ring(32, 32, 14, 2.5), rgb(0.7, 0.52, 0.1))
    elif family == "consumable":
        c.shape(rounded_rect(26, 10, 38, 22, 2), rgb(0.6, 0.45, 0.3))
        c.shape(circle(32, 38, 16), tint)
        c.shape(circle(26, 33, 4), rgb(1, 1, 1, 0.6))
    elif family == "combinable":
        c.shape(polygon([(32, 8), (50, 28), (32, 56), (14, 28)]), tint)
        c.shape(polygon([(32, 8), (40, 28), (32, 56), (24, 28)]), shade(tint, 1.25))
    elif family == "ability":
        c.shape(ring(32, 32, 19, 4), tint)
        c.shape(polygon(star_points(32, 33, 12, 5, 4)), tint)
    elif family == "exp":
        c.shape(circle(32, 32, 20), rgb(0.6, 0.4, 0.95))
        c.shape(polygon(star_points(32, 33, 13, 5.5)), rgb(1, 1, 1))
    elif family == "skill":
        c.shape(circle(32, 32, 24), tint)
        arrow = {"left": [(14, 32), (36, 18), (36, 46)], "right": [(50, 32), (28, 18), (28, 46)],
                 "up": [(32, 12), (46, 36), (18, 36)]}.get(key)
        if arrow:
            c.shape(polygon(arrow), WHITE)
        else:
            c.shape(polygon(star_points(32, 33, 14, 6)), WHITE)
    elif family == "product":
        c.shape(rounded_rect(12, 26, 52, 54, 4), rgb(0.65, 0.42, 0.2))
        c.shape(rounded_rect(10, 18, 54, 30, 4), rgb(0.78, 0.52, 0.26))
        c.shape(rounded_rect(29, 18, 35, 54, 1), rgb(0.95, 0.8, 0.3))
    elif family == "field":
        c = Canvas(128, 64)
        c.shape(lambda x, y: -1.0, rgb(0.45, 0.62, 0.85))
        c.shape(polygon([(0, 64), (0, 40), (40, 14), (76, 44), (100, 26), (128, 42), (128, 64)]), tint)
        return c, [0, 0, 0, 0]
    else:  # a name nothing knows: a plain tile with a diamond, so it still shows something
        c.shape(polygon([(32, 14), (50, 32), (32, 50), (14, 32)]), rgb(0.6, 0.6, 0.65))
    return c, [0, 0, 0, 0]


# ---------------------------------------------------------------------------------------------------------
# The names: the shared base names, the item display rules over the design tables, and whatever the
# templates, scenes and code name.

BASE_NAMES = (list(BACKGROUNDS) +
              ["toggle_on", "toggle_off", "check", "bar_back", "bar_fill", "bar_fill_red", "bar_fill_green",
               "bar_fill_yellow", "white", "circle", "ring", "gradient",
               "dot_red", "lock", "close", "arrow_left", "arrow_right", "arrow_up", "arrow_down", "star",
               "star_empty"] +
              [f"frame_grade_{i}" for i in range(1, 11)] + [f"tier_{i}" for i in range(1, 5)])

WEAPON_TYPES = ["Sword", "OnehandSword", "Axe", "Polearm"]
ARMOR_TYPES = ["Headgear", "Shoulders", "Chest", "Gloves", "Bracer", "Belt", "Leggings", "Boots"]
CONSUMABLE_TINTS = {"Attack": rgb(0.9, 0.3, 0.25), "Defence": rgb(0.3, 0.5, 0.95), "Healing": rgb(0.3, 0.85, 0.4),
                    "Experience": rgb(0.65, 0.4, 0.95), "ClearTicket": rgb(0.95, 0.8, 0.3),
                    "Revive": rgb(1.0, 0.95, 0.85)}
SKILL_TINTS = [("counter", rgb(0.9, 0.75, 0.2)), ("block", rgb(0.3, 0.5, 0.9)), ("fast", rgb(0.95, 0.55, 0.2)),
               ("strong", rgb(0.65, 0.15, 0.15)), ("evade", rgb(0.3, 0.7, 0.4)), ("attack", rgb(0.85, 0.3, 0.25))]


def table(csv_dir, name):
    import csv
    path = csv_dir / f"{name}.csv"
    if not path.is_file():
        return []
    with open(path, newline="", encoding="utf-8-sig") as f:
        return list(csv.DictReader(f))


def tier_tint(number):
    return GRADE_COLOURS[(number - 1) % len(GRADE_COLOURS)] if number > 0 else METAL


def design_icons(csv_dir):
    """name -> (family, key, tint) for every icon the item display rules compute from the tables."""
    icons = {}
    for kind in WEAPON_TYPES:
        icons[f"weapon_type_{kind.lower()}"] = ("weapon", kind, METAL)
    for kind in ARMOR_TYPES:
        icons[f"armor_{kind.lower()}"] = ("armor", kind, rgb(0.7, 0.72, 0.78))
    for row in table(csv_dir, "WeaponItem"):
        tier = int(row.get("tier") or 0)
        icons.setdefault(row["resourceName"], ("weapon", row["type"], tier_tint(tier)))
    for row in table(csv_dir, "Monster"):
        icons.setdefault(row["weaponResorceName"], ("weapon", row["weaponType"], METAL))
    for i, row in enumerate(table(csv_dir, "Avatar")):
        icons.setdefault(row["resourceName"], ("avatar", "", GRADE_COLOURS[(i + 2) % len(GRADE_COLOURS)]))
    for key in ("0", "91000", "92000", "93000", "94000"):
        icons[f"currency_{key}"] = ("currency", key, METAL)
    # The templates' currency marks, by currency kind (1 gold, 2 cubes, 3 tickets, 4 stamina) and by word.
    for name, key in (("currency_1", "92000"), ("currency_2", "91000"), ("currency_3", "93000"),
                      ("currency_4", "94000"), ("icon_gold", "92000"), ("icon_cube", "91000"),
                      ("icon_ticket", "93000"), ("icon_stamina", "94000")):
        icons[name] = ("currency", key, METAL)
    for row in table(csv_dir, "Consumable"):
        icons[f"consumable_{row['id']}"] = ("consumable", row["type"], CONSUMABLE_TINTS.get(row["type"], METAL))
    for i, row in enumerate(table(csv_dir, "Combinable")):
        icons[f"combinable_{row['id']}"] = ("combinable", "", GRADE_COLOURS[i % len(GRADE_COLOURS)])
    for i, row in enumerate(table(csv_dir, "Ability")):
        icons[f"abilityitem_{row['id']}"] = ("ability", "", GRADE_COLOURS[i % len(GRADE_COLOURS)])
    icons["icon_exp_point"] = ("exp", "", METAL)
    for row in table(csv_dir, "Skill"):
        name = row["name"]
        tint = next((t for word, t in SKILL_TINTS if word in name), rgb(0.5, 0.5, 0.55))
        direction = next((d for d in ("left", "right", "up") if name.endswith(d)), "")
        icons[f"skill_{row['id']}"] = ("skill", direction, tint)
    for row in table(csv_dir, "Product"):
        icons[f"product_{row['id']}"] = ("product", "", METAL)
    # One glyph per family, for an icon name the atlas does not hold (a design row added after the
    # atlas was made, or a name the code computes without a row): Utility::GetIconSpriteName.
    for family, key in (("weapon", "Sword"), ("armor", "Chest"), ("avatar", ""), ("currency", "92000"),
                        ("consumable", ""), ("combinable", ""), ("ability", ""), ("skill", ""),
                        ("product", ""), ("field", ""), ("unknown", "")):
        icons[f"glyph_{'item' if family == 'unknown' else family}"] = (family, key, METAL)
    for i, row in enumerate(table(csv_dir, "Field")):
        icons[f"field_{row['id']}"] = ("field", "", [rgb(0.35, 0.55, 0.3), rgb(0.55, 0.45, 0.3),
                                                       rgb(0.5, 0.5, 0.55)][i % 3])
    return icons


SPRITE_CALL = re.compile(r'SetSpriteName\(\s*"([^"]+)"')
# Sprite names the code keeps as constants (kSelectedSprite = "...").
SPRITE_CONSTANT = re.compile(r'Sprite\s*=\s*"([^"]+)"')


def json_sprite_names(paths):
    """Sprite names set in these template or scene files."""
    names = set()

    def walk(value):
        if isinstance(value, dict):
            name = value.get("spriteName")
            if isinstance(name, str) and name:
                names.add(name)
            for v in value.values():
                walk(v)
        elif isinstance(value, list):
            for v in value:
                walk(v)

    for path in sorted(paths):
        try:
            walk(json.loads(path.read_text(encoding="utf-8")))
        except ValueError:
            continue
    return names


def used_names(root):
    """Sprite names the shipped templates and scenes set, and the literal names the code sets."""
    assets = root / "assets"
    names = json_sprite_names(list(assets.rglob("*.template.json")) + list((assets / "Scenes").glob("*.json")))
    for folder in ("src", "app"):
        for path in sorted((root / folder).rglob("*.cpp")) + sorted((root / folder).rglob("*.h")):
            code = path.read_text(encoding="utf-8", errors="replace")
            names.update(SPRITE_CALL.findall(code))
            names.update(SPRITE_CONSTANT.findall(code))
    return names


def make_sprite(name, icons):
    if name in BACKGROUNDS:
        return BACKGROUNDS[name]()
    if name.startswith("toggle_"):
        return toggle(name == "toggle_on")
    if name == "bar_back":
        return bar(rgb(0.12, 0.12, 0.14, 0.92))
    if name.startswith("bar_fill"):
        return bar({"bar_fill": WHITE, "bar_fill_red": rgb(0.85, 0.25, 0.22), "bar_fill_green": rgb(0.3, 0.8, 0.35),
                    "bar_fill_yellow": rgb(0.95, 0.8, 0.25)}[name])
    if name in ("white", "circle", "ring", "gradient"):
        return plain(name)
    if name.startswith("frame_grade_"):
        return frame_outline(GRADE_COLOURS[(int(name.rsplit("_", 1)[1]) - 1) % 10])
    if name.startswith("tier_"):
        return frame_outline(TIER_COLOURS[(int(name.rsplit("_", 1)[1]) - 1) % 4])
    if name in ("check", "dot_red", "lock", "close", "star", "star_empty") or name.startswith("arrow_"):
        return mark(name)
    family, key, tint = icons.get(name, ("unknown", "", METAL))
    return icon(family, key, tint)


# ---------------------------------------------------------------------------------------------------------
# Packing and writing.

PAD = 2


def pack(sprites, width):
    """Shelf packing, tallest first: name -> (x, y) with the atlas height (a power of two)."""
    order = sorted(sprites, key=lambda n: (-sprites[n][0].h, -sprites[n][0].w, n))
    x = y = shelf = 0
    places = {}
    for name in order:
        c = sprites[name][0]
        if x + c.w + PAD > width:
            x, y, shelf = 0, y + shelf, 0
        places[name] = (x + PAD, y + PAD)
        x += c.w + PAD
        shelf = max(shelf, c.h + PAD)
    height = 1
    while height < y + shelf + PAD:
        height *= 2
    return places, height


def png_bytes(width, height, rows):
    raw = b"".join(b"\x00" + row for row in rows)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) +
            chunk(b"IEND", b""))


def hollow_centre(rows, w, h, border):
    """Whether a sliced sprite's middle part (inside its border) is wholly transparent: the drawing
    then skips it, which saves a software renderer the pixels of a frame's empty inside."""
    left, bottom, right, top = (int(v) for v in border)
    if not any(border) or left + right >= w or top + bottom >= h:
        return False
    return all(rows[y][x * 4 + 3] == 0 for y in range(top, h - bottom) for x in range(left, w - right))


def write_atlas(root, out, csv_dir, name="Common", width=1024, only=None):
    """Writes UI/Atlas/<name>.png and .json under `out`; with `only`, just those sprites."""
    icons = design_icons(csv_dir)
    names = list(dict.fromkeys(BASE_NAMES + sorted(icons) + sorted(used_names(root))))
    if only is not None:
        names = [n for n in names if n in only]
    sprites = {n: make_sprite(n, icons) for n in names}
    places, height = pack(sprites, width)
    image = [bytearray(width * 4) for _ in range(height)]
    entries = {}
    for n in names:
        c, border = sprites[n]
        x0, y0 = places[n]
        rows = list(c.rgba_rows())
        for dy, row in enumerate(rows):
            image[y0 + dy][x0 * 4:(x0 + c.w) * 4] = row
        entries[n] = {"x": x0, "y": y0, "w": c.w, "h": c.h, "border": border}
        # The colour in the middle of the picture: what text drawn on the sprite stands out against.
        middle = c.px[(c.h // 2) * c.w + c.w // 2]
        entries[n]["fill"] = [round(v, 3) for v in middle]
        if hollow_centre(rows, c.w, c.h, border):
            entries[n]["hollow"] = True
    folder = out / "UI" / "Atlas"
    folder.mkdir(parents=True, exist_ok=True)
    png = folder / f"{name}.png"
    png.write_bytes(png_bytes(width, height, [bytes(r) for r in image]))
    meta = folder / f"{name}.json"
    lines = ["{", f'  "name": "{name}",', f'  "texture": "UI/Atlas/{name}",', f'  "width": {width},',
             f'  "height": {height},', '  "sprites": {']
    lines.append(",\n".join(f'    {json.dumps(n)}: {json.dumps(e, separators=(", ", ": "))}'
                            for n, e in sorted(entries.items())))
    lines += ["  }", "}"]
    meta.write_text("\n".join(lines) + "\n", encoding="utf-8")
    return [png, meta]
