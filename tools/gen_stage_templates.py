#!/usr/bin/env python3
"""Writes the stage templates: one room template per room prefab the design tables name (dungeon rooms
and challenge arenas), the treasure box, the hint marker, the portal looks, the portal setting and the
player camera.

Every room shares one layout: a 30 x 30 floor with walls, a portal on each side standing on its wall and
facing out of the room, the spawn markers, and an exit portal on an object tagged "Portal Checkpoint".
Run from the repository root: python3 tools/gen_stage_templates.py
"""

import csv
import math
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ASSETS = os.path.join(ROOT, "assets")
HALF = 15.0
WALL = 7.0

# direction (Left 1, Top 2, Right 3, Bottom 4): position on the wall, yaw facing out of the room
SIDES = {
    1: ("Portal Left", [-HALF + 1.0, 0, 0], [0, -90, 0]),
    2: ("Portal Top", [0, 0, HALF - 1.0], [0, 0, 0]),
    3: ("Portal Right", [HALF - 1.0, 0, 0], [0, 90, 0]),
    4: ("Portal Bottom", [0, 0, -HALF + 1.0], [0, 180, 0]),
}


def material(rgba):
    return [{"shader": "Standard", "properties": {"_Color": rgba, "_ShadowHeight": 0.0}}]


def box(name, position, scale, rgba, layer=None, solid=True):
    obj = {
        "name": name,
        "position": position,
        "scale": scale,
        "components": [{"type": "Renderer", "kind": "Mesh", "mesh": "Primitive/Box", "materials": material(rgba)}],
    }
    if solid:
        obj["components"].append({"type": "BoxCollider", "size": [1, 1, 1]})
    if layer:
        obj["layer"] = layer
    return obj


def marker(name, tag, position, rotation=(0, 0, 0)):
    return {"name": name, "tag": tag, "position": position, "rotation": list(rotation)}


def walls(half):
    """The four walls of a square room of that half width. They stop the hero and the camera's collision
    lines, and rise above the camera (4 m over the hero), so a camera pulled in against one sees the
    room, not the void over its top."""
    wall = [0.55, 0.52, 0.48, 1.0]
    return [
        box("Wall Left", [-half, WALL / 2, 0], [1, WALL, 2 * half], wall, "Camera Collision"),
        box("Wall Right", [half, WALL / 2, 0], [1, WALL, 2 * half], wall, "Camera Collision"),
        box("Wall Top", [0, WALL / 2, half], [2 * half, WALL, 1], wall, "Camera Collision"),
        box("Wall Bottom", [0, WALL / 2, -half], [2 * half, WALL, 1], wall, "Camera Collision"),
    ]


def room(name, tint):
    children = [
        box("Floor", [0, -0.5, 0], [2 * HALF, 1, 2 * HALF], tint),
        *walls(HALF),
        marker("Spawn Player", "Spawn Player", [0, 0, -8]),
        marker("Spawn Enemy", "Spawn Enemy", [0, 0, 6], (0, 180, 0)),
        marker("Spawn Item A", "Spawn Item", [8, 0, 8]),
        marker("Spawn Item B", "Spawn Item", [-8, 0, 8]),
        marker("Spawn Hint", "Spawn Hint", [-8, 0, -4]),
        {
            "name": "Exit Portal",
            "tag": "Portal Checkpoint",
            "position": [0, 0, 10],
            "components": [{"type": "PortalSave"}, {"type": "BoxCollider", "isTrigger": True, "center": [0, 1, 0], "size": [3, 2, 1.5]}],
        },
    ]
    for direction, (portal, position, rotation) in SIDES.items():
        children.append({
            "name": portal,
            "position": position,
            "rotation": rotation,
            "components": [
                {"type": "PortalDungeonRoom", "direction": direction},
                {"type": "BoxCollider", "isTrigger": True, "center": [0, 1, 0], "size": [3, 2, 1]},
            ],
        })
    return {"name": name,
            "components": [{"type": "DungeonRoom", "battleSound": "Background/Music_Battle",
                            "nonBattleSound": "Background/Music_Peace"}],
            "children": children}


