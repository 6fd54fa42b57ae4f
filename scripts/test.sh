#!/usr/bin/env bash
# Builds padcalc and runs every test headless.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/build.sh"
build="${PADCALC_BUILD_DIR:-$root/build}"
export QT_QPA_PLATFORM=offscreen
cd "$build"
log=$(mktemp)
trap 'rm -f "$log"' EXIT
ctest --output-on-failure --timeout 300 --no-tests=error | tee "$log"
# A test skips itself where a tool is missing; CI has them all, so a skip there is a fault.
if [ "${CI:-}" = true ] && grep -q '(Skipped)' "$log"; then
  echo "CI: some tests were skipped (see above)" >&2
  exit 1
fi
