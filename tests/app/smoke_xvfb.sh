#!/usr/bin/env bash
# The real padcalc on a virtual X server: its window appears with its caption, the picture
# area shows the logo after the first run with the rightmost column still green, the window
# can be minimised but not resized or maximised, and the program ends with exit code 0 when
# its window is closed.
set -euo pipefail
padcalc=${1:?usage: smoke_xvfb.sh <padcalc binary>}
here="$(cd "$(dirname "$0")" && pwd)"

# Without a virtual X server, a window manager and the X tools this cannot run: it says so and
# counts as skipped (77), except on CI, where every test has to run.
missing=()
for tool in Xvfb openbox xdotool wmctrl xwininfo xprop import convert; do
  command -v "$tool" >/dev/null || missing+=("$tool")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "skipped: missing ${missing[*]} (scripts/setup.sh installs them)"
  [ "${CI:-}" = true ] && exit 1
  exit 77
fi

export LC_ALL=C.UTF-8
# 96 dpi, like the layouts; and a real X connection whatever the test run set.
export QT_QPA_PLATFORM=xcb QT_FONT_DPI=96
source "$here/xsession.sh"
start_x_session

fail() {
  echo "FAIL: $*" >&2
  [ -f "$x_session_dir/padcalc.log" ] && cat "$x_session_dir/padcalc.log" >&2
  exit 1
}

"$padcalc" >"$x_session_dir/padcalc.log" 2>&1 &
app=$!
x_session_pids+=("$app")

caption="衰减网络计算"
wid=$(wait_for_window "$caption" 20) || fail "no window titled $caption"
[ "$(xdotool getwindowname "$wid")" = "$caption" ] || fail "caption is $(xdotool getwindowname "$wid")"

read -r x y w h < <(window_geometry "$wid")
[ "$w" -eq 331 ] || fail "window is $w pixels wide, not 331"
menu=$((h - 214))
[ "$menu" -gt 0 ] || fail "window is only $h pixels high"

shot="$x_session_dir/screen.png"
left=$((x + 8))
top=$((y + menu + 8))

count_green() { # width height x y
  convert "$shot" -crop "$1x$2+$3+$4" +repage txt:- | grep -c '#008000' || true
}
# The first run takes about 1.1 s; a busy machine gets a while longer before the check fails.
sleep 1.5
for n in $(seq 20); do
  import -window root "$shot"
  logo_green=$(count_green 312 196 "$left" "$top")
  edge_green=$(count_green 1 196 $((left + 312)) "$top")
  outside_green=$(count_green 1 196 $((left + 313)) "$top")
  [ "$logo_green" -lt 312 ] && [ "$edge_green" -eq 196 ] && break
  sleep 0.5
done
echo "green pixels: logo area $logo_green, rightmost column $edge_green, beyond $outside_green"
[ "$logo_green" -lt 312 ] || fail "the picture area is mostly green ($logo_green pixels)"
[ "$edge_green" -eq 196 ] || fail "the rightmost column has only $edge_green green pixels"
[ "$outside_green" -eq 0 ] || fail "green spills beyond the picture area"

# Fixed size without a maximise box, as the window manager sees it; minimising works.
actions=$(xprop -id "$wid" _NET_WM_ALLOWED_ACTIONS)
for forbidden in _NET_WM_ACTION_RESIZE _NET_WM_ACTION_MAXIMIZE_HORZ _NET_WM_ACTION_MAXIMIZE_VERT; do
  case "$actions" in *"$forbidden"*) fail "the window manager allows $forbidden" ;; esac
done
for needed in _NET_WM_ACTION_MINIMIZE _NET_WM_ACTION_CLOSE; do
  case "$actions" in *"$needed"*) ;; *) fail "the window manager does not allow $needed" ;; esac
done
hidden() { xprop -id "$wid" _NET_WM_STATE | grep -q _NET_WM_STATE_HIDDEN; }
xdotool windowminimize "$wid"
for n in $(seq 50); do hidden && break; sleep 0.1; done
hidden || fail "the window did not minimise"
wmctrl -i -a "$wid"
for n in $(seq 50); do hidden || break; sleep 0.1; done
hidden && fail "the window did not come back from minimised"

wmctrl -i -c "$wid"
for n in $(seq 100); do
  kill -0 "$app" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$app" 2>/dev/null && fail "padcalc still runs 10 s after its window was closed"
set +e
wait "$app"
rc=$?
set -e
x_session_pids=("${x_session_pids[@]:0:2}")
[ "$rc" -eq 0 ] || fail "padcalc exited with $rc"
echo "padcalc started, showed the logo and quit cleanly"
