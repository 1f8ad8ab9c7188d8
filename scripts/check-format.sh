#!/usr/bin/env bash
# Fails when a C++ file of the project differs from what .clang-format asks.
# The formatter is pinned to Debian's clang-format-14: another version may
# format the same code differently. "scripts/check-format.sh --fix" rewrites
# the files instead.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/packages.sh
ensure_packages format
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = "--fix" ]; then
    clang-format-14 -i "${files[@]}"
    exit 0
fi
if ! clang-format-14 --dry-run -Werror "${files[@]}" 2>/dev/null; then
    echo "These files differ from .clang-format (scripts/check-format.sh --fix rewrites them):" >&2
    for file in "${files[@]}"; do
        clang-format-14 --dry-run -Werror "$file" >/dev/null 2>&1 || echo "  $file" >&2
    done
    exit 1
fi
