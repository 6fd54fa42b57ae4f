#!/usr/bin/env bash
# Makes the README's pictures again: docs/main.png (the main window after its first run),
# docs/pi.png, docs/t.png and docs/stdvalues.png (the dialogs, opened through the menu with the keyboard).
# Runs padcalc on a virtual X server, so it needs no display.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/build.sh"
build="${PADCALC_BUILD_DIR:-$root/build}"
export LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb QT_FONT_DPI=96
source "$root/tests/app/xsession.sh"
start_x_session 1024x768x24
mkdir -p "$root/docs"

"$build/app/padcalc" >"$x_session_dir/padcalc.log" 2>&1 &
x_session_pids+=($!)
main=$(wait_for_window "衰减网络计算" 20) || { echo "padcalc did not show its window" >&2; exit 1; }
sleep 2 # the first run of the logo takes about 1.1 s
import -frame -window "$main" "$root/docs/main.png"

# Opens a dialog with Alt+S and the given key, types what follows the file name (xdotool key
# names) into it, captures it and closes it again.
shoot_dialog() {
  local key=$1 out=$2 dialog="" n
  shift 2
  xdotool windowactivate --sync "$main"
  xdotool key --clearmodifiers alt+s
  sleep 0.5
  xdotool key --clearmodifiers "$key"
  for n in $(seq 50); do
    dialog=$(xdotool getactivewindow 2>/dev/null || true)
    [ -n "$dialog" ] && [ "$dialog" != "$main" ] && break
    dialog=""
    sleep 0.1
  done
  [ -n "$dialog" ] || { echo "no dialog after Alt+S, $key" >&2; exit 1; }
  sleep 0.5
  [ $# -eq 0 ] || { xdotool key --delay 60 "$@"; sleep 0.5; }
  import -frame -window "$dialog" "$out"
  wmctrl -i -c "$dialog"
  for n in $(seq 50); do
    xwininfo -id "$dialog" >/dev/null 2>&1 || break
    xwininfo -id "$dialog" | grep -q 'Map State: IsViewable' || break
    sleep 0.1
  done
}

shoot_dialog p "$root/docs/pi.png"
shoot_dialog t "$root/docs/t.png"
# Standard values for a 6 dB pad with pairs of E48 parts and 1 W in.
shoot_dialog s "$root/docs/stdvalues.png" 6 Tab Down Tab space Tab Tab 1

wmctrl -i -c "$main"
echo "wrote docs/main.png, docs/pi.png, docs/t.png and docs/stdvalues.png"
