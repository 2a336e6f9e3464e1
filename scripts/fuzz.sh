#!/usr/bin/env bash
# Builds the fuzz preset and runs every fuzz target for a bounded time
# (CAMSIDE_FUZZ_SECONDS, 10 by default) from its seed inputs. New inputs go
# to a scratch folder, so the seeds in the tree stay as they are; a crashing
# input is kept in build/fuzz/artifacts/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${CAMSIDE_FUZZ_SECONDS:-10}
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
artifacts=$PWD/build/fuzz/artifacts
scratch=$PWD/build/fuzz/scratch
mkdir -p "$artifacts"
ran=0
failed=0
while read -r program seeds; do
  name=$(basename "$program")
  rm -rf "${scratch:?}/$name"
  mkdir -p "$scratch/$name"
  inputs=("$scratch/$name")
  [ -d "$seeds" ] && inputs+=("$seeds")
  echo "== fuzz $name for ${seconds}s"
  if "$program" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 \
      -artifact_prefix="$artifacts/$name-" -print_final_stats=1 "${inputs[@]}" \
      >"build/fuzz/$name.log" 2>&1; then
    grep -E '^stat::number_of_executed_units' "build/fuzz/$name.log" || true
  else
    failed=$((failed + 1))
    tail -n 40 "build/fuzz/$name.log"
  fi
  ran=$((ran + 1))
done <build/fuzz/fuzz-targets.txt
echo "fuzz: $((ran - failed)) passed, $failed failed"
((failed == 0))
