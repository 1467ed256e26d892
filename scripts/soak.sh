#!/usr/bin/env bash
# The long runs under the address and undefined-behaviour sanitizers: seeded duels of every monster
# against every weapon kind (10,000 by default), then seeded dungeon runs of the shipped pack (200 by
# default). Any sanitizer report, a stuck duel or a stuck run fails it.
#   scripts/soak.sh [DUELS] [DUNGEON_RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
duels=${1:-10000}
runs=${2:-200}
source scripts/deps.sh
qorn_install_deps
cmake --preset asan >/dev/null
cmake --build --preset asan
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
start=$(date +%s)
line=$(build/asan/app/qorn arena --headless --duels "$duels" --seed 1 --player fighter)
echo "$line ($(($(date +%s) - start)) s)"
case "$line" in *" stuck=0 "*) ;; *) echo "duels got stuck"; exit 1 ;; esac
if build/asan/tests/qorn_tests_stages --gtest_list_tests | grep -q '^DungeonSoak\.'; then
    start=$(date +%s)
    QORN_SOAK_DUNGEONS=$runs build/asan/tests/qorn_tests_stages --gtest_filter='DungeonSoak.*' |
        grep -E 'dungeon runs|FAILED|OK'
    echo "($(($(date +%s) - start)) s)"
fi
