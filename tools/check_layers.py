#!/usr/bin/env python3
"""Checks that every #include of engine/, src/ and app/ runs down the layers.

A folder may include its own files and the folders its row of ALLOWED names; anything else fails
with the file, the line and the include. A few include lines that run against the table are named
in EXCEPTIONS, each with its reason. The same table is shown in docs/architecture.md between the
markers "<!-- layer table -->" and "<!-- end of layer table -->": the check fails when the two
differ, and `--write-docs` rewrites the document's copy from this one.

    python3 tools/check_layers.py [--root DIR] [--write-docs]
"""

import argparse
import fnmatch
import os
import re
import sys

ENGINE_LOW = ["engine/base", "engine/core"]
ENGINE_SERVICES = ["engine/anim", "engine/audio", "engine/input", "engine/physics", "engine/pool",
                   "engine/render", "engine/text", "engine/ui"]
ENGINE = ENGINE_LOW + ENGINE_SERVICES + ["engine/platform"]

# The game's folders in the order of its subsystems: each may use the engine and every folder
# listed before it.
GAME_ORDER = ["src/foundation", "src/data", "src/state", "src/battle", "src/ai", "src/scripts", "src/ui",
              "src/meta", "src/stages", "src/flow", "src/screens"]

# Each folder and the folders it may include.
ALLOWED = {
    "engine/base": [],
    "engine/core": ["engine/base"],
    "engine/anim": ENGINE_LOW,
    "engine/audio": ENGINE_LOW,
    "engine/input": ENGINE_LOW,
    "engine/physics": ENGINE_LOW,
    "engine/pool": ENGINE_LOW,
    "engine/text": ENGINE_LOW,
    "engine/render": ENGINE_LOW + ["engine/input"],
    "engine/ui": ENGINE_LOW + ["engine/input", "engine/text"],
    # The top of the engine: device stand-ins and the assembly of the presentation services.
    "engine/platform": ENGINE_LOW + ENGINE_SERVICES,
    "engine/desktop": ENGINE,
    **{folder: ENGINE + GAME_ORDER[:rank] for rank, folder in enumerate(GAME_ORDER)},
    # Spare helpers and records that the live game does not call.
    "src/foundation/spare": ENGINE + ["src/foundation", "src/data", "src/state"],
    # src/Game.cpp: the start-up registration of everything.
    "src": ENGINE + GAME_ORDER,
    "app": ENGINE + ["engine/desktop", "src"] + GAME_ORDER,
}

# (including files, included path, why). Patterns are fnmatch patterns on paths from the root and
# on the include text as written. The entries marked "until" go once the named move has landed.
EXCEPTIONS = [
    ("src/data/*", "state/ItemData.h",
     "the item reference that design rows hold; it includes only data/ itself"),
    ("src/data/*.cpp", "state/ItemInfo.h",
     "the lookups and formulas by owned equipment; the header includes only data/ itself"),
    ("src/state/GameInfo*", "meta/*",
     "the player state loads and saves through the meta systems and reports mission counts"),
    ("src/state/CreateSystem.cpp", "meta/MissionSystem.h", "the item factory reports mission counts"),
    ("src/state/GameInfo*", "battle/*",
     "the player state makes the hero's presented actor and holds its learned skills"),
    ("src/state/ActorDressing.cpp", "battle/ClientActor.h",
     "dresses the presented hero that the player state makes"),
    ("src/state/GameInfo.h", "flow/GeoIP.h", "the saved record of where the player was last seen"),
    ("src/meta/AccountData.h", "flow/GeoIP.h", "the saved record of where the player was last seen"),
    ("src/ui/UISystem.cpp", "meta/GameSave.h", "the panel manager saves the account when the app pauses or quits"),
    ("src/meta/GameSave.cpp", "flow/SocialService.h", "the save keeps the social log-in id of the device service"),
    ("src/battle/BattleHooks.cpp", "meta/MissionSystem.h", "the battle reports mission counts"),
    ("src/stages/*", "flow/*",
     "the play stages run on the scene switch, screen fade, game time and back key of the app flow"),
]

SOURCE_TOPS = ["engine", "src", "app"]
SOURCE_ENDINGS = (".h", ".hpp", ".cpp", ".inc")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
DOC_BEGIN = "<!-- layer table -->"
DOC_END = "<!-- end of layer table -->"


