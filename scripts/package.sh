#!/usr/bin/env bash
# Builds Tinkerbay and makes the Debian package build/package/tinkerbay_<version>_<arch>.deb.
# Install it with: sudo apt install ./build/package/tinkerbay_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/build.sh "$@"
rm -f build/package/tinkerbay_*.deb
(cd build && cpack -G DEB >/dev/null)
ls build/package/tinkerbay_*.deb
