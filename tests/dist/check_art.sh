#!/usr/bin/env bash
# The committed pictures (icon, theme icons, logo) are exactly what the art tool draws from its
# one description, so none was edited by hand or left behind a change of the drawing.
set -euo pipefail
source "$(dirname "$0")/require.sh"
art=${1:?usage: check_art.sh <padcalc_art> <resources dir>}
resources=${2:?usage: check_art.sh <padcalc_art> <resources dir>}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
QT_QPA_PLATFORM=offscreen "$art" "$out" 2>/dev/null || fail "padcalc_art failed"
files=$(cd "$out" && find . -type f | sort)
[ -n "$files" ] || fail "padcalc_art drew nothing"
count=0
for file in $files; do
  cmp -s "$out/$file" "$resources/$file" || fail "resources/${file#./} is not what padcalc_art draws"
  count=$((count + 1))
done
echo "the $count committed pictures are what padcalc_art draws"
