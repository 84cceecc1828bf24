#!/usr/bin/env bash
# Builds the fuzz targets (the `fuzz` preset: the readers of outside bytes only, with clang's libFuzzer
# and the address and undefined-behaviour sanitizers) and runs each for a bounded time, starting from
# its seed corpus in fuzz/corpus/<target>. A finding fails the run, and its input is kept in that
# folder (regression-*) so that every later run tries it first until the reader is mended.
# POS_FUZZ_SECONDS sets the time per target (default 20).
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${POS_FUZZ_SECONDS:-20}
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
for binary in build/fuzz/fuzz/fuzz_*; do
  [ -f "$binary" ] && [ -x "$binary" ] || continue
  target=$(basename "$binary")
  seeds=fuzz/corpus/$target
  mkdir -p "$seeds" "$work/$target"
  # New inputs go to a scratch folder; the tree keeps only the seeds and the regression cases.
  if "$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
       -artifact_prefix="$seeds/regression-" "$work/$target" "$seeds" >"$work/$target.log" 2>&1; then
    verdict=clean
  else
    verdict="FINDING (input kept in $seeds)"
    failed=1
    tail -n 40 "$work/$target.log"
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/$target.log" | tail -n 1)
  echo "$target: ${runs:-?} executions in ${seconds} s, $verdict"
done
exit $failed
