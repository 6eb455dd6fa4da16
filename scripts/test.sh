#!/usr/bin/env bash
# Builds everything and runs every test: the unit and GUI tests (Qt offscreen), the kvtb
# tests, the Debian package's checks, the Windows tools cross-built and tried under Wine, and a
# short run of each fuzz target built with clang.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/build.sh
QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure -j"$(nproc)"
./scripts/package.sh >/dev/null
./scripts/check-package.sh
./scripts/build-windows.sh
./scripts/fuzz.sh --smoke
