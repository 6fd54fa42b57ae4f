#!/usr/bin/env bash
# Builds the Debian packages build-package/padcalc_<version>_<arch>.deb and, beside it,
# padcalc-sound_<version>_<arch>.deb (the sound player module, which padcalc suggests): a release
# build of the programs alone (no tests, no benchmarks) with Debian's compiler and linker flags,
# packed by CPack from the install rules and checked by lintian.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/setup.sh" build package
build="${PADCALC_PACKAGE_DIR:-$root/build-package}"
cd "$root"

# Debian's hardening flags, as debhelper would pass them. CMake reads no CPPFLAGS, so the
# preprocessor's (_FORTIFY_SOURCE) go in with the compiler's.
export DEB_BUILD_MAINT_OPTIONS=hardening=+bindnow
CXXFLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
LDFLAGS="$(dpkg-buildflags --get LDFLAGS)"
export CXXFLAGS LDFLAGS

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
  -DPADCALC_BUILD_BENCHMARKS=OFF
cmake --build "$build" --parallel "$(nproc)"
rm -f "$build"/padcalc_*.deb "$build"/padcalc-sound_*.deb
(cd "$build" && cpack -G DEB)
debs=("$build"/padcalc_*.deb "$build"/padcalc-sound_*.deb)

# Errors and warnings fail. Five notes of three kinds remain, all harmless:
# binary-has-unneeded-section on padcalc, padcalc-cli and the sound module (CPack's strip leaves
# the compiler's .comment section); extra-license-file (LICENSE is installed beside Debian's
# copyright file, as in any install from source); and hardening-no-fortify-functions on
# padcalc-cli, which is built with _FORTIFY_SOURCE like the rest but whose memcpy, memmove and
# memset calls (std::string and std::vector inside) have no size the compiler knows, so none
# is turned into a checked one.
echo "lintian (errors, warnings and notes):"
set +e
report=$(lintian --fail-on error,warning --display-level '>=info' "${debs[@]}" 2>&1)
status=$?
set -e
grep -v 'running with root privileges' <<<"$report" || true
[ "$status" -eq 0 ] || { echo "lintian found errors or warnings" >&2; exit 1; }
printf 'package: %s\n' "${debs[@]}"
