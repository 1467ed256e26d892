#!/usr/bin/env bash
# Frame-time benchmark of the desktop backend: runs the game in a 1280x720 window under Xvfb with
# Mesa's software renderer and reports the median frame time (engine step, drawing and buffer swap)
# and the process's peak memory.
#   bench/desktop_frames.sh [BUILD_DIR] [FRAMES] [extra game options...]
# The default scene is the grey-box duel stage with its HUD (tests/fixtures/desktop).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/release}
frames=${2:-600}
shift $(( $# > 2 ? 2 : $# )) || true
extra=("$@")
[ ${#extra[@]} -eq 0 ] && extra=(--data "$root/tests/fixtures/desktop")
save=$(mktemp -d)
trap 'rm -rf "$save"' EXIT
QORN_FRAME_STATS=1 LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy \
    xvfb-run -a -s "-screen 0 1280x720x24" \
    "$build/app/qorn" --save-dir "$save" --frames "$frames" "${extra[@]}" | grep "median frame"
