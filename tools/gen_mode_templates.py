#!/usr/bin/env python3
"""Writes the templates of the hub and the arena modes: one hub area per hub prefab the dungeon table
names, the challenge arenas (the dungeon room layout with a "Path", a Bezier path over its point
objects, that the hero walks along toward the opponent), the champion arena and the hub's dungeon portal look.

A hub area: the floor and walls of a room, "Spawn Player", the save portal "Portal Checkpoint Save"
(inert in the hub) and the dungeon portal, both tagged "Portal Checkpoint".
Run from the repository root: python3 tools/gen_mode_templates.py
"""

import csv
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_stage_templates as stage  # noqa: E402

CHAMPION_ARENA = "underprison_arena_battle"


def table_column(table, column):
    names = set()
    with open(os.path.join(stage.ASSETS, "CSV", table), encoding="utf-8-sig") as f:
        for row in csv.DictReader(f):
            if row.get(column):
                names.add(row[column])
    return sorted(names)


def portal(name, kind, position, size):
    return {
        "name": name,
        "tag": "Portal Checkpoint",
        "position": position,
        "components": [{"type": kind},
                       {"type": "BoxCollider", "isTrigger": True, "center": [0, 1, 0], "size": size}],
    }


def hub(name, tint):
    half = stage.HALF
    return {
        "name": name,
        "components": [{"type": "DungeonRoom", "nonBattleSound": "Background/Music_Peace"}],
        "children": [
            stage.box("Floor", [0, -0.5, 0], [2 * half, 1, 2 * half], tint),
            *stage.walls(half),
            stage.marker("Spawn Player", "Spawn Player", [0, 0, -6]),
            # The save portal stands on the left wall, out of the camera's way; arrivals from a run stand
            # one unit to the left of the marker in front of it.
            dict(portal("Save Portal", "PortalSave", [-half + 2, 0, -4], [1.5, 2, 3]), rotation=[0, 90, 0]),
            {"name": "Portal Checkpoint Save", "position": [-half + 5, 0, -5]},
            portal("Portal Dungeon Room", "PortalRoom", [0, 0, 8], [4, 2, 2]),
        ],
    }


def arena(name, tint):
    document = stage.room(name, tint)
    # The hero's walk from its spawn point toward the opponent; the first point is the start.
    points = [[0, 0, -8], [3, 0, -5], [-2, 0, -2], [0, 0, 0]]
    document["children"].append({
        "name": "Path",
        "tag": "Path",
        "components": [{"type": "BezierPath", "movePointCount": 10,
                        "points": [{"target": {"ref": "path_%d" % i}} for i in range(len(points))]}],
        "children": [{"name": "Point %d" % i, "id": "path_%d" % i, "position": p} for i, p in enumerate(points)],
    })
    return document


def main():
    tints = [[0.32, 0.4, 0.34, 1.0], [0.4, 0.34, 0.3, 1.0], [0.3, 0.33, 0.4, 1.0]]
    for i, name in enumerate(table_column("Dungeon.csv", "prefab")):
        stage.write("Background/" + name, hub(name, tints[i % len(tints)]))
    for i, name in enumerate(table_column("InfiniteBattle.csv", "prefab")):
        stage.write("Background/" + name, arena(name, tints[i % len(tints)]))
    stage.write("Background/" + CHAMPION_ARENA, stage.room(CHAMPION_ARENA, [0.36, 0.3, 0.3, 1.0]))
    stage.write("Background/Portal_Dungeon", stage.look("Portal_Dungeon", [0.7, 0.4, 1.0, 1.0], {"currentDungeon": True}))
    stage.write("Background/Door_Q", stage.look("Door_Q", [0.5, 0.35, 0.2, 1.0]))


if __name__ == "__main__":
    main()
