#!/usr/bin/env python3
"""Writes the placeholder (grey-box) assets of the battle presentation.

Run from the project root: python3 tools/gen_placeholder_assets.py [--out DIR]
The output is deterministic; commit what it writes. The game never runs this tool.

What it writes under assets/ (or DIR):
- Animation/Clips/<Set>.json and Animation/<Set>.template.json: the clip sets of the four weapon kinds;
- Character/<prefab>.template.json: one actor model per avatar and monster prefab of the design tables,
  and the target marker Character/target;
- Weapon/<name>_L.template.json and Weapon/<name>_R.template.json for every weapon resource name;
- Material/hit_flash_shadow.material.json and Material/m_blur_render.material.json;
- UI/Atlas/Common.png and UI/Atlas/Common.json: the placeholder UI atlas (tools/placeholder_atlas.py): the
  shared background, bar, mark and frame sprites, one glyph per icon family for every icon name the item
  display rules compute from the design tables, and a generic glyph for any other sprite name that a
  shipped template, scene or the code's SetSpriteName("...") uses (re-run after adding one).

No art ships, so every model is a few primitives: a Renderer whose mesh is "Primitive/Box",
"Primitive/Capsule", "Primitive/Sphere" or "Primitive/Plane" (unit sizes: box 1 x 1 x 1, sphere of
diameter 1, capsule of diameter 1 and height 2 along y, plane 1 x 1 on x and z facing up, all centred on
the object), sized by the object's scale and coloured by its material's "_Color".

Clip lengths follow the event frames the state and skill scripts register: every clip lasts at least as
long as its last event frame (plus a short hold, so the pose stays until the next state arrives), loops
outlast their event frames, and stance transitions reach the frame 12 at which the idle settles.
tests/assets/PackNamesTest.cpp checks the pack against the names the code and the design tables use.
"""

import argparse
import csv
import json
from pathlib import Path

import placeholder_atlas

ROOT = Path(__file__).resolve().parent.parent

# Frames a once-played clip holds its last pose after its last event frame (0.1 s).
HOLD = 6
# Frames a loop runs at least, and beyond its last event frame.
LOOP_MIN = 30
LOOP_PAD = 6

WEAPONS = ["Sword", "OnehandSword", "Axe", "Polearm"]
DIRECTIONS = ["left", "right", "up"]
STANCE_NAMES = {1: "left", 2: "up", 3: "right"}

# ---------------------------------------------------------------------------------------------------------
# Clip tables. Each entry: clip name -> (last event frame or 0, wrap). A clip played by several states
# keeps the largest frame.


class ClipSet:
    def __init__(self, name):
        self.name = name
        self.clips = {}  # name -> [last event frame, wrap, fixed length or None]

    def once(self, clip, last_event=0, length=None):
        self._add(clip, last_event, "Once", length)

    def hold(self, clip, last_event=0, length=None):
        """Plays once and keeps its last frame: a fallen fighter stays down until something else plays."""
        self._add(clip, last_event, "ClampForever", length)

    def loop(self, clip, last_event=0, length=None):
        self._add(clip, last_event, "Loop", length)

    def _add(self, clip, last_event, wrap, length):
        entry = self.clips.get(clip)
        if entry is None:
            self.clips[clip] = [last_event, wrap, length]
            return
        if entry[1] != wrap:
            raise ValueError(f"{self.name}: clip {clip} is both {entry[1]} and {wrap}")
        entry[0] = max(entry[0], last_event)

    def frames(self, clip):
        last_event, wrap, length = self.clips[clip]
        if wrap == "Loop":
            frames = max(LOOP_MIN, last_event + LOOP_PAD)
        else:
            frames = max(last_event + HOLD, 1)
        if length is not None:
            frames = max(frames, length)
        return frames


