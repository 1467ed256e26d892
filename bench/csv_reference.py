#!/usr/bin/env python3
"""Times Python's csv module on the generated 100,000-row Monster table that BM_TableParse loads.

Run qorn-bench first (it writes the table to the temporary folder), or let this script write the same
text itself. Prints the best of several runs for a plain parse and for a parse that also converts the
cells into records, the same work the table loader does.
"""
import argparse
import csv
import io
import os
import tempfile
import time

ROWS = 100000
WEAPONS = ["Sword", "Axe", "Polearm", "OnehandSword"]
SCRIPTS = ["Sword", "OnehandSword", "Axe", "Polearm", "Axe_NonDefence", "Polearm_NonDefence"]
HEADER = ("id,name,prefab,weaponType,weaponResorceName,script,hasAppearance,level,difficulty,type,"
          "attackPower,penetration,critical,accuracy,hp,defence,criticalDefence,evasion\n")


def generate():
    out = [HEADER]
    for i in range(ROWS):
        out.append(f"{i + 1},monster_{i},prefab_{i % 50},{WEAPONS[i % 4]},weapon_{i % 7},{SCRIPTS[i % 6]},"
                   f"{i % 2},{1 + i % 99},{i % 3},{i % 151},{100 + i % 900},{i % 50},{i % 40},{i % 60},"
                   f"{1000 + i % 9000},{i % 70},{i % 30},{i % 20}\n")
    return "".join(out)


def parse_only(text):
    reader = csv.reader(io.StringIO(text, newline=""))
    next(reader)
    return sum(1 for _ in reader)


def parse_records(text):
    reader = csv.reader(io.StringIO(text, newline=""))
    next(reader)
    records = {}
    for row in reader:
        record = {
            "id": int(row[0]), "name": row[1], "prefab": row[2], "weaponType": row[3],
            "weaponResorceName": row[4], "script": "Battle.Monster." + row[5] + ".actor",
            "hasAppearance": int(row[6]) == 1, "level": int(row[7]), "difficulty": int(row[8]),
            "type": int(row[9]), "stats": [int(cell) for cell in row[10:18]],
        }
        if record["id"] in records:
            raise ValueError("repeated id")
        records[record["id"]] = record
    return len(records)


def best_of(function, text, runs):
    best = float("inf")
    for _ in range(runs):
        start = time.perf_counter()
        function(text)
        best = min(best, time.perf_counter() - start)
    return best


def main():
    default = os.path.join(tempfile.gettempdir(), "qorn-bench-monster-100k.csv")
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("file", nargs="?", default=default)
    parser.add_argument("--runs", type=int, default=5)
    args = parser.parse_args()
    expected = generate()
    if os.path.exists(args.file):
        with open(args.file, encoding="utf-8", newline="") as handle:
            text = handle.read()
        if text != expected:
            raise SystemExit(f"{args.file} is not the generated table")
    else:
        text = expected
        with open(args.file, "w", encoding="utf-8", newline="") as handle:
            handle.write(text)
    parse = best_of(parse_only, text, args.runs)
    records = best_of(parse_records, text, args.runs)
    print(f"python csv.reader, parse only:        {parse * 1000:8.1f} ms")
    print(f"python csv.reader, parse and records: {records * 1000:8.1f} ms")


if __name__ == "__main__":
    main()
