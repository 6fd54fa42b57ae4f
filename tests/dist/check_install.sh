#!/usr/bin/env bash
# `cmake --install` into a fresh prefix gives the program and all that a desktop and a packager
# look for, and those files agree with each other: the launcher names the installed icon, the
# AppStream entry names the launcher and every program with its manual page, every picture has
# the size its folder says, and every screenshot the entry names is one of the README's.
set -euo pipefail
source "$(dirname "$0")/require.sh"
require cmake file gzip
usage="usage: check_install.sh <build dir> <application id> <screenshots dir>"
build=${1:?$usage}
id=${2:?$usage}
shots=${3:?$usage}
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null
sizes=(16 22 24 32 48 64 128 256)
expected=(
  bin/padcalc bin/padcalc-cli
  "share/applications/$id.desktop"
  "share/metainfo/$id.metainfo.xml"
  "share/icons/hicolor/scalable/apps/$id.svg"
  share/man/man1/padcalc.1.gz share/man/man1/padcalc-cli.1.gz
  share/doc/padcalc/README.md share/doc/padcalc/LICENSE share/doc/padcalc/copyright
  share/doc/padcalc/changelog.gz
)
for size in "${sizes[@]}"; do
  expected+=("share/icons/hicolor/${size}x${size}/apps/$id.png")
done
for file in "${expected[@]}"; do
  [ -f "$prefix/$file" ] || fail "$file is not installed"
done
for program in padcalc padcalc-cli; do
  [ -x "$prefix/bin/$program" ] || fail "bin/$program is not executable"
done
# The sound player sits where the program looks for it: its library folder, seen from bin/.
player=$(cd "$prefix" && find . -path '*/padcalc/plugins/padcalc_soundplayer.so' | sed 's|^\./||')
[ -n "$player" ] || fail "the sound player is not installed"

# Programs and their data only: no static libraries, headers or build tools.
stray=$(cd "$prefix" && find . -type f ! -path ./bin/padcalc ! -path ./bin/padcalc-cli \
  ! -path "./$player" ! -path './share/*' | sort)
[ -z "$stray" ] || fail "installed besides programs and data: $stray"

for size in "${sizes[@]}"; do
  png="$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png"
  file -b "$png" | grep -q "^PNG image data, $size x $size," || fail "$png is $(file -b "$png")"
done
grep -q '<svg ' "$prefix/share/icons/hicolor/scalable/apps/$id.svg" || fail "the scalable icon is no SVG"

desktop="$prefix/share/applications/$id.desktop"
grep -qx "Icon=$id" "$desktop" || fail "the launcher does not name the icon $id"
grep -qx "Exec=padcalc" "$desktop" || fail "the launcher does not start padcalc"
metainfo="$prefix/share/metainfo/$id.metainfo.xml"
grep -q "<id>$id</id>" "$metainfo" || fail "the AppStream id is not $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
  fail "the AppStream entry does not launch $id.desktop"
grep -q '<release version="[0-9]' "$metainfo" || fail "the AppStream entry has no release version"
# A software centre finds a program by the binaries the entry provides.
provided=$(grep -o '<binary>[^<]*</binary>' "$metainfo" | sed 's/<[^>]*>//g' | sort)
installed=$(find "$prefix/bin" -mindepth 1 -printf '%f\n' | sort)
[ "$provided" = "$installed" ] ||
  fail "the AppStream entry provides $(paste -sd' ' <<<"$provided"), bin/ holds" \
    "$(paste -sd' ' <<<"$installed")"
for program in $installed; do
  [ -f "$prefix/share/man/man1/$program.1.gz" ] || fail "bin/$program has no manual page"
done
# Screenshots are uploaded below the home page from the README's pictures, by name.
images=$(grep -o '<image>[^<]*</image>' "$metainfo" | sed 's/<[^>]*>//g')
[ -n "$images" ] || fail "the AppStream entry has no screenshot"
for image in $images; do
  [ -f "$shots/$(basename "$image")" ] || fail "the screenshot $image is not in $shots"
done

gzip -t "$prefix/share/man/man1/padcalc.1.gz" "$prefix/share/man/man1/padcalc-cli.1.gz" "$prefix/share/doc/padcalc/changelog.gz" ||
  fail "a compressed document is damaged"
grep -q 'Copyright (c) 2026 PadWorks' "$prefix/share/doc/padcalc/LICENSE" || fail "LICENSE"
echo "installed ${#expected[@]} files as expected"
