#!/usr/bin/env bash
# Builds the fuzz targets with clang into build-fuzz/ and runs each for SECONDS (default 60),
# starting from the seeds in fuzz/corpus/<target>/. What a run adds goes to
# build-fuzz/corpus/<target>/, a finding to build-fuzz/findings/<target>/; exits non-zero when
# any target found something.
#   bash fuzz/run.sh [SECONDS]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-60}"
build="${PADCALC_FUZZ_BUILD_DIR:-$root/build-fuzz}"
TARGETS=(numtext calcu stdvalues cli touchstone band)

bash "$root/scripts/setup.sh" build test

if [ ! -f "$build/build.ninja" ]; then
  CXX="${CXX_FUZZ:-clang++-14}" cmake -S "$root/fuzz" -B "$build" -G Ninja
fi
cmake --build "$build" -j2

export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
failed=()
for target in "${TARGETS[@]}"; do
  corpus="$build/corpus/$target"
  findings="$build/findings/$target"
  mkdir -p "$corpus" "$findings"
  dict=()
  [ -f "$root/fuzz/$target.dict" ] && dict=(-dict="$root/fuzz/$target.dict")
  echo "== fuzz_$target for ${seconds}s"
  if ! "$build/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$findings/" "${dict[@]}" \
      "$corpus" "$root/fuzz/corpus/$target" >"$build/$target.log" 2>&1; then
    failed+=("$target")
  fi
  grep -E '^(stat::|Done|==[0-9]+==ERROR|SUMMARY|broken:)' "$build/$target.log" || true
  echo "corpus: $(find "$corpus" -type f | wc -l) files"
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzzing found something in: ${failed[*]} (logs and inputs under $build)" >&2
  exit 1
fi
