#!/usr/bin/env bash
# Builds Tinkerbay and starts it on the shipped data.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/build.sh
exec build/bin/tinkerbay "$@"
