#!/usr/bin/env python3
"""Writes the pooled sounds of the pool "Sound": assets/Sound/<name>.template.json for every sound name
the code spawns or warms (src/battle/ClientNames.h, src/scripts/player/PlayerWeapons.h,
src/scripts/skills/SkillRows.h, src/scripts/effects/EffectScripts.h, src/scripts/monster/MonsterScripts.h;
the design tables and the scenes name none), each on its clip assets/Sound/Clips/<name>.wav.

No recordings ship: each clip is a short generated placeholder whose family can be told apart by ear (a
swing sweeps, a cut tears, a stab clicks, a guard clangs, a step thuds, a voice cries, a debuff falls),
and two names of one family differ in pitch. A template plays its clip once on the effects channel when
spawned and goes back to the pool when it has played (AutoDespawnSound)."""

import json
import math
import os
import random
import struct
import wave
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "Sound")
RATE = 22050

SOUNDS = {
    "swing": ["Sword Whoosh 01", "Sword Whoosh 03", "QN_axe_Attack_3", "QN_sword_attack_2"],
    "cut": ["Sword Cut Through Flesh 03"],
    "stab": ["Sword Stab Through Flesh 01", "Sword Stab Through Flesh 02"],
    "clang": ["sword_block_02_2"],
    "step": ["footstep", "footstep01", "footstep02", "footstep03", "footstep04"],
    "voice": ["voice_damaged_01", "voice_damaged_02", "voice_damaged_03", "voice_damaged_04",
              "voice_damaged_05", "voice_damaged_06", "voice_attack_01", "voice_attack_02",
              "captain_strong_attack"],
    "debuff": ["Debuff"],
}
LENGTH = {"swing": 0.32, "cut": 0.28, "stab": 0.2, "clang": 0.55, "step": 0.12, "voice": 0.38,
          "debuff": 0.6}


def samples(family, name):
    rng = random.Random(zlib.crc32(name.encode()))
    # The name moves the pitch of its family's shape, so two names never sound alike.
    detune = 0.85 + (zlib.crc32(name.encode()) % 97) / 97.0 * 0.4
    heavy = "QN_" in name or "strong" in name
    seconds = LENGTH[family] * (1.3 if heavy else 1.0)
    count = int(seconds * RATE)
    out = []
    low = 0.0
    phase = 0.0
    for i in range(count):
        t = i / RATE
        u = t / seconds
        white = rng.uniform(-1.0, 1.0)
        if family == "swing":
            cutoff = (0.03 + 0.3 * math.sin(u * math.pi)) * detune * (0.6 if heavy else 1.0)
            low += cutoff * (white - low)
            s = 1.6 * low * math.sin(u * math.pi)
        elif family == "cut":
            low += 0.35 * (white - low)
            s = 1.1 * low * math.exp(-t * 11) + 0.5 * math.sin(2 * math.pi * 95 * detune * t) * math.exp(-t * 20)
        elif family == "stab":
            s = white * math.exp(-t * 120) + 0.8 * math.sin(2 * math.pi * 140 * detune * t) * math.exp(-t * 25)
        elif family == "clang":
            f = 880 * detune
            s = (math.sin(2 * math.pi * f * t) + 0.6 * math.sin(2 * math.pi * f * 2.76 * t) +
                 0.4 * math.sin(2 * math.pi * f * 5.4 * t)) * 0.4 * math.exp(-t * 8) + 0.3 * white * math.exp(-t * 90)
        elif family == "step":
            low += 0.06 * (white - low)
            s = 3.0 * low * math.exp(-t * 45) + 0.4 * math.sin(2 * math.pi * 65 * detune * t) * math.exp(-t * 35)
        elif family == "voice":
            # A short cry: a buzzing fundamental that rises and falls, with a vowel-like resonance.
            base = (150 if heavy else 210) * detune
            f = base * (1.0 + 0.25 * math.sin(u * math.pi)) * (1.0 + 0.02 * math.sin(2 * math.pi * 6 * t))
            phase += f / RATE
            saw = 2.0 * (phase % 1.0) - 1.0
            low += 0.25 * (saw - low)
            s = 0.7 * low * min(1.0, t * 40) * (1.0 - u) ** 0.7
        else:  # debuff: a falling tone
            f = (820 - 520 * u) * detune
            phase += f / RATE
            s = 0.5 * math.sin(2 * math.pi * phase) * min(1.0, t * 100) * (1.0 - u)
        # A short fade at the end keeps the cut silent.
        out.append(max(-1.0, min(1.0, s * min(1.0, (1.0 - u) * 50))))
    return out


def write_wave(path, values):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(v * 32767)) for v in values))


def main():
    os.makedirs(os.path.join(ROOT, "Clips"), exist_ok=True)
    for family, names in SOUNDS.items():
        for name in names:
            write_wave(os.path.join(ROOT, "Clips", name + ".wav"), samples(family, name))
            template = {"name": name, "components": [
                {"type": "AudioSource", "clip": "Sound/Clips/" + name, "playOnAwake": True, "channel": "Fx"},
                {"type": "AutoDespawnSound"}]}
            with open(os.path.join(ROOT, name + ".template.json"), "w") as f:
                json.dump(template, f, indent=1)
                f.write("\n")


if __name__ == "__main__":
    main()
