#!/usr/bin/env bash
# Runs clang-tidy with the repository's .clang-tidy over every source of the
# native build's compile database (tests aside), in parallel, and fails on
# any finding. Configures the native preset when it has no database yet.
set -euo pipefail
cd "$(dirname "$0")/.."
database=build/native/compile_commands.json
[ -f "$database" ] || cmake --preset native >/dev/null
root=$PWD
python3 - "$database" "$root" <<'PY' >build/native/tidy-files.txt
import json, sys
database, root = sys.argv[1], sys.argv[2] + "/"
files = {entry["file"] for entry in json.load(open(database))}
for name in sorted(files):
    inside = name.startswith(root) and not name.startswith((root + "tests/", root + "build/"))
    if inside:
        print(name)
PY
echo "clang-tidy: $(wc -l <build/native/tidy-files.txt) files"
# The database holds g++'s options; clang ignores the ones it does not know.
status=0
xargs -r -P "$(nproc)" -n 4 clang-tidy -p build/native --quiet \
  --extra-arg=-Wno-unknown-warning-option <build/native/tidy-files.txt \
  >build/native/tidy.log 2>&1 || status=$?
# Its count of suppressed warnings per file is noise.
grep -Ev '^[0-9]+ warnings? generated\.$' build/native/tidy.log || true
if ((status != 0)); then
  echo "clang-tidy: findings above (see .clang-tidy)" >&2
  exit 1
fi
