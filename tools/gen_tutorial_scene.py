#!/usr/bin/env python3
"""Writes the scene of the tutorial, assets/Scenes/Tutorial.json: its start marker and the stage with
the rooms it walks through (ids of the DungeonRoom table: a quiet room, the battle room, a further room,
the room of the exit)."""

import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
TUTORIAL_ROOMS = [9001, 9002, 9003, 9004]


def main():
    scene = {"objects": [
        {"name": "Spawn Default", "position": [0, 0, 0]},
        {"name": "Tutorial", "components": [{"type": "Tutorial", "dungeonRoomIds": TUTORIAL_ROOMS}]},
    ]}
    path = os.path.join(ROOT, "Scenes", "Tutorial.json")
    with open(path, "w", encoding="utf-8") as f:
        json.dump(scene, f, indent=2)
        f.write("\n")


if __name__ == "__main__":
    main()
