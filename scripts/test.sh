#!/usr/bin/env bash
# The test command: checks the layout of the sources, then configures, builds
# and tests every preset (native, sanitize and arm in full, the tests
# labelled "threads" under the thread sanitizer), runs clang-tidy over the
# native build, and runs every fuzz target for a few seconds. Each preset's
# tests run with a fresh TMPDIR, and the step fails if they leave anything
# in it.
#
# CAMSIDE_PRESETS="native arm" runs some of the steps only; the steps are
# format, native, tidy, sanitize, arm, thread and fuzz.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
read -r -a steps <<<"${CAMSIDE_PRESETS:-format native tidy sanitize arm thread fuzz}"
passed=0
failed=0

finish() {
  echo "$passed passed, $failed failed"
  exit "$1"
}

# Fails when the tests left anything in their TMPDIR, and names what.
check_left_behind() {
  local preset=$1 scratch=$2 left
  left=$(find "$scratch" -mindepth 1 -printf '  %P\n' | sort)
  [ -z "$left" ] && return
  echo "the $preset tests left in TMPDIR:"
  echo "$left"
  return 1
}

ctest_preset() {
  local preset=$1 log=build/$1/ctest.log status=0 summary f t scratch
  # Called as a condition, so errexit is off here: every step checks.
  if [ "$preset" = arm ]; then
    scripts/arm-sysroot.sh || return
  fi
  cmake --preset "$preset" >/dev/null || return
  cmake --build --preset "$preset" || return
  # A TMPDIR of the preset's own, which every test must leave as it found it.
  scratch=$(mktemp -d "${TMPDIR:-/tmp}/camside-ctest-$preset-XXXXXX") || return
  TMPDIR=$scratch ctest --preset "$preset" 2>&1 | tee "$log" || status=$?
  # ctest closes with "N% tests passed, F tests failed out of T".
  if summary=$(grep -Eo '[0-9]+ tests failed out of [0-9]+' "$log"); then
    read -r f _ _ _ _ t <<<"$summary"
    passed=$((passed + t - f))
    failed=$((failed + f))
  fi
  check_left_behind "$preset" "$scratch" || status=1
  rm -rf "$scratch"
  return "$status"
}

for step in "${steps[@]}"; do
  echo "== $step"
  case $step in
    format) scripts/format.sh --check ;;
    tidy) scripts/tidy.sh ;;
    fuzz) scripts/fuzz.sh ;;
    *) ctest_preset "$step" ;;
  esac || { failed=$((failed > 0 ? failed : 1)); finish 1; }
done
finish 0
