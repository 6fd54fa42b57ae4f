#!/usr/bin/env bash
# Makes the README's pictures again: docs/main.png (the main window after its first run),
# docs/pi.png, docs/t.png and docs/stdvalues.png (the dialogs, opened through the menu with the
# keyboard), docs/plot.png (the standard values window's frequency response: the loss over the
# return losses), docs/measurement.png (a measured board laid over it, with the parasitics
# fitted), designing for a band: docs/band.png (the requirement on the plot of a T pad in 0603
# parts) and docs/advice.png (the Advice tab's grid), and the standard values window, its plot
# and the measurement in Chinese (padcalc with LANGUAGE=zh_CN): docs/stdvalues-zh.png,
# docs/plot-zh.png and docs/measurement-zh.png. "screen" (not made by default) is the whole
# 1024×768 screen with the standard values window on it, as docs/stdvalues-1024x768.png.
# Runs padcalc on a virtual X server, so it needs no display.
#
#   scripts/screenshots.sh [main] [pi] [t] [stdvalues] [plot] [measurement] [band] [advice]
#                          [stdvalues-zh] [plot-zh] [measurement-zh] [screen]
#                          (default: all but screen)
#
# PADCALC_BUILD_DIR names the build to run (default build/), PADCALC_SHOTS_DIR the folder the
# pictures go to (default docs/).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
pictures=("$@")
[ ${#pictures[@]} -gt 0 ] || pictures=(main pi t stdvalues plot measurement band advice stdvalues-zh plot-zh measurement-zh)
wanted() {
  local p
  for p in "${pictures[@]}"; do [ "$p" = "$1" ] && return 0; done
  return 1
}
# Xvfb and the X tools come with the test set.
bash "$root/scripts/setup.sh" test
bash "$root/scripts/build.sh"
build="${PADCALC_BUILD_DIR:-$root/build}"
export LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb QT_FONT_DPI=96
source "$root/tests/app/xsession.sh"
start_x_session 1024x768x24
shots="${PADCALC_SHOTS_DIR:-$root/docs}"
mkdir -p "$shots"

# Starts padcalc in a language (LANGUAGE: the messages' language, which needs no locale of its
# own installed) and waits for its main window.
main=""
start_padcalc() {
  LANGUAGE=$1 "$build/app/padcalc" >>"$x_session_dir/padcalc.log" 2>&1 &
  x_session_pids+=($!)
  main=$(wait_for_window "衰减网络计算" 20) || { echo "padcalc did not show its window" >&2; exit 1; }
  sleep 2 # the first run of the logo takes about 1.1 s
}
start_padcalc en
if wanted main; then import -frame -window "$main" "$shots/main.png"; fi

# Opens a dialog with Alt+S and the given key, types what follows the file name (xdotool key
# names; "pause" waits for a button's click to land, "type:TEXT" types TEXT, "size:W H" resizes the dialog) into it, rests the mouse at $pointer ("X Y" in the dialog, if set), captures it and
# closes it again.
pointer=""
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
  local k
  for k in "$@"; do
    case "$k" in
      pause) sleep 0.5 ;;
      type:*) xdotool type --delay 20 "${k#type:}"; sleep 0.3 ;;
      size:*) xdotool windowmove "$dialog" 0 24 windowsize "$dialog" ${k#size:}; sleep 0.5 ;;
      *) xdotool key "$k"; sleep 0.06 ;;
    esac
  done
  sleep 0.5
  if [ -n "$pointer" ]; then
    # shellcheck disable=SC2086 # two numbers
    xdotool mousemove --window "$dialog" $pointer
    sleep 0.5
  fi
  if [ -n "${whole:-}" ]; then import -window root "$out"; else import -frame -window "$dialog" "$out"; fi
  wmctrl -i -c "$dialog"
  for n in $(seq 50); do
    xwininfo -id "$dialog" >/dev/null 2>&1 || break
    xwininfo -id "$dialog" | grep -q 'Map State: IsViewable' || break
    sleep 0.1
  done
}

