#!/usr/bin/env bash
# Fails, naming each file, when a tracked C++ file differs from what
# clang-format makes of it under the repository's .clang-format. Fix one with
# `clang-format -i FILE`, or all with `make format`.
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v clang-format >/dev/null; then
    echo "check_format: clang-format is missing; run make setup" >&2
    exit 2
fi

bad=()
while IFS= read -r -d '' file; do
    clang-format --dry-run -Werror "$file" >/dev/null 2>&1 || bad+=("$file")
done < <(git ls-files -z -- '*.cpp' '*.h' '*.h.in')

if [ "${#bad[@]}" -gt 0 ]; then
    echo "check_format: ${#bad[@]} file(s) not formatted as .clang-format says:" >&2
    printf '  %s\n' "${bad[@]}" >&2
    echo "check_format: run 'make format' (or clang-format -i FILE) and commit" >&2
    exit 1
fi
echo "check_format: every C++ file is formatted"