# Directional attacks: clip suffix -> EndFrame (the last event frame) per weapon.
ATTACK_END = {
    "Sword": {"left": 104, "right": 104, "up": 100},
    "OnehandSword": {"left": 108, "right": 102, "up": 112},
    "Axe": {"left": 102, "right": 102, "up": 112},
    "Polearm": {"left": 106, "right": 112, "up": 106},
}
FAST_ATTACK_END = {
    "Sword": {"left": 94, "right": 94, "up": 88},
    "OnehandSword": {"left": 96, "right": 90, "up": 94},
    "Axe": {"left": 90, "right": 92, "up": 96},
    "Polearm": {"left": 96, "right": 102, "up": 96},
}
STRONG_ATTACK_END = {"Sword": 138, "OnehandSword": 118, "Axe": 118, "Polearm": 162}
EVADE_ATTACK_END = {"Sword": 154, "OnehandSword": 154, "Axe": 154, "Polearm": 176}
COUNTER_END = {
    "Sword": {"left": 110, "right": 110, "up": 112},
    "OnehandSword": {"left": 110, "right": 102, "up": 110},
    "Axe": {"left": 110, "right": 110, "up": 118},
    "Polearm": {"left": 110, "right": 110, "up": 112},
}
# Guards: raise at 6, hold to 30 (24 gives the attack back), lower to blockEndFrame, parry hold to 30,
# parry to parryEndFrame.
GUARD_RAISE = 6
GUARD_HOLD = 30
GUARD_LOWER = {
    "Sword": {"left": 22, "right": 22, "up": 22},
    "OnehandSword": {"left": 22, "right": 11, "up": 22},
    "Axe": {"left": 32, "right": 32, "up": 32},
    "Polearm": {"left": 32, "right": 32, "up": 32},
}
PARRY_END = {
    "Sword": {"left": 80, "right": 80, "up": 80},
    "OnehandSword": {"left": 80, "right": 78, "up": 78},
    "Axe": {"left": 80, "right": 78, "up": 80},
    "Polearm": {"left": 80, "right": 78, "up": 80},
}
# Blocked recoil: the loop holds 30 frames, the end part ends at 88 (82 for the axe's upward one).
RECOIL_LOOP = 30
RECOIL_END = {
    "Sword": {"left": 88, "right": 88, "up": 88},
    "OnehandSword": {"left": 88, "right": 88, "up": 88},
    "Axe": {"left": 88, "right": 88, "up": 82},
    "Polearm": {"left": 88, "right": 88, "up": 88},
}
RUSH_END = {"Sword": 104, "OnehandSword": 88, "Axe": 88, "Polearm": 104}
READY_FRAME = 100
SHEATHE_END = {"Sword": 94, "OnehandSword": 94, "Axe": 76, "Polearm": 76}
KNOCKBACK_FRAME = 104
RUN_STEPS = 27  # footsteps at 7 and 27
TRANSITION_FRAME = 12
# The alternate standing clip shows from 10 s into the standing cycle until the cycle restarts.
STAND_CYCLE = {"Sword": 12.9, "OnehandSword": 12.9, "Axe": 14.766666, "Polearm": 13.0}
STAND_SWITCH = 10.0

# The plain attackers of the non-defending scripts play clips of their own from their weapon's set.
NON_DEFENDING = {
    "Axe": {
        "attack": {"left": 102, "right": 102, "up": 102},
        "strong": 118,
        # The evade's last registered frame (300) lies after its end; the clip covers it anyway.
        "evade": 300,
        "recoil_end": {"left": 88, "right": 88, "up": 82},
        "sheathe": 76,
    },
    "Polearm": {
        "attack": {"left": 138, "right": 138, "up": 138},
        "strong": 162,
        "evade": 300,
        "recoil_end": {"left": 88, "right": 88, "up": 88},
        "sheathe": 88,
    },
}

TRANSITIONS = [(a, b) for a in (1, 2, 3) for b in (1, 2, 3) if a != b]


