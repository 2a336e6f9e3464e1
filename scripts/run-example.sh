#!/usr/bin/env bash
# The main job: builds the native preset's example hosts and runs them. The
# first loads every library and prints where each came from and its version
# word; the second runs the behaviour-analysis channel on a scene of its own,
# people-sized blobs walking both ways over a tripwire, and prints the
# crossings it counts against those the scene holds (it fails when they
# differ). Arguments go to the second: -p DIR writes pictures of the
# crossings into DIR.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset native >/dev/null
cmake --build --preset native --target example_versions tripwire_scene
build/native/bin/example_versions
echo
exec build/native/bin/tripwire_scene "$@"
