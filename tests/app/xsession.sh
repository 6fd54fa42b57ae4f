# Shared by the Xvfb smoke test, scripts/screenshots.sh and the start-up benchmark: a virtual X server on a free
# display with a small window manager (closing a window politely needs one), torn down on exit.
# Source it, then call start_x_session (or start_x_server, for no window manager); DISPLAY is
# set afterwards.

x_session_pids=()
x_session_dir=""

stop_x_session() {
  local pid
  for ((i = ${#x_session_pids[@]} - 1; i >= 0; i--)); do
    pid=${x_session_pids[i]}
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  x_session_pids=()
  [ -n "$x_session_dir" ] && rm -rf "$x_session_dir"
  x_session_dir=""
}

# The virtual X server alone, without a window manager.
start_x_server() {
  local geometry=${1:-1024x768x24}
  command -v Xvfb >/dev/null || { echo "missing Xvfb: run scripts/setup.sh" >&2; return 1; }
  x_session_dir=$(mktemp -d)
  trap stop_x_session EXIT

  # Xvfb picks a free display itself and writes its number to the given descriptor.
  exec {fd}>"$x_session_dir/display"
  Xvfb -displayfd "$fd" -screen 0 "$geometry" -nolisten tcp >"$x_session_dir/xvfb.log" 2>&1 &
  x_session_pids+=($!)
  exec {fd}>&-
  local n
  for n in $(seq 100); do
    [ -s "$x_session_dir/display" ] && break
    sleep 0.1
  done
  [ -s "$x_session_dir/display" ] || { echo "Xvfb did not start" >&2; cat "$x_session_dir/xvfb.log" >&2; return 1; }
  export DISPLAY=":$(head -n1 "$x_session_dir/display")"
}

start_x_session() {
  local tool n
  for tool in Xvfb openbox xdotool wmctrl xwininfo import; do
    command -v "$tool" >/dev/null || { echo "missing $tool: run scripts/setup.sh" >&2; return 1; }
  done
  start_x_server "$@" || return 1

  openbox --sm-disable >"$x_session_dir/openbox.log" 2>&1 &
  x_session_pids+=($!)
  for n in $(seq 100); do
    wmctrl -m >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  echo "openbox did not start" >&2
  cat "$x_session_dir/openbox.log" >&2
  return 1
}

# Prints the id of the first visible window whose title is exactly $1, waiting up to $2 s.
wait_for_window() {
  local title=$1 seconds=${2:-20} id n
  for n in $(seq $((seconds * 10))); do
    id=$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | head -n1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}

# Absolute x, y, width and height of a window's client area.
window_geometry() {
  xwininfo -id "$1" | awk '
    /Absolute upper-left X:/ { x = $4 }
    /Absolute upper-left Y:/ { y = $4 }
    /^ *Width:/ { w = $2 }
    /^ *Height:/ { h = $2 }
    END { print x, y, w, h }'
}
