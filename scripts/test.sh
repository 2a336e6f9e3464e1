#!/usr/bin/env bash
# The test command: checks the layout of the sources, then configures, builds
# and tests every preset (native, sanitize and arm in full, the tests
# labelled "threads" under the thread sanitizer), runs clang-tidy over the
# native build, and runs every fuzz target for a few seconds. The step
# "twins" runs the commands of docs/build.md that build the ARM tree with
# its ARM926 loops off and test it, as written there. Each step's tests run
# with a fresh TMPDIR, and the step fails if they leave anything in it.
#
# CAMSIDE_PRESETS="native arm" runs some of the steps only; the steps are
# format, native, tidy, sanitize, arm, twins, thread and fuzz.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
read -r -a steps <<<"${CAMSIDE_PRESETS:-format native tidy sanitize arm twins thread fuzz}"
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

# Runs a test command with a TMPDIR of its own, which every test must leave
# as it found it, and adds the ctest summary in its output to the counts.
counted_tests() {
  local name=$1 log=$2 status=0 summary f t scratch
  shift 2
  scratch=$(mktemp -d "${TMPDIR:-/tmp}/camside-ctest-$name-XXXXXX") || return
  TMPDIR=$scratch "$@" 2>&1 | tee "$log" || status=$?
  # ctest closes with "N% tests passed, F tests failed out of T".
  if summary=$(grep -Eo '[0-9]+ tests failed out of [0-9]+' "$log"); then
    read -r f _ _ _ _ t <<<"$summary"
    passed=$((passed + t - f))
    failed=$((failed + f))
  fi
  check_left_behind "$name" "$scratch" || status=1
  rm -rf "$scratch"
  return "$status"
}

ctest_preset() {
  local preset=$1
  # Called as a condition, so errexit is off here: every step checks.
  if [ "$preset" = arm ]; then
    scripts/arm-sysroot.sh || return
  fi
  cmake --preset "$preset" >/dev/null || return
  cmake --build --preset "$preset" || return
  counted_tests "$preset" "build/$preset/ctest.log" ctest --preset "$preset"
}

# The ARM build with its loops off, by the commands of docs/build.md's block
# opened with "```sh twins", so that they keep working as written.
twins() {
  local commands
  scripts/arm-sysroot.sh || return
  commands=$(awk '/^```/ && on { exit } on { print } $0 == "```sh twins" { on = 1 }' docs/build.md)
  [ -n "$commands" ] || { echo 'docs/build.md has no "sh twins" commands'; return 1; }
  mkdir -p build && counted_tests twins build/twins.log bash -euo pipefail -c "$commands"
}

for step in "${steps[@]}"; do
  echo "== $step"
  case $step in
    format) scripts/format.sh --check ;;
    tidy) scripts/tidy.sh ;;
    fuzz) scripts/fuzz.sh ;;
    twins) twins ;;
    *) ctest_preset "$step" ;;
  esac || { failed=$((failed > 0 ? failed : 1)); finish 1; }
done
finish 0
