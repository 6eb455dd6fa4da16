#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build-fuzz/ and runs them.
#   --smoke      each target over its corpus plus a few seconds of new inputs (CI)
#   SECONDS=N    otherwise each target runs N seconds (default 60)
set -euo pipefail
cd "$(dirname "$0")/.."
# Line tables only: enough for the sanitizer's stack traces, at a fraction of full debug
# information's compile time.
CXX=clang++ cmake -S . -B build-fuzz -DTINKERBAY_FUZZ=ON -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_FLAGS_RELEASE="-O1 -gline-tables-only -DNDEBUG" >/dev/null
cmake --build build-fuzz -j"$(nproc)"

seconds=${SECONDS_PER_TARGET:-60}
if [ "${1:-}" = "--smoke" ]; then
  seconds=10
fi
status=0
for target in build-fuzz/bin/fuzz_*; do
  name=$(basename "$target")
  corpus="fuzz/corpus/${name#fuzz_}"
  dict=()  # the words of a target's input language, when it has a dictionary
  if [ -f "fuzz/${name#fuzz_}.dict" ]; then dict=(-dict="fuzz/${name#fuzz_}.dict"); fi
  work=$(mktemp -d)
  # Archives from elsewhere run to some 100 KB; the other inputs are smaller.
  case "$name" in
    fuzz_kva_archive) max_len=131072 ;;
    *) max_len=65536 ;;
  esac
  echo "== $name (${seconds}s)"
  if ! "$target" -max_total_time="$seconds" -max_len="$max_len" -print_final_stats=0 \
      -artifact_prefix="$work/" "${dict[@]}" "$work" "$corpus" 2>"$work/log"; then
    tail -n 40 "$work/log"
    status=1
  fi
  rm -rf "$work"
done
exit $status
