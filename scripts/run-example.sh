#!/usr/bin/env bash
# The main job: builds the native preset's example host and runs it. It loads
# every library and prints where each came from and its version word.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset native >/dev/null
cmake --build --preset native --target example_versions
exec build/native/bin/example_versions "$@"
