#!/usr/bin/env bash
# Builds qorn (release with debug info) and starts it on the shipped content.
# Extra arguments go to the game, e.g. scripts/play.sh --headless --frames 600
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
qorn_install_deps
cmake --preset release >/dev/null
cmake --build --preset release --target qorn
exec build/release/app/qorn "$@"
