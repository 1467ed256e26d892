#!/usr/bin/env bash
# Frame-time benchmark of the desktop backend: runs the game in a 1280x720 window under Xvfb with
# Mesa's software renderer, then glxgears (Debian's mesa-utils) at the same size on the same virtual
# server, and reports the game's median and 95th percentile frame (engine step, drawing and buffer
# swap), its peak memory, glxgears' frame and the ratio of the game's median to it.
#   bench/desktop_frames.sh [BUILD_DIR] [FRAMES] [game options...]
#   bench/desktop_frames.sh [BUILD_DIR] [FRAMES] --scene NAME
# The default is the arena's duel with its HUD (arena --seed 3). --scene measures a scene a replay
# reaches: bench/scenes/NAME.txt (hub, character, store, dungeon) is played in the window on the save of
# a hero just out of the tutorial (made headless first), then FRAMES frames of that scene are measured;
# "--scene arena" is the arena's duel.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/release}
frames=${2:-600}
shift $(( $# > 2 ? 2 : $# )) || true
extra=("$@")
scene=
if [ "${extra[0]:-}" = "--scene" ]; then
    scene=${extra[1]:-}
    extra=()
    if [ "$scene" != arena ] && [ ! -f "$root/bench/scenes/$scene.txt" ]; then
        echo "desktop_frames: no scene \"$scene\" (arena or one of: $(cd "$root/bench/scenes" && ls | sed 's/\.txt$//' | tr '\n' ' '))" >&2
        exit 2
    fi
fi
[ ${#extra[@]} -eq 0 ] && extra=(arena --seed 3)
for tool in xvfb-run glxgears; do
    if ! command -v "$tool" >/dev/null; then
        echo "desktop_frames: $tool is missing (apt-get install xvfb mesa-utils)" >&2
        exit 1
    fi
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
last=0
if [ -n "$scene" ] && [ "$scene" != arena ]; then
    # Both runs play at a local time of their own, a morning outside the hub's gift hours, so the
    # replay meets the same pop-ups whatever the hour.
    "$build/app/qorn" --headless --autoplay --clock "2026-06-01 09:00:00" --save-dir "$work/save" \
        >"$work/autoplay.txt" 2>&1 || {
        echo "desktop_frames: the hero could not be made:" >&2
        cat "$work/autoplay.txt" >&2
        exit 1
    }
    { cat "$root/bench/scenes/$scene.txt"; echo "wait $frames"; echo quit; } >"$work/scene.txt"
    extra=(--replay "$work/scene.txt" --clock "2026-06-01 09:30:00")
    last=$frames
    frames_option=()
else
    frames_option=(--frames "$frames")
fi

# Both programs share one server; glxgears runs 16 s and reports every 5 s (the first report, which
# includes its start, is dropped).
cat >"$work/run.sh" <<EOF
#!/usr/bin/env bash
export LIBGL_ALWAYS_SOFTWARE=1 vblank_mode=0
QORN_FRAME_STATS=1 QORN_FRAME_STATS_LAST=$last SDL_AUDIODRIVER=dummy "$build/app/qorn" --save-dir "$work/save" \
    $(printf '%q ' "${frames_option[@]}" "${extra[@]}") >"$work/game.txt" 2>&1 || echo \$? >"$work/status.txt"
timeout 16 glxgears -geometry 1280x720 >"$work/gears.txt" 2>&1 || true
EOF
chmod +x "$work/run.sh"
xvfb-run -a -s "-screen 0 1280x720x24" "$work/run.sh"

if [ -n "$scene" ] && [ -s "$work/status.txt" ]; then
    echo "desktop_frames: the replay of \"$scene\" stopped (exit code $(cat "$work/status.txt")):" >&2
    cat "$work/game.txt" >&2
    exit 1
fi
game=$(grep "median frame" "$work/game.txt" || true)
if [ -z "$game" ]; then
    echo "desktop_frames: the game printed no frame figures:" >&2
    cat "$work/game.txt" >&2
    exit 1
fi
echo "$game"
gears_ms=$(grep -o '= [0-9.]* FPS' "$work/gears.txt" | awk 'NR > 1 { print 1000 / $2 }' | sort -n |
    awk '{ v[NR] = $1 } END { if (NR) print v[int((NR + 1) / 2)] }')
if [ -z "$gears_ms" ]; then
    echo "desktop_frames: glxgears printed no frame rate:" >&2
    cat "$work/gears.txt" >&2
    exit 1
fi
median=$(sed -E 's/.*median frame ([0-9.]+) ms.*/\1/' <<<"$game")
p95=$(sed -E 's/.*95th percentile ([0-9.]+) ms.*/\1/' <<<"$game")
awk -v m="$median" -v p="$p95" -v g="$gears_ms" 'BEGIN {
    printf "glxgears frame %.2f ms; game median / glxgears %.2fx (goal <= 1.5); 95th percentile / median %.2fx (goal <= 1.3)\n",
        g, m / g, p / m }'
