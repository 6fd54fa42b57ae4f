#!/usr/bin/env bash
# Installs what padcalc needs on Debian 12, in sets, so that each command fetches only what it
# uses:
#   build    compiler, CMake, Ninja, the Qt development packages and the fonts the dialogs are
#            laid out for: enough to build and start padcalc (scripts/build.sh, run.sh)
#   test     the tools of the tests, benchmarks, fuzzing, sanitizers and package checks
#            (scripts/test.sh, test-sanitizers.sh, fuzz/run.sh, screenshots.sh)
#   package  what scripts/package.sh needs besides the build set
#   kicad    kicad-cli of KiCad 9 for the tests labelled kicad: from bookworm-backports, which
#            is added to apt's sources when missing (Debian 12 itself has KiCad 6)
#
#   bash scripts/setup.sh SET...        (no set: build, test and package)
#
# Safe to run again: only missing packages are fetched.
set -euo pipefail

packages_of() {
  case "$1" in
  build)
    echo build-essential cmake ninja-build pkg-config
    echo qt6-base-dev qt6-base-dev-tools libgl-dev
    # The sound player module is built with the program; the program never needs it to run.
    echo qt6-multimedia-dev
    echo qt6-tools-dev qt6-l10n-tools # the window's translations (qt_add_translations)
    echo libeigen3-dev                # the parasitic fit
    echo fonts-liberation2 fonts-wqy-microhei
    ;;
  test)
    echo clang-format libgtest-dev libbenchmark-dev python3-minimal procps
    echo clang-14 libclang-rt-14-dev # libFuzzer and its sanitizer runtimes, for fuzz/
    echo gstreamer1.0-plugins-base qt6-qpa-plugins fonts-dejavu-core
    echo xvfb xauth xdotool x11-utils imagemagick openbox wmctrl libxcb1-dev
    echo desktop-file-utils appstream man-db groff-base
    echo ngspice           # the S-parameters of exported netlists are checked against it
    echo python3-scikit-rf # an independent reader of the Touchstone files
    packages_of package    # the package checks build and inspect the .deb
    ;;
  package)
    echo dpkg-dev fakeroot file lintian
    ;;
  *)
    echo "setup.sh: no set named '$1' (build, test, package, kicad)" >&2
    return 1
    ;;
  esac
}

installed() {
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q '^install ok installed$'
}

sets=("$@")
[ ${#sets[@]} -gt 0 ] || sets=(build test package)

wanted=()
kicad=false
for set in "${sets[@]}"; do
  if [ "$set" = kicad ]; then
    kicad=true
  else
    list=$(packages_of "$set")
    read -r -d '' -a more <<<"$list" || true
    wanted+=("${more[@]}")
  fi
done

missing=()
for p in "${wanted[@]}"; do
  installed "$p" || [[ " ${missing[*]} " == *" $p "* ]] || missing+=("$p")
done

# KiCad 6 of the main suite has no kicad-cli: the test wants 9 or later.
need_kicad=false
if $kicad; then
  version=$(dpkg-query -W -f='${Version}' kicad 2>/dev/null || true)
  if ! installed kicad || ! dpkg --compare-versions "$version" ge 9~; then
    need_kicad=true
  fi
fi

[ ${#missing[@]} -gt 0 ] || $need_kicad || exit 0

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive

if $need_kicad && ! grep -rqs --include='*.list' --include='*.sources' -E \
  '^[^#]*bookworm-backports' /etc/apt/sources.list /etc/apt/sources.list.d; then
  echo "setup.sh: adding bookworm-backports to apt's sources for KiCad 9"
  $SUDO tee /etc/apt/sources.list.d/bookworm-backports.sources >/dev/null <<'SOURCES'
Types: deb
URIs: http://deb.debian.org/debian
Suites: bookworm-backports
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
fi

$SUDO apt-get update -q
if [ ${#missing[@]} -gt 0 ]; then
  $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
if $need_kicad; then
  $SUDO apt-get install -y -q --no-install-recommends -t bookworm-backports kicad
fi
