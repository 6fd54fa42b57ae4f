#!/usr/bin/env bash
# Installs what is missing, then configures (once, with the dev preset) and builds
# incrementally into build/.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/setup.sh"
build="${PADCALC_BUILD_DIR:-$root/build}"
if [ ! -f "$build/build.ninja" ]; then
  (cd "$root" && cmake --preset dev -B "$build")
fi
cmake --build "$build" --parallel "$(nproc)"
