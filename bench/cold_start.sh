#!/usr/bin/env bash
# Cold-start benchmark: from process start to the log-in panel taking input, the intro's fixed waits
# (movie, logo, fades) skipped with --skip-intro. Runs the game RUNS times headless and RUNS times in a
# 1280x720 window under Xvfb with Mesa's software renderer, and prints the median and worst figure the
# game reports for each ("the log-in panel takes input after N ms", measured from the process's start);
# for the window also when the first frame showing the panel has been drawn ("is on screen after"),
# and the floor under it: a bare SDL window's GL context and first swap (qorn-window-floor).
#   bench/cold_start.sh [BUILD_DIR] [RUNS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/release}
runs=${2:-10}
save=$(mktemp -d)
# The first run agrees to the policies (a headless run answers the gate), as a returning player has.
"$build/app/qorn" --headless --skip-intro --stop-at-login --save-dir "$save" >/dev/null

out=$(mktemp)
trap 'rm -rf "$save" "$out"' EXIT

# Runs the command RUNS times, keeping its output.
run() {
    : >"$out"
    for _ in $(seq "$runs"); do
        "$@" --skip-intro --stop-at-login --save-dir "$save" 2>/dev/null >>"$out"
    done
}
# The median and worst of the figure after the text "$1" in the kept output.
figure() {
    sed -n "s/.*$1 \\([0-9.]*\\) ms.*/\\1/p" "$out" | sort -n | awk '{a[NR]=$1}
        END {if (NR == 0) {print "no figure"; exit 1}
        printf "median %.1f ms, worst %.1f ms over %d runs\n", a[int((NR+1)/2)], a[NR], NR}'
}

run "$build/app/qorn" --headless
echo "headless:            $(figure "takes input after")"
if command -v xvfb-run >/dev/null; then
    run env LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x720x24" "$build/app/qorn"
    echo "window, takes input: $(figure "takes input after")"
    echo "window, on screen:   $(figure "is on screen after")"
    if [ -x "$build/bench/qorn-window-floor" ]; then
        : >"$out"
        for _ in $(seq "$runs"); do
            env LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x720x24" "$build/bench/qorn-window-floor" \
                2>/dev/null >>"$out"
        done
        echo "bare window context: $(figure "the context is ready after")"
        echo "bare window swap:    $(figure "the first swap after")"
    fi
else
    echo "window:   skipped (no xvfb-run)"
fi
