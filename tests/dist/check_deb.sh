#!/usr/bin/env bash
# Builds the Debian packages from a configured and built tree, as scripts/package.sh does from
# its own, and holds them to Debian's rules: lintian without errors or warnings, the libraries
# found by shlibdeps, a CJK font among padcalc's dependencies. The sound player and Qt
# Multimedia are in padcalc-sound alone, which padcalc suggests and which needs this padcalc.
set -euo pipefail
source "$(dirname "$0")/require.sh"
source "$(dirname "$0")/deb.sh"
require cpack dpkg-deb dpkg-shlibdeps fakeroot lintian
build=${1:?usage: check_deb.sh <build dir>}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

build_deb "$build" "$out"

# The clauses of a relation field, one a line.
clauses() { tr ',' '\n' <<<"$1" | sed -e 's/^ *//' -e 's/ *$//'; }
# The package named is a clause of its own, with or without a version: "libfoo6" is not found
# in "libfoo6-bar" or "libfoo6 | libbar".
has_clause() { clauses "$1" | grep -qE "^$2( \([^)]*\))?$"; }

depends=$(dpkg-deb -f "$deb" Depends)
echo "padcalc Depends: $depends"
has_clause "$depends" libqt6widgets6 || fail "shlibdeps did not add the Qt libraries"
case "$depends" in *"fonts-wqy-microhei | fonts-noto-cjk"*) ;; *) fail "no CJK font" ;; esac
case "$depends" in *multimedia*) fail "padcalc depends on Qt Multimedia" ;; esac
has_clause "$(dpkg-deb -f "$deb" Suggests)" padcalc-sound || fail "padcalc does not suggest padcalc-sound"

version=$(dpkg-deb -f "$deb" Version)
[ "$(dpkg-deb -f "$sound_deb" Version)" = "$version" ] || fail "the two packages' versions differ"
sound_depends=$(dpkg-deb -f "$sound_deb" Depends)
echo "padcalc-sound Depends: $sound_depends"
has_clause "$sound_depends" libqt6multimedia6 || fail "padcalc-sound does not depend on Qt Multimedia"
clauses "$sound_depends" | grep -qxF "padcalc (= $version)" ||
  fail "padcalc-sound does not depend on padcalc (= $version)"

# The module in padcalc-sound only, and no file in both (dpkg would refuse the second).
files() { dpkg-deb -c "$1" | awk '$1 !~ /^d/ {print $NF}' | sort; }
files "$deb" >"$out/padcalc.files"
files "$sound_deb" >"$out/sound.files"
grep -q '/padcalc_soundplayer\.so$' "$out/sound.files" || fail "padcalc-sound has no sound player"
! grep -q 'soundplayer' "$out/padcalc.files" || fail "padcalc carries the sound player"
grep -qx './usr/bin/padcalc' "$out/padcalc.files" || fail "padcalc has no program"
both=$(comm -12 "$out/padcalc.files" "$out/sound.files")
[ -z "$both" ] || fail "in both packages: $both"

set +e
report=$(lintian --fail-on error,warning --display-level '>=warning' "$deb" "$sound_deb" 2>&1)
status=$?
set -e
grep -v 'running with root privileges' <<<"$report" || true
[ "$status" -eq 0 ] || fail "lintian found errors or warnings"
echo "lintian: no errors, no warnings in either package"
