#!/usr/bin/env bash
# Configures and builds everything into build/ (programs and data files in build/bin).
#   --debug-info   build with debug information (RelWithDebInfo); the default build has none,
#                  which halves the compile time of the tests
set -euo pipefail
cd "$(dirname "$0")/.."
build_type=Release
for argument in "$@"; do
  case "$argument" in
    --debug-info) build_type=RelWithDebInfo ;;
    -h|--help) sed -n '2,4p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "build.sh: unknown option $argument" >&2; exit 2 ;;
  esac
done
./scripts/setup-debian.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE="$build_type"
cmake --build build -j"$(nproc)"
