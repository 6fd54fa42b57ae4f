#!/usr/bin/env bash
# The package pulls in the font its fixed layouts are drawn for. Each such window asks for a
# list of families (padcalc_layoutfonts prints them as the windows set them up); the first
# family that a Debian package installs here is the one its captions are measured in, and that
# package must be the first choice of a clause of the package's Depends, so that apt installs
# it on a machine that has none of them.
set -euo pipefail
here="$(dirname "$0")"
source "$here/require.sh"
source "$here/deb.sh"
require cpack dpkg-deb dpkg-shlibdeps fakeroot fc-list dpkg-query
usage="usage: check_font_depends.sh <padcalc_layoutfonts> <build dir>"
layoutfonts=${1:?$usage}
build=${2:?$usage}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

families=$("$layoutfonts") || fail "$layoutfonts failed"
[ -n "$families" ] || fail "$layoutfonts named no font family"

build_deb "$build" "$out"
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
# The first alternative of each clause, without version or architecture:
# "a (>= 1) | b, c:any" gives a and c.
first_choices=$(tr ',' '\n' <<<"$depends" | sed -e 's/|.*//' -e 's/[(:].*//' -e 's/[[:space:]]//g' |
  grep -v '^$' || true)

# The installed files of a family, one a line. fontconfig compares family names here as they
# are, without the substitutes it offers when asked for a match.
family_files() {
  local pattern
  pattern=$(sed 's/[-:,\\]/\\&/g' <<<"$1")
  fc-list -f '%{file}\n' ":family=$pattern" | sort -u
}

# The packages that installed the given files, one a line.
owners() {
  local file
  while read -r file; do
    { dpkg-query -S "$file" 2>/dev/null || dpkg-query -S "$(readlink -f "$file")" 2>/dev/null; } |
      grep -v '^diversion ' | sed 's/: .*//' | tr ',' '\n' | sed -e 's/^ *//' -e 's/:.*//'
  done | sort -u
}

declare -A resolved=()
windows=()
status=0
while IFS=$'\t' read -r window family; do
  [[ " ${windows[*]} " == *" $window "* ]] || windows+=("$window")
  [ -n "${resolved[$window]:-}" ] && continue
  files=$(family_files "$family")
  if [ -z "$files" ]; then
    echo "$window: $family is not installed"
    continue
  fi
  packages=$(owners <<<"$files")
  if [ -z "$packages" ]; then
    echo "$window: $family is installed by no package ($(head -n1 <<<"$files"))"
    continue
  fi
  resolved[$window]=$family
  if grep -qxF -f <(printf '%s\n' "$packages") <<<"$first_choices"; then
    echo "$window: $family comes from $(paste -sd' ' <<<"$packages"), which the package depends on"
  else
    echo "FAIL: $window: $family comes from $(paste -sd' ' <<<"$packages"), which is no first" \
      "choice of Depends" >&2
    status=1
  fi
done <<<"$families"

for window in "${windows[@]}"; do
  [ -n "${resolved[$window]:-}" ] && continue
  # Like a missing tool: this machine cannot tell which package the layout needs.
  echo "skipped: no family that $window asks for is installed by a package" \
    "(scripts/setup.sh installs one)"
  [ "${CI:-}" = true ] && exit 1
  [ "$status" -eq 0 ] && exit 77
done
exit "$status"
