#!/usr/bin/env bash
# Cold-start benchmark: from process start to the log-in panel taking input, the intro's fixed waits
# (movie, logo, fades) skipped with --skip-intro. Runs the game RUNS times headless and RUNS times in a
# 1280x720 window under Xvfb with Mesa's software renderer, and prints the median and worst figure the
# game reports for each ("the log-in panel takes input after N ms", measured from the process's start).
#   bench/cold_start.sh [BUILD_DIR] [RUNS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/release}
runs=${2:-10}
save=$(mktemp -d)
trap 'rm -rf "$save"' EXIT
# The first run agrees to the policies (a headless run answers the gate), as a returning player has.
"$build/app/qorn" --headless --skip-intro --stop-at-login --save-dir "$save" >/dev/null

figures() {
    for _ in $(seq "$runs"); do
        "$@" --skip-intro --stop-at-login --save-dir "$save" 2>/dev/null |
            sed -n 's/.*takes input after \([0-9.]*\) ms.*/\1/p'
    done | sort -n | awk '{a[NR]=$1} END {if (NR == 0) {print "no figure"; exit 1}
        printf "median %.1f ms, worst %.1f ms over %d runs\n", a[int((NR+1)/2)], a[NR], NR}'
}

echo "headless: $(figures "$build/app/qorn" --headless)"
if command -v xvfb-run >/dev/null; then
    echo "window:   $(figures env LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy \
        xvfb-run -a -s "-screen 0 1280x720x24" "$build/app/qorn")"
else
    echo "window:   skipped (no xvfb-run)"
fi
