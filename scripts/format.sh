#!/usr/bin/env bash
# Formats the C and C++ sources (tracked, or new and not ignored) with the
# repository's .clang-format.
#   scripts/format.sh           rewrite the files in place
#   scripts/format.sh --check   change nothing; fail on any file that differs
set -euo pipefail
cd "$(dirname "$0")/.."
mode=(-i)
if [ "${1:-}" = --check ]; then
  mode=(--dry-run -Werror)
fi
git ls-files -z --cached --others --exclude-standard '*.c' '*.cc' '*.cpp' '*.h' '*.hpp' |
  xargs -0 -r clang-format "${mode[@]}"
