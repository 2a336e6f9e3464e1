#!/usr/bin/env bash
# Prints the number of ARM instructions that one run of an ARM program
# executes under qemu-arm:
#
#   scripts/count-insns.sh build/arm/bin/PROGRAM [ARGUMENTS...]
#
# The program's own standard output goes to standard error, so that standard
# output holds the count alone. A program that fails gives no count and the
# script exits with its status. The counting plugin is a host library, built
# here with the host's C compiler when its source is newer.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if (($# < 1)); then
  echo "usage: $0 ARM-PROGRAM [ARGUMENTS...]" >&2
  exit 2
fi

source=$root/bench/counter/insn_count.c
plugin=$root/build/qemu-plugin/libinsn_count.so
if [ ! -f "$plugin" ] || [ "$source" -nt "$plugin" ]; then
  mkdir -p "$(dirname "$plugin")"
  cc -O2 -shared -fPIC -fvisibility=hidden -Wall -Wextra -Werror -o "$plugin.tmp" "$source"
  mv "$plugin.tmp" "$plugin"
fi

count=$(mktemp)
trap 'rm -f "$count"' EXIT
status=0
qemu-arm -cpu arm926 -L /usr/arm-linux-gnueabi -plugin "$plugin,outfile=$count" "$@" >&2 ||
  status=$?
if ((status != 0)); then
  echo "count-insns: $1 exited with status $status" >&2
  exit "$status"
fi
cat "$count"
