#!/usr/bin/env bash
# The long runs under the address and undefined-behaviour sanitizers: seeded duels of every monster
# against every weapon kind (10,000 by default), then seeded dungeon runs of the shipped pack (200 by
# default). Any sanitizer report, a stuck duel or a stuck run fails it. JOBS processes share the duels
# (one by default); the series is cut where it plays the same duels as in one process.
#   scripts/soak.sh [DUELS] [DUNGEON_RUNS] [JOBS]
set -euo pipefail
cd "$(dirname "$0")/.."
duels=${1:-10000}
runs=${2:-200}
jobs=${3:-1}
source scripts/deps.sh
qorn_install_deps
cmake --preset asan >/dev/null
cmake --build --preset asan
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
start=$(date +%s)
# Duel i has the seed 1 + i and pairs monster i mod M with weapon kind (i / M) mod 4: a part that starts
# on a multiple of 4 M plays the same duels as the whole series does there.
period=$((4 * $(tail -n +2 assets/CSV/Monster.csv | grep -c .)))
share=$(((duels + jobs - 1) / jobs))
share=$(((share + period - 1) / period * period))
parts=$(mktemp -d)
pids=()
for ((first = 0; first < duels; first += share)); do
    count=$((duels - first < share ? duels - first : share))
    build/asan/app/qorn arena --headless --duels "$count" --seed $((1 + first)) --player fighter \
        >"$parts/$first" &
    pids+=($!)
done
for pid in "${pids[@]}"; do wait "$pid"; done
line=$(cat "$parts"/* | tr ' ' '\n' | awk -F= '$2 != "" { sum[$1] += $2 }
    END { printf "duels=%d finished=%d stuck=%d red=%d blue=%d none=%d frames=%d\n",
          sum["duels"], sum["finished"], sum["stuck"], sum["red"], sum["blue"], sum["none"], sum["frames"] }')
rm -r "$parts"
echo "$line ($(($(date +%s) - start)) s, $jobs jobs)"
case "$line" in *" stuck=0 "*) ;; *) echo "duels got stuck"; exit 1 ;; esac
if build/asan/tests/qorn_tests_stages --gtest_list_tests | grep -q '^DungeonSoak\.'; then
    start=$(date +%s)
    QORN_SOAK_DUNGEONS=$runs build/asan/tests/qorn_tests_stages --gtest_filter='DungeonSoak.*' |
        grep -E 'dungeon runs|FAILED|OK'
    echo "($(($(date +%s) - start)) s)"
fi