if wanted pi; then shoot_dialog p "$shots/pi.png"; fi
if wanted t; then shoot_dialog t "$shots/t.png"; fi
# Standard values for a balanced O pad from 600 Ω to 150 Ω at 12 dB with pairs of E24 parts:
# Alt+5 picks the O pad, Alt+I goes to the input impedance, Tab on to the output impedance, the
# loss and past the series to the pairs.
stdvalues_keys=(alt+5 alt+i 6 0 0 Tab 1 5 0 Tab 1 2 Tab Tab space)
# The response of a 20 dB π pad in 50 Ω built from E24 0402 parts: Alt+L to the loss, Alt+Z
# to the case size, down to 0402, and Alt+Q to the plot, with the mouse resting on 2.4 GHz or
# so for the readout. Back to defaults (Alt+K) first: the window keeps what was typed before.
plot_keys=(alt+k pause alt+l 2 0 alt+z Down Down alt+q)
plot_pointer="700 500"
# The same pad "measured" on the bench: the window's first choice, with Ls = 0.55 nH,
# Cp = 0.035 pF and Cg = 0.07 pF, written by padcalc-cli at 201 frequencies. Alt+N opens the
# Measurement menu: L loads the file (its name typed into the file dialog), F fits the
# parasitics. The window is made as large as the screen allows first, for the words below the
# plot.
measured="$x_session_dir/board 0402.s2p"
measurement_keys=("size:1020 720" "${plot_keys[@]}" pause alt+n l pause "type:$measured" Return pause pause
  alt+n f pause pause pause)
write_measurement() {
  "$build/cli/padcalc-cli" sparams pi --zin 50 --loss 20 --series E24 --rank 1 \
    --ls-nh 0.55 --cp-pf 0.035 --cg-pf 0.07 --fstart 1MHz --fstop 6GHz --points 201 \
    --output "$measured"
}
if wanted stdvalues; then shoot_dialog s "$shots/stdvalues.png" "${stdvalues_keys[@]}"; fi
if wanted plot; then
  pointer=$plot_pointer
  shoot_dialog s "$shots/plot.png" "${plot_keys[@]}"
  pointer=""
fi
if wanted measurement || wanted measurement-zh; then write_measurement; fi
if wanted measurement; then
  pointer=$plot_pointer
  shoot_dialog s "$shots/measurement.png" "${measurement_keys[@]}"
  pointer=""
fi
# Designing for a band: a 20 dB T pad in 50 Ω from E24 0603 parts, ± 0.5 dB and 20 dB return
# loss to 6 GHz, the requirement on its plot (Alt+2 the T pad, Alt+Z Down Down Down to 0603);
# and the Advice tab (Alt+9) for the same band, its cells given time to come.
band_keys=(alt+k pause alt+l 2 0 alt+2 alt+z Down Down Down pause pause)
if wanted band; then
  pointer=$plot_pointer
  shoot_dialog s "$shots/band.png" "${band_keys[@]}" alt+q pause pause
  pointer=""
fi
if wanted advice; then
  shoot_dialog s "$shots/advice.png" "${band_keys[@]}" alt+9 pause pause pause pause pause pause
fi
if wanted screen; then
  whole=1
  shoot_dialog s "$shots/stdvalues-1024x768.png" alt+k pause "${stdvalues_keys[@]}" alt+w 1 alt+z Down Down \
    alt+r 2 0 alt+s 2 0 space k H z alt+d
  whole=""
fi
wmctrl -i -c "$main"

# The same in Chinese: the standard values window follows the language.
if wanted stdvalues-zh || wanted plot-zh || wanted measurement-zh; then
  sleep 1
  start_padcalc zh_CN
  if wanted stdvalues-zh; then
    shoot_dialog s "$shots/stdvalues-zh.png" "${stdvalues_keys[@]}"
  fi
  if wanted plot-zh; then
    pointer=$plot_pointer
    shoot_dialog s "$shots/plot-zh.png" "${plot_keys[@]}"
    pointer=""
  fi
  if wanted measurement-zh; then
    pointer=$plot_pointer
    shoot_dialog s "$shots/measurement-zh.png" "${measurement_keys[@]}"
    pointer=""
  fi
  wmctrl -i -c "$main"
fi
echo "wrote $(printf "$shots/%s.png " "${pictures[@]}" | sed "s#/screen\.png#/stdvalues-1024x768.png#")"
