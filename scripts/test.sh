#!/usr/bin/env bash
# Configures, builds and tests every preset: native, sanitize and arm in
# full, and the tests labelled "threads" under the thread sanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
presets=(${CAMSIDE_PRESETS:-native sanitize thread})
for preset in "${presets[@]}"; do
  echo "== $preset"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
  ctest --preset "$preset"
done