def weapon_clip_set(weapon):
    s = ClipSet(weapon)
    p = "sword_" if weapon == "Sword" else ""

    # Stance idle, shared by the player's and the defending monsters' idles: no prefix in any set.
    for stance in (1, 2, 3):
        s.loop(f"idle_{STANCE_NAMES[stance]}", length=60)
    for a, b in TRANSITIONS:
        s.once(f"idle_{STANCE_NAMES[a]}_trans_{STANCE_NAMES[b]}", TRANSITION_FRAME)

    # Opening rush and the out-of-battle states.
    s.loop(f"{p}attack_run_loop", length=40)
    s.once(f"{p}attack_run_end", RUSH_END[weapon])
    s.once(f"{p}ready", READY_FRAME)
    s.once(f"{p}sheathe", SHEATHE_END[weapon])
    s.loop(f"{p}run", RUN_STEPS, length=40)
    s.loop(f"{p}idle_stand", length=120)
    alternate = "sword_nonbattleidle" if weapon == "Sword" else "idle_stand2"
    s.once(alternate, length=round((STAND_CYCLE[weapon] - STAND_SWITCH) * 60))

    # Blocked recoil, knockback, stun, death.
    for d in DIRECTIONS:
        s.loop(f"{p}attack_blocked_{d}_loop", RECOIL_LOOP)
        s.once(f"{p}attack_blocked_{d}_end", RECOIL_END[weapon][d])
    s.once(f"{p}damaged", KNOCKBACK_FRAME)
    s.loop(f"{p}stun", length=60)
    s.hold(f"{p}death", length=90)

    # Attack skills.
    for d in DIRECTIONS:
        s.once(f"{p}attack_{d}", ATTACK_END[weapon][d])
        s.once(f"{p}fast_attack_{d}", FAST_ATTACK_END[weapon][d])
    s.once(f"{p}strong_attack_up", STRONG_ATTACK_END[weapon])
    if weapon == "Sword":
        s.once("sword_strong_attack_up2", STRONG_ATTACK_END[weapon])  # the slot start's own clip
    s.once(f"{p}evade_attack", EVADE_ATTACK_END[weapon])

    # Guard and counter skills.
    for d in DIRECTIONS:
        s.once(f"{p}block_{d}_start", GUARD_RAISE)
        s.loop(f"{p}block_{d}_loop", GUARD_HOLD)
        s.once(f"{p}block_{d}_end", GUARD_LOWER[weapon][d])
        s.loop(f"{p}block_{d}_loop2", GUARD_HOLD)
        s.once(f"{p}parry_{d}", PARRY_END[weapon][d])
        s.once(f"{p}counter_{d}", COUNTER_END[weapon][d])

    # The non-defending monsters of this weapon.
    nd = NON_DEFENDING.get(weapon)
    if nd is not None:
        m = weapon.lower() + "_"
        s.loop(f"{m}idle", length=60)
        s.once(f"{m}ready", READY_FRAME)
        s.once(f"{m}sheathe", nd["sheathe"])
        s.loop(f"{m}idle_stand", length=120)
        s.loop(f"{m}stun", length=60)
        s.once(f"{m}damaged", KNOCKBACK_FRAME)
        s.hold(f"{m}death", length=90)
        for d in DIRECTIONS:
            s.once(f"{m}attack_{d}", nd["attack"][d])
        s.once(f"{m}strong_attack_up", nd["strong"])
        s.once(f"{m}evade_attack", nd["evade"])
        for d in DIRECTIONS:
            s.loop(f"{m}attack_blocked_{d}_loop", RECOIL_LOOP)
            s.once(f"{m}attack_blocked_{d}_end", nd["recoil_end"][d])
    return s


def manifest_text(clip_set, default_clip):
    lines = ["{", f'  "name": "{clip_set.name}",', f'  "defaultClip": "{default_clip}",',
             '  "playAutomatically": true,', '  "clips": [']
    entries = []
    for clip in clip_set.clips:
        wrap = clip_set.clips[clip][1]
        entries.append(f'    {{ "name": "{clip}", "frames": {clip_set.frames(clip)}, "wrap": "{wrap}" }}')
    lines.append(",\n".join(entries))
    lines += ["  ]", "}"]
    return "\n".join(lines) + "\n"


