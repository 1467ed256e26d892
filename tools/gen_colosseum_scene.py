#!/usr/bin/env python3
"""Writes the test arena's scene: one arena room and the test arena stage with the duel's values.

The stage finds the room in the scene and places the monster on its enemy marker; the "arena" command
replaces the player's and the monster's values with its own options before the stage starts.
Run from the repository root: python3 tools/gen_colosseum_scene.py
"""

import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SCENE = os.path.join(ROOT, "assets", "Scenes", "Colosseum.json")

STAGE = {
    "type": "Colosseum",
    "playerLevel": 1,
    "avatarId": 21001,
    "isBot": False,
    "addHp": 0,
    "addAttack": 0,
    "weaponType": "Sword",
    "weaponIdIndex": 0,
    "weaponGrade": 1,
    "weaponLevel": 1,
    "weaponEnhance": 1,
    "monsterId": 60001,
}


def main():
    scene = {
        "objects": [
            {"name": "Spawn Default", "position": [0, 0, 0]},
            {"name": "Arena", "template": "Background/Arena_01"},
            {"name": "Colosseum", "components": [STAGE]},
        ]
    }
    with open(SCENE, "w", encoding="utf-8") as out:
        json.dump(scene, out, indent=2)
        out.write("\n")


if __name__ == "__main__":
    main()
