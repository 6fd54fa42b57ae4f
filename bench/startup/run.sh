#!/usr/bin/env bash
# Start-up cost of padcalc against bench_bare_window, a plain Qt window of the same shape with
# the same logo animation, on a private virtual X server without a window manager.
#   bash bench/startup/run.sh [-n PAIRS] [-s SETTLE_MS] [BUILD_DIR]
# Runs the two programs in interleaved pairs (the order alternates) after one unmeasured pair,
# prints the medians and the padcalc / bare ratios, and exits non-zero when padcalc misses a
# target: CPU to mapped <= 1.03x bare, RSS <= bare + 1 MiB, shared objects <= bare + 2.
set -euo pipefail

pairs=15
settle=2500
while getopts "n:s:" opt; do
  case $opt in
    n) pairs=$OPTARG ;;
    s) settle=$OPTARG ;;
    *) echo "usage: $0 [-n PAIRS] [-s SETTLE_MS] [BUILD_DIR]" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
build=${1:-build}

padcalc=$build/app/padcalc
bare=$build/bench/startup/bench_bare_window
probe=$build/bench/startup/bench_startup_probe
for f in "$padcalc" "$bare" "$probe"; do
  [ -x "$f" ] || { echo "missing $f: cmake --build $build --target padcalc bench_bare_window bench_startup_probe" >&2; exit 2; }
done

here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../../tests/app/xsession.sh"
# No window manager: the program's own window is what gets mapped, straight away.
start_x_server
work=$x_session_dir
export QT_QPA_PLATFORM=xcb QT_FONT_DPI=96 LC_ALL=C.UTF-8

# One retry, so that a passing hiccup of the X server does not spoil a long run.
measure() { # name binary
  "$probe" "$settle" "$2" >>"$work/$1" || "$probe" "$settle" "$2" >>"$work/$1" ||
    { echo "$2 failed to start twice" >&2; exit 1; }
}

measure warmup "$padcalc"
measure warmup "$bare"
for i in $(seq "$pairs"); do
  if [ $((i % 2)) -eq 1 ]; then
    measure padcalc "$padcalc"
    measure bare "$bare"
  else
    measure bare "$bare"
    measure padcalc "$padcalc"
  fi
done

median() { # file column
  cut -d' ' -f"$2" "$1" | sort -g | awk '{ v[NR] = $1 }
    END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

verdict=0
row() { # label column scale kind(ratio|diff|none) limit
  local p b
  p=$(median "$work/padcalc" "$2")
  b=$(median "$work/bare" "$2")
  awk -v label="$1" -v p="$p" -v b="$b" -v scale="$3" -v kind="$4" -v limit="$5" 'BEGIN {
    p /= scale; b /= scale; ok = 1; goal = ""; mark = ""
    cmp = sprintf("%.3fx", p / b)
    if (kind == "ratio") { ok = (p <= b * limit); goal = sprintf("<= %.2fx", limit) }
    if (kind == "diff") { cmp = sprintf("%+.1f", p - b); ok = (p <= b + limit); goal = sprintf("<= %+g", limit) }
    if (kind != "none") mark = ok ? "ok" : "MISSED"
    printf "%-28s %10.1f %10.1f %12s   %-9s %s\n", label, p, b, cmp, goal, mark
    exit !ok
  }' || verdict=1
}

echo "padcalc start-up against a bare Qt window: medians of $pairs interleaved pairs, $(nproc) cores"
printf "%-28s %10s %10s %12s   %s\n" "" padcalc bare padcalc/bare target
row "time to mapped (ms)" 1 1 none 0
row "CPU to mapped (ms)" 2 1 ratio 1.03
row "RSS after first run (MiB)" 3 1024 diff 1
row "shared objects" 4 1 diff 2
exit "$verdict"