# ---------------------------------------------------------------------------------------------------------
# Models.


def rgba(r, g, b, a=1.0):
    return [round(r, 3), round(g, 3), round(b, 3), round(a, 3)]


def material(colour):
    # "_ShadowHeight" is written by the model driver every physics step.
    return {"shader": "Standard", "properties": {"_Color": colour, "_ShadowHeight": 0.0}}


def shape(name, primitive, scale, colour, position=(0, 0, 0), rotation=None, children=None):
    node = {"name": name, "position": list(position)}
    if rotation is not None:
        node["rotation"] = list(rotation)
    node["scale"] = [round(v, 3) for v in scale]
    node["components"] = [
        {"type": "Renderer", "kind": "Mesh", "mesh": f"Primitive/{primitive}", "materials": [material(colour)]}
    ]
    if children:
        node["children"] = children
    return node


def point(name, position, children=None, node_id=None, rotation=None):
    node = {"name": name}
    if node_id is not None:
        node["id"] = node_id
    node["position"] = [round(v, 3) for v in position]
    if rotation is not None:
        node["rotation"] = list(rotation)
    if children:
        node["children"] = children
    return node


# The jointed figure, in units of a figure of size 1 (1.8 tall). The window poses its parts by their
# names: "Hips" is the pivot of the upper body, parts named "Torso..." and "Head..." follow the upper
# body, "Leg..." the legs, "Pelvis..." the hips; "ArmUpper_L/R" and "ArmLower_L/R" are laid from the
# shoulder to the hand holding the weapon mount. Parts keep their rest place here, so a viewer that
# poses nothing still shows a standing figure.
HIP_Y = 0.95
SHOULDER = (0.26, 1.48, 0.0)
ARM_SEGMENT = 0.32
SKIN = rgba(0.78, 0.68, 0.58)
# Hero colours: one blue family, apart from every monster's.
HERO_BODY = rgba(0.28, 0.45, 0.85)
HERO_LEGS = rgba(0.2, 0.28, 0.5)


def scaled(values, size):
    return tuple(v * size for v in values)


def figure_parts(colour, legs_colour, head_colour, size, build):
    """The parts every figure has, shaped by `build` (shoulder width, belly, stoop), plus the hips."""
    wide = build.get("wide", 1.0)
    thick = build.get("thick", 1.0)
    tall = build.get("tall", 1.0)
    parts = [
        shape("Torso", "Box", scaled((0.46 * wide, 0.6 * tall, 0.26 * thick), size), colour,
              position=scaled((0, HIP_Y + 0.3 * tall, 0), size)),
        shape("Head", "Sphere", scaled((0.27, 0.29, 0.27), size), head_colour,
              position=scaled((0, HIP_Y + 0.6 * tall + 0.17, 0), size)),
        point("Hips", scaled((0, HIP_Y, 0), size)),
    ]
    for side, x in (("L", -0.12), ("R", 0.12)):
        parts.append(shape(f"Leg_{side}", "Box", scaled((0.17 * thick, HIP_Y, 0.19 * thick), size), legs_colour,
                           position=scaled((x * wide, HIP_Y / 2, 0), size)))
        sx = SHOULDER[0] * wide * (-1 if side == "L" else 1)
        parts.append(shape(f"ArmUpper_{side}", "Box", scaled((0.11 * thick, ARM_SEGMENT, 0.11 * thick), size),
                           colour, position=scaled((sx, SHOULDER[1] - ARM_SEGMENT / 2, 0), size)))
        parts.append(shape(f"ArmLower_{side}", "Box", scaled((0.09 * thick, ARM_SEGMENT, 0.09 * thick), size),
                           head_colour, position=scaled((sx, SHOULDER[1] - 1.5 * ARM_SEGMENT, 0), size)))
    return parts


