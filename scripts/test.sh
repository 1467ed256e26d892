#!/usr/bin/env bash
# Builds qorn and runs every test. With "asan" as argument, the address and
# undefined-behaviour sanitizer build of the tests instead.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
preset=${1:-release}
qorn_install_deps
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
ctest --preset "$preset"
