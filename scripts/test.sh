#!/usr/bin/env bash
# Builds padcalc with its tests and runs every test headless. The tests labelled kicad need
# KiCad 9 from bookworm-backports (about 100 MB more): it is installed with
# PADCALC_KICAD_TESTS=1 and on CI; elsewhere those tests skip themselves.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
if [ "${PADCALC_KICAD_TESTS:-}" = 1 ] || [ "${CI:-}" = true ]; then
  bash "$root/scripts/setup.sh" kicad
fi
bash "$root/scripts/build.sh" --tests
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