def silhouette(kind, accent, size, build):
    """What sets a model kind apart at a glance: horns, crests, pauldrons, a tail, a cape."""
    top = HIP_Y + 0.6 * build.get("tall", 1.0) + 0.17
    wide = build.get("wide", 1.0)
    parts = []
    if kind in ("horns", "crown"):
        for sign in (-1, 1):
            parts.append(shape(f"Head Horn {sign}", "Box", scaled((0.05, 0.24, 0.05), size), accent,
                               position=scaled((0.1 * sign, top + 0.2, 0), size), rotation=[0, 0, -25 * sign]))
    if kind == "crown":
        parts.append(shape("Head Crown", "Box", scaled((0.26, 0.07, 0.26), size), accent,
                           position=scaled((0, top + 0.14, 0), size)))
    if kind == "crest":
        parts.append(shape("Head Crest", "Box", scaled((0.05, 0.14, 0.34), size), accent,
                           position=scaled((0, top + 0.17, -0.02), size)))
    if kind == "pauldrons":
        for sign in (-1, 1):
            parts.append(shape(f"Torso Pauldron {sign}", "Sphere", scaled((0.24, 0.16, 0.24), size), accent,
                               position=scaled((SHOULDER[0] * wide * sign, SHOULDER[1] + 0.04, 0), size)))
    if kind == "hat":
        parts.append(shape("Head Hat", "Box", scaled((0.2, 0.32, 0.2), size), accent,
                           position=scaled((0, top + 0.24, 0), size), rotation=[0, 45, 0]))
    if kind == "belly":
        parts.append(shape("Torso Belly", "Sphere", scaled((0.46, 0.42, 0.4), size), accent,
                           position=scaled((0, HIP_Y + 0.18, 0.08), size)))
    if kind == "spikes":
        for i in range(3):
            parts.append(shape(f"Torso Spike {i}", "Box", scaled((0.06, 0.22, 0.06), size), accent,
                               position=scaled((0, HIP_Y + 0.2 + 0.16 * i, -0.16), size), rotation=[-40, 0, 0]))
    if kind in ("cape", "crown"):
        parts.append(shape("Torso Cape", "Box", scaled((0.44, 0.85, 0.04), size), accent,
                           position=scaled((0, HIP_Y + 0.12, -0.17), size), rotation=[8, 0, 0]))
    if kind == "plume":
        parts.append(shape("Head Plume", "Sphere", scaled((0.1, 0.2, 0.3), size), accent,
                           position=scaled((0, top + 0.18, -0.04), size)))
    return parts


def actor_model(name, colour, size=1.0, kind="plain", accent=None, hero=False, build=None):
    """An actor model: a jointed figure under the body node, two hand bones with the weapon mounts, the
    spine bone and the head point where floating texts appear. `size` scales a figure of 1.8 units."""
    build = build or {}
    height = 1.8 * size
    radius = 0.4 * size
    body_colour = HERO_BODY if hero else colour
    legs_colour = HERO_LEGS if hero else rgba(colour[0] * 0.6, colour[1] * 0.6, colour[2] * 0.6)
    head_colour = SKIN if hero else rgba(colour[0] * 0.8 + 0.1, colour[1] * 0.8 + 0.1, colour[2] * 0.8 + 0.1)
    accent = accent or rgba(0.85, 0.8, 0.7)
    # The torso comes first: the model driver flashes the first renderer under the body node.
    body = {"name": "Body", "id": "body", "position": [0, 0, 0],
            "children": figure_parts(body_colour, legs_colour, head_colour, size, build) +
            silhouette(kind, accent, size, build)}
    hand_y = 1.0 * size
    hand_x = 0.3 * size
    hand_z = 0.3 * size
    # Weapons point up along the mount's y; the mounts lean them forward.
    mount_rotation = [45, 0, 0]
    return {
        "name": name,
        "components": [
            {"type": "AvatarController", "body": {"ref": "body"}, "weaponLeft": {"ref": "weaponLeft"},
             "weaponRight": {"ref": "weaponRight"}},
            {"type": "Animation"},
            {"type": "CharacterController", "center": [0, round(height / 2, 3), 0], "radius": round(radius, 3),
             "height": round(height, 3), "slopeLimit": 45, "stepOffset": 0.3, "skinWidth": 0.08},
        ],
        "children": [
            body,
            point("Bip001 Spine", (0, 0.62 * height, 0)),
            point("Bip001 Prop1", (hand_x, hand_y, hand_z),
                  [point("Weapon_R", (0, 0, 0), node_id="weaponRight", rotation=mount_rotation)]),
            point("Bip001 Prop2", (-hand_x, hand_y, hand_z),
                  [point("Weapon_L", (0, 0, 0), node_id="weaponLeft", rotation=mount_rotation)]),
            point("UpperHead_Point", (0, height + 0.3 * size, 0)),
        ],
    }


