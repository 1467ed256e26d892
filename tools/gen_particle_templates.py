#!/usr/bin/env python3
"""Writes the particle templates of the pool "Particle", assets/Particle/<name>.template.json: one for
every particle name the skills, the monsters and the heroes spawn or warm (src/scripts/skills/SkillRows.h,
src/scripts/monster/NonDefenceMonster.cpp, src/scripts/player/PlayerWeapons.h).

No art ships: each effect is a placeholder glow, a particle renderer with a ParticleEffect on a sphere
(the desktop backend draws it unlit and translucent at the effect's size and opacity), coloured by what
it means. An effect spawned at an actor's feet carries its glow on a child lifted to where it shows; one
spawned on a bone sits on the bone. Effects that the code spawns and forgets go back to the pool on
their own (AutoDespawnTime on game time); those it holds and gives back itself (the guard and parry
sparks, a strong attack's trail and ground burst, the running footstep) fade out and wait for it."""

import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "Particle")

# Colours (r, g, b, a) by meaning.
HIT = [1.0, 0.55, 0.15, 0.9]
HIT_CORE = [1.0, 0.92, 0.7, 1.0]
STRONG = [1.0, 0.18, 0.08, 0.9]
GUARD = [0.3, 0.55, 1.0, 0.9]
PULL = [1.0, 0.88, 0.25, 0.95]
DUST = [0.62, 0.6, 0.56, 0.55]
FOOTSTEP = [0.7, 0.7, 0.7, 0.3]
CHARGE = [1.0, 0.78, 0.3, 0.85]
TRAIL = [1.0, 0.4, 0.15, 0.8]
DASH = [0.78, 0.84, 0.95, 0.6]
BODY = [0.72, 0.85, 1.0, 0.4]


def glow(name, color, duration, start, end, loop=False, position=(0, 0, 0), scale=None):
    o = {"name": name, "position": list(position)}
    if scale:
        o["scale"] = list(scale)
    o["components"] = [
        {"type": "Renderer", "kind": "Particle", "mesh": "Primitive/Sphere"},
        {"type": "ParticleEffect", "duration": duration, "startSize": start, "endSize": end, "loop": loop,
         "color": color},
    ]
    return o


def effect(name, glows, despawn_after=None):
    """A pooled effect; despawn_after: seconds after each spawn it goes back by itself (None: held)."""
    t = {"name": name, "components": [], "children": glows}
    if despawn_after is not None:
        t["components"].append({"type": "AutoDespawnTime", "poolName": "Particle", "time": despawn_after,
                                "ignoreTimeScale": False})
    return t


def hit(name, x, y):
    # A burst on the struck actor's side the blow came from, a white-hot core in an orange flash.
    return effect(name, [glow("Flash", HIT, 0.3, 0.3, 0.9, position=(x, y, 0.35)),
                         glow("Core", HIT_CORE, 0.18, 0.15, 0.4, position=(x, y, 0.35))], despawn_after=0.4)


def trail(name, length):
    # A thin streak along the swing, ahead of the attacker at blade height.
    return effect(name, [glow("Streak", TRAIL, 0.35, 0.6, 1.0, position=(0, 1.1, 0.9),
                              scale=(0.18, 0.18, length))])


def templates():
    return [
        hit("HitFX_Left", -0.25, 1.25),
        hit("HitFX_Right", 0.25, 1.25),
        hit("HitFX_Up", 0.0, 1.5),  # also the strong attack's and the rush's hit
        hit("sword_attack_1", 0.0, 1.25),  # the battle's warmed hit, one for the four weapon kinds
        # A strong blow's burst on the ground, larger and red; the weak one is a grey puff of dust.
        effect("Hit_Ground_Strong", [glow("Burst", STRONG, 0.5, 0.6, 2.2, position=(0, 0.15, 0)),
                                     glow("Core", HIT_CORE, 0.25, 0.3, 0.8, position=(0, 0.3, 0))]),
        effect("Hit_Ground_Weak", [glow("Dust", DUST, 0.45, 0.3, 1.1, position=(0, 0.1, 0))],
               despawn_after=0.5),
        effect("Evade_Dust", [glow("Dust", DUST, 0.5, 0.4, 1.4, position=(0, 0.1, -0.3))], despawn_after=0.6),
        # The guard's spark on the blade and the parry's pull: held by the guard, given back by it.
        effect("GreatSword_spark_guard", [glow("Spark", GUARD, 0.45, 0.5, 1.3),
                                          glow("Core", [0.8, 0.9, 1.0, 0.5], 0.25, 0.2, 0.45)]),
        effect("GreatSword_spark_pull", [glow("Spark", PULL, 0.5, 0.55, 1.5),
                                         glow("Core", [1, 1, 0.85, 1], 0.3, 0.3, 0.6)]),
        # A strong attack's charge glows on the blade until the blow; the player's is never given back
        # by its skill, so it leaves by itself once the longest charge is over.
        effect("Strong_Charge", [glow("Glow", CHARGE, 0.4, 0.35, 0.6, loop=True)], despawn_after=2.0),
        effect("Strong_Charge_OneHand", [glow("Glow", CHARGE, 0.35, 0.25, 0.45, loop=True)],
               despawn_after=2.0),
        trail("StrongTrail_Sword", 3.0),
        trail("StrongTrail_OneHand", 2.4),
        trail("StrongTrail_Axe", 2.6),
        trail("StrongTrail_Polearm", 3.6),
        # An evade's dash: a pale streak along the way, and a faint glow over the body.
        effect("Evade_Dash", [glow("Streak", DASH, 0.4, 0.5, 1.0, position=(0, 0.9, -0.6),
                                   scale=(0.35, 0.35, 2.5))], despawn_after=0.5),
        effect("Evade_Dash_Axe", [glow("Streak", DASH, 0.45, 0.6, 1.1, position=(0, 0.9, -0.6),
                                       scale=(0.45, 0.45, 2.5))], despawn_after=0.55),
        effect("Evade_Dash_Body", [glow("Glow", BODY, 0.4, 0.8, 1.1)], despawn_after=0.5),
        # The hub hero's running puff at its feet, held while it runs.
        effect("footstep", [glow("Puff", FOOTSTEP, 0.3, 0.2, 0.5, loop=True, position=(0, 0.05, -0.1))]),
    ]


def main():
    os.makedirs(ROOT, exist_ok=True)
    for t in templates():
        with open(os.path.join(ROOT, t["name"] + ".template.json"), "w", encoding="utf-8") as f:
            json.dump(t, f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
