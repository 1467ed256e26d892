#!/usr/bin/env bash
# Builds the libFuzzer targets and runs each from its seed corpus (fuzz/corpus/<target>).
#   scripts/fuzz.sh                 every target for 10 million inputs
#   scripts/fuzz.sh 60s             every target for 60 seconds
#   scripts/fuzz.sh 1000000 FuzzSceneFiles   one target for a million inputs
# A crash stops the run, leaves the input as ./crash-<hash> and exits non-zero. New inputs that
# reach new code stay in a scratch corpus, not in the repository's seeds.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
qorn_install_deps clang libclang-rt-14-dev
budget=${1:-10000000}
shift || true
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
case "$budget" in
    *s) limit=(-max_total_time="${budget%s}") ;;
    *) limit=(-runs="$budget") ;;
esac
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    for target in build/fuzz/fuzz/Fuzz*; do
        [ -x "$target" ] && targets+=("$(basename "$target")")
    done
fi
for name in "${targets[@]}"; do
    corpus=$(mktemp -d)
    [ -d "fuzz/corpus/$name" ] && cp -r "fuzz/corpus/$name/." "$corpus/"
    echo "fuzzing $name (${budget})"
    start=$(date +%s)
    "build/fuzz/fuzz/$name" "${limit[@]}" -timeout=10 -print_final_stats=1 "$corpus" 2>&1 |
        grep -E '^(stat::|#[0-9]+[[:space:]]+DONE|==[0-9]+== ERROR|SUMMARY)' || true
    status=${PIPESTATUS[0]}
    echo "$name: exit $status after $(($(date +%s) - start)) s"
    rm -rf "$corpus"
    [ "$status" -eq 0 ] || exit "$status"
done