# Each avatar: its head piece and cape colour (the body stays the hero's blue).
AVATAR_LOOKS = {
    "Avatar_Knight": ("plume", rgba(0.85, 0.85, 0.9)),
    "Avatar_Ranger": ("cape", rgba(0.3, 0.55, 0.3)),
    "Avatar_Monk": ("plain", rgba(0.9, 0.6, 0.2)),
    "Avatar_Warlord": ("horns", rgba(0.75, 0.7, 0.6)),
    "Avatar_Shadow": ("crest", rgba(0.2, 0.18, 0.25)),
    "Avatar_Paladin": ("crown", rgba(0.95, 0.85, 0.45)),
}
# Each monster script: its silhouette and build.
SCRIPT_LOOKS = {
    "Sword": ("horns", {}),
    "OnehandSword": ("crest", {"wide": 0.9}),
    "Axe": ("pauldrons", {"wide": 1.25, "thick": 1.2}),
    "Polearm": ("hat", {"wide": 0.85, "thick": 0.85, "tall": 1.1}),
    "Axe_NonDefence": ("belly", {"wide": 1.2, "thick": 1.25}),
    "Polearm_NonDefence": ("spikes", {"thick": 0.9}),
}


SCRIPT_COLOURS = {
    "Sword": (0.75, 0.3, 0.3),
    "OnehandSword": (0.8, 0.55, 0.25),
    "Axe": (0.55, 0.4, 0.25),
    "Polearm": (0.62, 0.6, 0.52),
    "Axe_NonDefence": (0.45, 0.5, 0.25),
    "Polearm_NonDefence": (0.3, 0.6, 0.6),
}


def monster_look(prefab, script):
    """Colour, size, silhouette and build of a monster prefab: the script's hue and shape, darker with
    the field; bosses larger and crowned, champions caped."""
    base = SCRIPT_COLOURS.get(script, (0.5, 0.5, 0.5))
    kind, build = SCRIPT_LOOKS.get(script, ("plain", {}))
    if prefab.startswith("Monster_Tutorial"):
        return rgba(0.65, 0.65, 0.65), 1.0, "plain", {}
    if prefab.startswith("Champion_"):
        number = int(prefab.rsplit("_", 1)[1])
        shade = 1.0 - 0.06 * (number - 1)
        return rgba(0.55 * shade, 0.3 * shade, 0.7 * shade), 1.15, "crown", build
    field = int(prefab.rsplit("_", 1)[1]) if prefab[-1].isdigit() else 1
    shade = 1.0 - 0.15 * (field - 1)
    colour = rgba(base[0] * shade, base[1] * shade, base[2] * shade)
    if prefab.startswith("Boss_"):
        return colour, 1.35, "crown" if kind == "horns" else kind, build
    return colour, 1.0, kind, build


def target_marker():
    return {
        "name": "target",
        "children": [shape("Ring", "Plane", (1.4, 1, 1.4), rgba(0.9, 0.15, 0.1, 0.6), position=(0, 0.02, 0))],
    }


# ---------------------------------------------------------------------------------------------------------
# Weapons: the right hand holds the weapon; the left holds the one-handed sword's shield and nothing else.

