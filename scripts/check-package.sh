#!/usr/bin/env bash
# Checks the Debian package that scripts/package.sh made: the files a desktop expects are in
# it, its desktop entry and metainfo validate, and the programs run from an unpacked copy
# (kvtb --version, kvtb compile of the demo, tinkerbay starting under the offscreen platform).
set -euo pipefail
cd "$(dirname "$0")/.."
deb=$(ls build/package/tinkerbay_*.deb)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "check-package: $*" >&2; failures=$((failures + 1)); }

echo "== $(basename "$deb")"
dpkg-deb -f "$deb" Package Version Depends
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' > "$work/files"
for file in \
    /usr/bin/tinkerbay /usr/bin/kvtb \
    /usr/lib/tinkerbay/MakeKVA/MakeKVA /usr/lib/tinkerbay/MakeKVA/ShellKVA \
    /usr/share/tinkerbay/standard.dtb /usr/share/tinkerbay/TBHelp.dtb \
    /usr/share/applications/tinkerbay.desktop \
    /usr/share/metainfo/org.tinkerbay.Tinkerbay.metainfo.xml \
    /usr/share/mime/packages/tinkerbay.xml \
    /usr/share/icons/hicolor/16x16/apps/tinkerbay.png \
    /usr/share/icons/hicolor/48x48/apps/tinkerbay.png \
    /usr/share/icons/hicolor/256x256/apps/tinkerbay.png \
    /usr/share/man/man1/kvtb.1.gz /usr/share/man/man1/tinkerbay.1.gz \
    /usr/share/bash-completion/completions/kvtb; do
  grep -qxF "$file" "$work/files" || fail "$file is not in the package"
done
dpkg-deb -f "$deb" Depends | grep -q libqt6widgets6 || fail "the package does not depend on Qt 6"

dpkg-deb -x "$deb" "$work/root"
desktop-file-validate "$work/root/usr/share/applications/tinkerbay.desktop" || fail "desktop entry"
appstreamcli validate --no-net --pedantic \
  "$work/root/usr/share/metainfo/org.tinkerbay.Tinkerbay.metainfo.xml" >"$work/appstream" 2>&1 ||
  { cat "$work/appstream"; fail "metainfo"; }
man -l "$work/root/usr/share/man/man1/kvtb.1.gz" >/dev/null 2>&1 || fail "manual page of kvtb"
bash -n "$work/root/usr/share/bash-completion/completions/kvtb" || fail "bash completion"

# The unpacked programs, as a modder runs them: their program folder is the per-user one.
export XDG_DATA_HOME="$work/xdg"
unset TINKERBAY_HOME
bin="$work/root/usr/bin"
"$bin/kvtb" --version || fail "kvtb --version"
cp examples/demo.kvp "$work/demo.kvp"
if "$bin/kvtb" compile "$work/demo.kvp" >"$work/compile" 2>&1; then
  grep "Archive written to" "$work/compile"
  [ -f "$XDG_DATA_HOME/tinkerbay/DemoMod.kva" ] || fail "kvtb compile wrote no archive"
else
  cat "$work/compile"
  fail "kvtb compile of the demo"
fi
set +e
QT_QPA_PLATFORM=offscreen timeout 5 "$bin/tinkerbay" >"$work/gui" 2>&1
status=$?
set -e
# Still running after five seconds is what a started program does.
[ "$status" -eq 124 ] || { cat "$work/gui"; fail "tinkerbay ended with status $status"; }

if [ "$failures" -ne 0 ]; then
  echo "check-package: $failures failures" >&2
  exit 1
fi
echo "check-package: the package is complete and its programs run"
