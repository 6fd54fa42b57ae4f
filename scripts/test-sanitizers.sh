#!/usr/bin/env bash
# Builds with the asan preset (address and undefined-behaviour sanitizers) into build-asan/ and
# runs every test there, the X11 smoke test included, with LeakSanitizer on. Any report fails
# the run; scripts/lsan.supp lists the few leaks of system libraries that are let through.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/setup.sh" build test
cd "$root"
if [ ! -f build-asan/build.ninja ]; then
  cmake --preset asan
fi
cmake --build --preset asan --parallel "$(nproc)"
ctest --preset asan
