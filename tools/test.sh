#!/usr/bin/env bash
# Builds everything and runs every test. Optional argument: the preset
# (default, or debug-asan for the sanitizer build).
set -euo pipefail
preset=${1:-default}
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
tools/deps.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
ctest --preset "$preset"