def look(name, rgba, caption=None):
    # A placeholder portal is a coloured slab: the words over it (PortalCaption) say where it leads.
    document = {"name": name, "children": [box("Arch", [0, 1.5, 0], [3, 3, 0.3], rgba, solid=False)]}
    if caption is not None:
        document["components"] = [dict({"type": "PortalCaption"}, **caption)]
    return document


def on_background(document):
    """Puts a background's objects on the render layer "Background", which the player's death hides for
    a second: scenery only (the actors and the HUD have their own layers). A solid wall keeps its
    collider on a child of the layer "Camera Collision", where the camera's collision lines look."""
    if document.get("layer") == "Background":
        return document  # done already (a shared child)
    for child in document.get("children", []):
        if "template" not in child:
            on_background(child)
    if document.get("layer") == "Camera Collision":
        colliders = [c for c in document["components"] if c["type"] == "BoxCollider"]
        document["components"] = [c for c in document["components"] if c["type"] != "BoxCollider"]
        document.setdefault("children", []).append(
            {"name": "Collision", "layer": "Camera Collision", "components": colliders})
    document["layer"] = "Background"
    return document


def write(relative, document):
    if relative.startswith("Background/"):
        on_background(document)
    path = os.path.join(ASSETS, relative + ".template.json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as out:
        json.dump(document, out, indent=2)
        out.write("\n")


def room_prefabs():
    names = set()
    for table in ("DungeonRoom.csv", "AdvanceDungeonRoom.csv", "InfiniteBattle.csv"):
        with open(os.path.join(ASSETS, "CSV", table), encoding="utf-8-sig") as f:
            for row in csv.DictReader(f):
                if row.get("prefab"):
                    names.add(row["prefab"])
    return sorted(names)


def challenge_arenas():
    with open(os.path.join(ASSETS, "CSV", "InfiniteBattle.csv"), encoding="utf-8-sig") as f:
        return {row["prefab"] for row in csv.DictReader(f) if row.get("prefab")}


def main():
    tints = [[0.35, 0.42, 0.3, 1.0], [0.42, 0.36, 0.3, 1.0], [0.3, 0.34, 0.42, 1.0], [0.4, 0.4, 0.4, 1.0]]
    arenas = challenge_arenas()
    for i, name in enumerate(room_prefabs()):
        if name not in arenas:  # gen_mode_templates.py writes them, with their path
            write("Background/" + name, room(name, tints[i % len(tints)]))
    # The room music: looping placeholder clips (a length only, until the pack ships sounds); the
    # sources' volumes are the levels the fade-in rises to.
    for clip in ("Room_Battle", "Room_Peace"):
        path = os.path.join(ASSETS, "Sound", clip + ".audio.json")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as out:
            out.write('{ "length": 30 }\n')
    write("Background/Music_Battle", {"name": "Music_Battle", "components": [
        {"type": "AudioSource", "clip": "Sound/Room_Battle", "volume": 0.6, "loop": True}]})
    write("Background/Music_Peace", {"name": "Music_Peace", "components": [
        {"type": "AudioSource", "clip": "Sound/Room_Peace", "volume": 0.5, "loop": True}]})
    write("Background/Portal_Next", look("Portal_Next", [0.3, 0.6, 1.0, 1.0], {"key": "portal_next"}))
    write("Background/Portal_Visited", look("Portal_Visited", [0.4, 0.9, 0.5, 1.0], {"key": "portal_next"}))
    write("Background/Portal_Back", look("Portal_Back", [0.9, 0.6, 0.2, 1.0], {"key": "portal_back"}))
    write("Background/Portal_Exit", look("Portal_Exit", [1.0, 0.85, 0.3, 1.0], {"key": "portal_exit"}))
    write("Background/treasurebox", {
        "name": "treasurebox",
        "components": [{"type": "TreasureBox", "openSequence": {"ref": "open"}},
                       {"type": "SphereCollider", "isTrigger": True, "center": [0, 0.5, 0], "radius": 1.5}],
        "children": [box("Chest", [0, 0.4, 0], [1.2, 0.8, 0.8], [0.55, 0.35, 0.15, 1.0], solid=False),
                     dict(box("Open", [0, 1.0, 0], [0.6, 0.6, 0.6], [1.0, 0.9, 0.3, 1.0], solid=False), id="open")],
    })
    write("Background/hint", {
        "name": "hint",
        "components": [{"type": "HintInteraction"},
                       {"type": "SphereCollider", "isTrigger": True, "center": [0, 0.5, 0], "radius": 1.5}],
        "children": [box("Stone", [0, 0.6, 0], [0.4, 1.2, 0.4], [0.6, 0.7, 0.9, 1.0], solid=False)],
    })
    write("Portal Setting", {
        "name": "Portal Setting",
        "components": [{
            "type": "PortalSetting",
            "playerSpawnDistance": 5.0,
            "battleSourceObject": "Portal_Next",
            "battleEnterSourceObject": "Portal_Visited",
            "battleBackSourceObject": "Portal_Back",
            "saveSourceObject": "Portal_Exit",
            "checkpointRoomSourceObject": "Portal_Dungeon",
        }],
    })
    # The views by LobbyCamera.CameraViewType: the hero (turned to face -z) seen from -z, between the
    # character tab's two panels, left of the collection's list, closer for the collection's preview.
    centre = {"fov": 30, "position": [0, 0.8, -6.5], "rotation": [0, 0, 0], "speed": 2}
    left = {"fov": 30, "position": [1.9, 0.8, -6.5], "rotation": [0, 0, 0], "speed": 2}
    close = {"fov": 30, "position": [1.4, 0.9, -5.5], "rotation": [0, 0, 0], "speed": 2}
    write("Camera/Lobby Camera", {
        "name": "Lobby Camera",
        "components": [{"type": "LobbyCamera", "settings": [centre, centre, centre, centre, centre, left, close,
                                                            centre]}],
        "children": [{"name": "Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]}],
    })
    write("Camera/Player Camera", {
        "name": "Player Camera",
        "tag": "MainCamera",
        "position": [0, 6, -10],
        # The duel from the hero's left (offsetLookRot.x 180 from its facing), a little from above; the
        # battle settings' 7 m apply to an opponent of the usual 2 m height.
        "components": [{"type": "Camera"}, {"type": "Animation", "playAutomatically": False},
                       {"type": "PlayerCamera", "distanceFactor": 2.0, "offsetLookPos": [0, 0.2, 0],
                        "offsetLookRot": [180, 84, 0]}],
    })
    write_camera_clips()


# Camera clips under "Camera/Animation/<name>": one manifest each, its one clip named as the file.
# No skill row names a camera clip (the skills move the camera by offsets); the stage camera plays
# these by name, riding on an actor (PlayAnimationTarget) or where it stands. Keys are local to the
# camera's parent: around an actor standing at the origin and facing +z.
CAMERA_CLIPS = {
    # A slow half orbit from in front of the actor to its back, looking at its chest.
    "appearance": [(0, 0), (90, 90), (180, 180)],
}


def orbit_key(frame, angle):
    radius, height = 5.0, 2.2
    a = math.radians(angle)
    position = [round(radius * math.sin(a), 4), height, round(radius * math.cos(a), 4)]
    # Turned back toward the actor's chest, tilted down a little.
    return {"frame": frame, "position": position, "rotation": [12, round(angle + 180, 4), 0]}


def write_camera_clips():
    for name, keys in CAMERA_CLIPS.items():
        frames = keys[-1][0]
        path = os.path.join(ASSETS, "Camera", "Animation", name + ".json")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        manifest = {"name": name, "clips": [{"name": name, "frames": frames,
                                             "poses": [orbit_key(f, a) for f, a in keys]}]}
        with open(path, "w", encoding="utf-8") as out:
            json.dump(manifest, out, indent=2)
            out.write("\n")


if __name__ == "__main__":
    main()
