#!/usr/bin/env bash
# Builds qorn (release with debug info) and starts it on the shipped content.
# Extra arguments go to the game, e.g. scripts/play.sh --headless --frames 600.
# Without arguments it opens the test arena's duel, the part of the game that plays so far.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
qorn_install_deps
cmake --preset release >/dev/null
cmake --build --preset release --target qorn
if [ $# -eq 0 ]; then
    set -- arena
fi
exec build/release/app/qorn "$@"
