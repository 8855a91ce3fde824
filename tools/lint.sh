#!/usr/bin/env bash
# Format check over every C++ source, and clang-tidy over src/ with the
# project's .clang-tidy, using the default preset's compile commands.
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files '*.cpp' '*.h' '*.inc' | xargs clang-format --dry-run --Werror
test -f build/default/compile_commands.json || cmake --preset default >/dev/null
git ls-files 'src/*.cpp' | grep -v '_windows\.cpp$' |
  xargs -P "$(nproc)" -n 4 clang-tidy --quiet -p build/default 2>/dev/null
echo "lint: clean"
