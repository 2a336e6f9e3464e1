#!/usr/bin/env bash
# Configures, builds and tests every preset: native, sanitize and arm in
# full, and the tests labelled "threads" under the thread sanitizer.
# CAMSIDE_PRESETS="native arm" limits the run to some of them.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
read -r -a presets <<<"${CAMSIDE_PRESETS:-native sanitize arm thread}"
passed=0
failed=0
for preset in "${presets[@]}"; do
  echo "== $preset"
  if [ "$preset" = arm ]; then
    scripts/arm-sysroot.sh
  fi
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
  log=build/$preset/ctest.log
  status=0
  ctest --preset "$preset" 2>&1 | tee "$log" || status=$?
  # ctest closes with "N% tests passed, F tests failed out of T".
  if summary=$(grep -Eo '[0-9]+ tests failed out of [0-9]+' "$log"); then
    read -r f _ _ _ _ t <<<"$summary"
    passed=$((passed + t - f))
    failed=$((failed + f))
  fi
  ((status == 0)) || { echo "$passed passed, $((failed > 0 ? failed : 1)) failed"; exit "$status"; }
done
echo "$passed passed, $failed failed"
