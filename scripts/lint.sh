#!/usr/bin/env bash
# Style kept by tools: every tracked C++ file as .clang-format writes it, and no two folders of the
# wallet that include each other. Prints the files to fix and fails when there are any.
set -euo pipefail
cd "$(dirname "$0")/.."
status=0

unformatted=()
while IFS= read -r file; do
  if ! clang-format --dry-run --Werror "$file" >/dev/null 2>&1; then
    unformatted+=("$file")
  fi
done < <(git ls-files '*.cpp' '*.h')
if [ "${#unformatted[@]}" -gt 0 ]; then
  echo "lint: not formatted as .clang-format says (run clang-format -i on them):"
  printf '  %s\n' "${unformatted[@]}"
  status=1
fi

if ! python3 scripts/lint/includecycles.py; then
  status=1
fi
exit "$status"
