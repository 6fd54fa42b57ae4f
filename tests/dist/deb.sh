# Sourced by the package checks, after require.sh: `build_deb BUILD OUT` packs a configured and
# built tree with CPack into the folder OUT, as scripts/package.sh does from its own, and sets
# deb and sound_deb to the paths of the two packages, padcalc and padcalc-sound.
build_deb() {
  local build=$1 out=$2 debs
  cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 ||
    { cat "$out/cpack.log" >&2; fail "cpack failed"; }
  debs=("$out"/padcalc_*.deb)
  [ -f "${debs[0]}" ] || fail "no padcalc_*.deb in $(ls "$out")"
  deb=${debs[0]}
  debs=("$out"/padcalc-sound_*.deb)
  [ -f "${debs[0]}" ] || fail "no padcalc-sound_*.deb in $(ls "$out")"
  sound_deb=${debs[0]}
  echo "built $(basename "$deb") and $(basename "$sound_deb")"
}