def folder_of(path):
    """The layer folder of a path from the root ("src/scripts/player/X.h" -> "src/scripts")."""
    parts = path.split("/")
    if parts[0] == "app":
        return "app"
    if parts[0] == "engine":
        return "engine/" + parts[1] if len(parts) > 2 else "engine"
    if parts[0] == "src":
        if len(parts) == 2:
            return "src"
        if parts[1] == "foundation" and len(parts) > 3 and parts[2] == "spare":
            return "src/foundation/spare"
        return "src/" + parts[1]
    return parts[0]


def include_target(include):
    """Engine includes are rooted at the project root, the game's at src/."""
    if include.startswith("engine/"):
        return folder_of(include)
    return folder_of("src/" + include)


def is_exception(path, include):
    return any(fnmatch.fnmatchcase(path, files) and fnmatch.fnmatchcase(include, target)
               for files, target, _ in EXCEPTIONS)


def table_faults():
    faults = []
    for source, targets in ALLOWED.items():
        faults += [f"layer table: {source} allows unknown folder {t}" for t in targets if t not in ALLOWED]
    # One way: no folder may reach itself again through the table.
    state = {}

    def visit(node, trail):
        if state.get(node) == "done":
            return
        if state.get(node) == "open":
            faults.append("layer table: cycle " + " -> ".join(trail[trail.index(node):] + [node]))
            return
        state[node] = "open"
        for target in ALLOWED.get(node, []):
            visit(target, trail + [node])
        state[node] = "done"

    for node in ALLOWED:
        visit(node, [])
    return faults


def include_faults(root):
    faults = []
    for top in SOURCE_TOPS:
        for directory, _, files in sorted(os.walk(os.path.join(root, top))):
            for name in sorted(files):
                if not name.endswith(SOURCE_ENDINGS):
                    continue
                path = os.path.relpath(os.path.join(directory, name), root).replace(os.sep, "/")
                source = folder_of(path)
                if source not in ALLOWED:
                    faults.append(f"{path}: folder {source} is not in the layer table")
                    continue
                with open(os.path.join(root, path), encoding="utf-8") as text:
                    for number, line in enumerate(text, 1):
                        match = INCLUDE.match(line)
                        if not match:
                            continue
                        include = match.group(1)
                        target = include_target(include)
                        if target == source or target in ALLOWED[source] or is_exception(path, include):
                            continue
                        faults.append(f'{path}:{number}: #include "{include}": {source} may not include {target}')
    return faults


def doc_table():
    lines = [DOC_BEGIN, "| folder | may include |", "| --- | --- |"]
    for source, targets in ALLOWED.items():
        shown = [f"`{t}`" for t in targets if t not in ENGINE or not set(ENGINE) <= set(targets)]
        if set(ENGINE) <= set(targets):
            shown.insert(0, "the engine (`engine/*` but desktop)")
        shown = ", ".join(shown) or "(nothing)"
        lines.append(f"| `{source}` | {shown} |")
    lines += ["", "| including files | included | why |", "| --- | --- | --- |"]
    for files, target, why in EXCEPTIONS:
        lines.append(f"| `{files}` | `{target}` | {why} |")
    lines.append(DOC_END)
    return "\n".join(lines)


def doc_faults(root, write):
    path = os.path.join(root, "docs", "architecture.md")
    with open(path, encoding="utf-8") as text:
        doc = text.read()
    begin, end = doc.find(DOC_BEGIN), doc.find(DOC_END)
    if begin < 0 or end < begin:
        return [f"docs/architecture.md: no layer table between {DOC_BEGIN} and {DOC_END}"]
    current = doc[begin:end + len(DOC_END)]
    wanted = doc_table()
    if current == wanted:
        return []
    if write:
        with open(path, "w", encoding="utf-8") as text:
            text.write(doc[:begin] + wanted + doc[end + len(DOC_END):])
        return []
    return ["docs/architecture.md: the layer table differs from tools/check_layers.py "
            "(run tools/check_layers.py --write-docs)"]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    parser.add_argument("--write-docs", action="store_true", help="rewrite the table of docs/architecture.md")
    args = parser.parse_args()
    root = os.path.abspath(args.root)
    faults = table_faults() + include_faults(root) + doc_faults(root, args.write_docs)
    for fault in faults:
        print(fault, file=sys.stderr)
    if faults:
        print(f"layer check: {len(faults)} fault(s)", file=sys.stderr)
        return 1
    print("layer check: every include runs down the layers")
    return 0


if __name__ == "__main__":
    sys.exit(main())
