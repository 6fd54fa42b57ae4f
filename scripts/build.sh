#!/usr/bin/env bash
# Installs what is missing, then configures (once, with the dev preset) and builds
# incrementally into build/.
#   bash scripts/build.sh            the programs: only the build set is installed
#   bash scripts/build.sh --tests    the tests and benchmarks too, with the test set
# A tree configured with the tests keeps them in a later build without --tests.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
tests=OFF
sets=(build)
if [ "${1:-}" = --tests ]; then
  tests=ON
  sets+=(test)
fi
bash "$root/scripts/setup.sh" "${sets[@]}"
build="${PADCALC_BUILD_DIR:-$root/build}"
if [ ! -f "$build/build.ninja" ]; then
  (cd "$root" && cmake --preset dev -B "$build" -DBUILD_TESTING=$tests \
    -DPADCALC_BUILD_BENCHMARKS=$tests)
elif [ $tests = ON ] && ! grep -qx 'BUILD_TESTING:BOOL=ON' "$build/CMakeCache.txt"; then
  cmake -B "$build" -DBUILD_TESTING=ON -DPADCALC_BUILD_BENCHMARKS=ON
fi
cmake --build "$build" --parallel "$(nproc)"