GRADE_COLOURS = [rgba(0.6, 0.6, 0.62), rgba(0.45, 0.7, 0.45), rgba(0.4, 0.55, 0.85), rgba(0.65, 0.4, 0.8),
                 rgba(0.9, 0.75, 0.3)]
HANDLE = rgba(0.35, 0.25, 0.15)


def weapon_models(resource_name, weapon_type):
    """The two hand templates of one weapon. Each is an empty root whose first child is the part that
    flashes with the model (the model driver takes the first renderer under each mount)."""
    number = int(resource_name.rsplit("_", 1)[1]) if resource_name[-1].isdigit() else 1
    colour = GRADE_COLOURS[(number - 1) % len(GRADE_COLOURS)]
    left_parts = []
    if weapon_type == "Sword":
        right_parts = [shape("Blade", "Box", (0.1, 1.3, 0.03), colour, position=(0, 0.75, 0)),
                       shape("Guard", "Box", (0.34, 0.05, 0.06), HANDLE, position=(0, 0.08, 0))]
    elif weapon_type == "OnehandSword":
        right_parts = [shape("Blade", "Box", (0.07, 0.9, 0.03), colour, position=(0, 0.5, 0)),
                       shape("Guard", "Box", (0.22, 0.04, 0.05), HANDLE, position=(0, 0.04, 0))]
        left_parts = [shape("Shield", "Box", (0.5, 0.6, 0.06), colour, position=(0, 0.1, 0.05))]
    elif weapon_type == "Axe":
        right_parts = [shape("Haft", "Box", (0.05, 0.95, 0.05), HANDLE, position=(0, 0.45, 0)),
                       shape("Head", "Box", (0.35, 0.26, 0.04), colour, position=(0.12, 0.82, 0))]
    elif weapon_type == "Polearm":
        right_parts = [shape("Shaft", "Box", (0.05, 2.0, 0.05), HANDLE, position=(0, 0.6, 0)),
                       shape("Tip", "Sphere", (0.12, 0.3, 0.12), colour, position=(0, 1.72, 0))]
    else:
        raise ValueError(f"weapon {resource_name}: unknown kind {weapon_type}")
    # Two-handed kinds: where the off hand holds the weapon (the window lays the left arm there).
    grip = {"Sword": -0.14, "Axe": 0.3, "Polearm": 0.5}.get(weapon_type)
    if grip is not None:
        right_parts.append(point("Grip", (0, grip, 0)))
    left = {"name": f"{resource_name}_L"}
    if left_parts:
        left["children"] = left_parts
    right = {"name": f"{resource_name}_R", "children": right_parts}
    return left, right


# ---------------------------------------------------------------------------------------------------------
# Design-table names.


def read_rows(path):
    with open(path, newline="", encoding="utf-8-sig") as f:
        rows = list(csv.reader(f))
    return rows[0], rows[1:]


def column(header, rows, name):
    index = header.index(name)
    return [row[index] for row in rows if len(row) > index]


def design_names(csv_dir):
    header, rows = read_rows(csv_dir / "Avatar.csv")
    avatars = list(dict.fromkeys(column(header, rows, "resourceName")))
    header, rows = read_rows(csv_dir / "Monster.csv")
    prefabs = column(header, rows, "prefab")
    scripts = column(header, rows, "script")
    weapon_types = column(header, rows, "weaponType")
    monster_weapons = column(header, rows, "weaponResorceName")
    monsters = {}
    for prefab, script in zip(prefabs, scripts):
        monsters.setdefault(prefab, script)
    weapons = {}
    header, rows = read_rows(csv_dir / "WeaponItem.csv")
    for name, kind in zip(column(header, rows, "resourceName"), column(header, rows, "type")):
        weapons.setdefault(name, kind)
    for name, kind in zip(monster_weapons, weapon_types):
        weapons.setdefault(name, kind)
    return avatars, monsters, weapons


# ---------------------------------------------------------------------------------------------------------
# Writing.


