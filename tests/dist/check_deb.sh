#!/usr/bin/env bash
# Builds the Debian package from a configured and built tree, as scripts/package.sh does from
# its own, and holds it to Debian's rules: lintian without errors or warnings, the libraries
# found by shlibdeps, a CJK font among the dependencies.
set -euo pipefail
source "$(dirname "$0")/require.sh"
source "$(dirname "$0")/deb.sh"
require cpack dpkg-deb dpkg-shlibdeps fakeroot lintian
build=${1:?usage: check_deb.sh <build dir>}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

build_deb "$build" "$out"

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
case "$depends" in *libqt6widgets6*) ;; *) fail "shlibdeps did not add the Qt libraries" ;; esac
case "$depends" in *"fonts-wqy-microhei | fonts-noto-cjk"*) ;; *) fail "no CJK font" ;; esac

set +e
report=$(lintian --fail-on error,warning --display-level '>=warning' "$deb" 2>&1)
status=$?
set -e
grep -v 'running with root privileges' <<<"$report" || true
[ "$status" -eq 0 ] || fail "lintian found errors or warnings"
echo "lintian: no errors, no warnings"
