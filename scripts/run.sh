#!/usr/bin/env bash
# Builds padcalc and starts it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/build.sh"
build="${PADCALC_BUILD_DIR:-$root/build}"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  cat >&2 <<'MSG'
padcalc is built, but there is no display to show its window on (DISPLAY is not set).
Run it from a desktop session, or start it on a virtual X server:
    xvfb-run -a -s "-screen 0 1024x768x24" bash scripts/run.sh
MSG
  exit 1
fi
exec "$build/app/padcalc" "$@"