def to_text(value, indent=0):
    """JSON with small objects and lists of plain values on one line, the rest indented."""
    inline = json.dumps(value, separators=(", ", ": "))
    nested = isinstance(value, (dict, list)) and any(
        isinstance(v, dict) or (isinstance(v, list) and any(isinstance(x, (dict, list)) for x in v))
        for v in (value.values() if isinstance(value, dict) else value))
    if not isinstance(value, (dict, list)) or (not nested and indent + len(inline) <= 110):
        return inline
    pad = " " * (indent + 2)
    if isinstance(value, dict):
        items = [f"{pad}{json.dumps(k)}: {to_text(v, indent + 2)}" for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"
    items = [pad + to_text(v, indent + 2) for v in value]
    return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"


def write_json(path, value, written):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(to_text(value) + "\n", encoding="utf-8")
    written.append(path)


def clear(folder, pattern):
    if folder.is_dir():
        for old in folder.glob(pattern):
            old.unlink()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", type=Path, default=ROOT / "assets", help="content root to write into")
    parser.add_argument("--csv", type=Path, default=ROOT / "assets" / "CSV", help="design tables to read")
    args = parser.parse_args()
    out = args.out
    written = []

    # Clip sets.
    for weapon in WEAPONS:
        clip_set = weapon_clip_set(weapon)
        default_clip = "sword_idle_stand" if weapon == "Sword" else "idle_stand"
        path = out / "Animation" / "Clips" / f"{weapon}.json"
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(manifest_text(clip_set, default_clip), encoding="utf-8")
        written.append(path)
        write_json(out / "Animation" / f"{weapon}.template.json",
                   {"name": weapon, "components": [{"type": "Animation", "clipSet": f"Animation/Clips/{weapon}"}]},
                   written)

    # Actor models (the folder holds nothing else, so stale ones go).
    avatars, monsters, weapons = design_names(args.csv)
    clear(out / "Character", "*.template.json")
    for name in avatars:
        kind, accent = AVATAR_LOOKS.get(name, ("plain", None))
        write_json(out / "Character" / f"{name}.template.json",
                   actor_model(name, HERO_BODY, kind=kind, accent=accent, hero=True), written)
    for prefab, script in monsters.items():
        colour, size, kind, build = monster_look(prefab, script)
        accent = rgba(0.85, 0.8, 0.65) if kind != "crown" else rgba(0.9, 0.75, 0.25)
        write_json(out / "Character" / f"{prefab}.template.json",
                   actor_model(prefab, colour, size, kind=kind, accent=accent, build=build), written)
    write_json(out / "Character" / "target.template.json", target_marker(), written)

    clear(out / "Weapon", "*.template.json")
    for name, kind in weapons.items():
        left, right = weapon_models(name, kind)
        write_json(out / "Weapon" / f"{name}_L.template.json", left, written)
        write_json(out / "Weapon" / f"{name}_R.template.json", right, written)

    write_json(out / "Material" / "hit_flash_shadow.material.json",
               {"shader": "HitFlash", "properties": {"_Color": rgba(1, 1, 1), "_ShadowHeight": 0.0}}, written)
    # The blurred backdrop's material: the blurred screen, tinted by "_Color", cut by an optional "_MaskTex".
    write_json(out / "Material" / "m_blur_render.material.json",
               {"shader": "BlurRender", "properties": {"_Color": rgba(1, 1, 1)}}, written)

    written += placeholder_atlas.write_atlas(ROOT, out, args.csv)
    # The window tests' fixture scene draws a few of the same sprites from an atlas of its own.
    if out == ROOT / "assets":
        fixture = ROOT / "tests" / "fixtures" / "desktop"
        names = placeholder_atlas.json_sprite_names((fixture / "Scenes").glob("*.json"))
        written += placeholder_atlas.write_atlas(ROOT, fixture, args.csv, width=256, only=names)

    print(f"wrote {len(written)} files under {out}")


if __name__ == "__main__":
    main()
