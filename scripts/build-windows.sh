#!/usr/bin/env bash
# Cross-builds the headless tools for 64-bit Windows with Debian's mingw-w64 into
# build-windows/ (kvtb.exe and MakeKVA.exe with the shipped data files), zips them with the
# README's kvtb section as build-windows/tinkerbay-tools-windows.zip, and runs a smoke test
# under Wine: kvtb.exe --version, verify and compile of the demo, the archive compared byte for
# byte with the one the Linux build makes.
#   --no-wine    build and zip only
set -euo pipefail
cd "$(dirname "$0")/.."
run_wine=1
for argument in "$@"; do
  case "$argument" in
    --no-wine) run_wine=0 ;;
    -h|--help) sed -n '2,7p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "build-windows.sh: unknown option $argument" >&2; exit 2 ;;
  esac
done

packages=(g++-mingw-w64-x86-64-posix zip)
[ "$run_wine" -eq 1 ] && packages+=(wine wine64)
missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
    missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
  -DCMAKE_BUILD_TYPE=Release -DTINKERBAY_BUILD_APP=OFF -DTINKERBAY_BUILD_TESTS=OFF \
  -DTINKERBAY_BUILD_BENCH=OFF >/dev/null
cmake --build build-windows -j"$(nproc)" --target kvtb makekva shipped_data

# The zip: the tools and the data files, as the build lays them out.
stage=build-windows/tinkerbay-tools
rm -rf "$stage" build-windows/tinkerbay-tools-windows.zip
mkdir -p "$stage"
cp -r build-windows/bin/. "$stage/"
rm -f "$stage/makekva.exe"
# The README's kvtb section, with Windows line ends.
awk '/^## The program folder/{on=1} /^## Compiling a mod without the window/{exit} on' README.md |
  sed 's/$/\r/' > "$stage/README-kvtb.txt"
(cd build-windows && zip -qr tinkerbay-tools-windows.zip tinkerbay-tools)
echo "build-windows/tinkerbay-tools-windows.zip"

[ "$run_wine" -eq 1 ] || exit 0

# The smoke test: the same demo compiled by the Linux build and under Wine.
[ -x build/bin/kvtb ] || ./scripts/build.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# One Wine prefix for every checkout: making it takes longer than the smoke test itself.
export WINEDEBUG=-all WINEPREFIX="${XDG_CACHE_HOME:-$HOME/.cache}/tinkerbay/wineprefix"
export WINEDLLOVERRIDES="mscoree,mshtml="
mkdir -p "$(dirname "$WINEPREFIX")"
unset TINKERBAY_HOME
# Each copy is its own program folder: the programs beside the shipped data files.
mkdir -p "$work/windows" "$work/linux/MakeKVA"
cp -r "$stage/." "$work/windows/"
cp -r data/. "$work/linux/"
cp build/bin/kvtb "$work/linux/"
cp build/bin/MakeKVA/MakeKVA "$work/linux/MakeKVA/"
cp examples/demo.kvp "$work/windows/demo.kvp"
cp examples/demo.kvp "$work/linux/demo.kvp"
# A drive letter and backslashes, as a modder on Windows gives them.
project="Z:$(echo "$work/windows/demo.kvp" | tr / '\\')"
wine "$work/windows/kvtb.exe" --version
wine "$work/windows/kvtb.exe" verify "$project" | tr -d '\r' > "$work/verify-windows.txt"
wine "$work/windows/kvtb.exe" compile "$project" >"$work/compile-windows.txt" 2>&1 ||
  { cat "$work/compile-windows.txt"; echo "build-windows.sh: kvtb.exe compile failed" >&2; exit 1; }
tr -d '\r' <"$work/compile-windows.txt" | grep -A1 "Archive written to"
"$work/linux/kvtb" verify "$work/linux/demo.kvp" > "$work/verify-linux.txt"
"$work/linux/kvtb" compile "$work/linux/demo.kvp" >"$work/compile-linux.txt" 2>&1 ||
  { cat "$work/compile-linux.txt"; echo "build-windows.sh: kvtb compile failed" >&2; exit 1; }
archive=DemoMod.kva
if cmp "$work/windows/$archive" "$work/linux/$archive"; then
  echo "The archive made under Wine is byte-identical to the Linux build's ($(stat -c %s "$work/linux/$archive") bytes)"
else
  echo "build-windows.sh: the archives differ" >&2
  exit 1
fi
diff "$work/verify-linux.txt" "$work/verify-windows.txt" ||
  { echo "build-windows.sh: the verification reports differ" >&2; exit 1; }
