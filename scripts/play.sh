#!/usr/bin/env bash
# Builds qorn (release with debug info) and starts it on the shipped content.
# Extra arguments go to the game, e.g. scripts/play.sh --headless --frames 600.
# Without arguments it starts the game at the logo; `scripts/play.sh arena` opens the test arena's duel.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
qorn_install_deps
cmake --preset release >/dev/null
cmake --build --preset release --target qorn
exec build/release/app/qorn "$@"
