#!/usr/bin/env bash
# Checks the instruction counter on count_probe: the same run counts the same
# twice, and frames add up, so that N + M frames minus N frames is M frames.
#   check_counter.sh COUNT-SCRIPT PROBE
set -euo pipefail
count=$1
probe=$2
run() { "$count" "$probe" "$1" 2>/dev/null; }

first=$(run 1000)
again=$(run 1000)
if [ "$first" != "$again" ]; then
  echo "the same run counted $first and then $again instructions" >&2
  exit 1
fi
more=$(run 2000)
most=$(run 3000)
per_thousand=$((more - first))
if ((per_thousand <= 64000 || most - more != per_thousand)); then
  echo "1000, 2000 and 3000 frames counted $first, $more and $most instructions" >&2
  exit 1
fi
echo "1000 frames: $first instructions; each further 1000 frames: $per_thousand"
