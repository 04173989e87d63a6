#!/usr/bin/env bash
# The Debian package: CPack builds the .deb; unpacked with dpkg -x it holds the program and its
# companions in their places, its control file depends on the Debian runtime packages (Qt 6
# Widgets and Multimedia, QCustomPlot, SQLite, unixODBC, libcurl), recommends the SQLite ODBC
# driver and suggests the PostgreSQL one; the unpacked program starts under Xvfb with an empty
# HOME and sets up its folder.
set -euo pipefail
build=$1 source=$2 artifacts=$3
. "$source/tests/e2e/virtual_display.sh"
mkdir -p "$artifacts"
rm -f "$artifacts"/*.log "$artifacts"/*.png "$artifacts"/*.deb
work=$(mktemp -d)
xvfb_pid="" observe_pid=""
cleanup() {
  [ -n "$observe_pid" ] && kill -9 "$observe_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; [ -f "$artifacts/observe.log" ] && cat "$artifacts/observe.log"; exit 1; }

(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" >"$artifacts/cpack.log" 2>&1) \
  || { cat "$artifacts/cpack.log"; fail "cpack"; }
deb=$(find "$work/package" -maxdepth 1 -name 'observe_*.deb' | head -n 1)
[ -n "$deb" ] || fail "no .deb made"
cp "$deb" "$artifacts/"

dpkg-deb -f "$deb" Package Version Architecture Depends Recommends Suggests >"$artifacts/control.txt"
depends=$(dpkg-deb -f "$deb" Depends)
# Each runtime library by its Debian package.
for package in libqt6widgets6 libqt6multimedia6 libqcustomplot2.1-qt6 libsqlite3-0 libodbc2 libcurl4 qt6-qpa-plugins; do
  echo "$depends" | tr ',' '\n' | grep -Eq "^ *$package( |\$)" || fail "Depends lacks $package: $depends"
done
[ "$(dpkg-deb -f "$deb" Recommends)" = libsqliteodbc ] || fail "Recommends: $(dpkg-deb -f "$deb" Recommends)"
[ "$(dpkg-deb -f "$deb" Suggests)" = odbc-postgresql ] || fail "Suggests: $(dpkg-deb -f "$deb" Suggests)"

root="$work/root"
dpkg -x "$deb" "$root"
(cd "$root" && find . -type f | sort) >"$artifacts/files.txt"
for f in usr/bin/observe usr/lib/observe/libbramble.so usr/lib/observe/libkestrel.so usr/lib/observe/libtundra.so \
         usr/lib/observe/histline_sqlext.so usr/share/applications/io.github.observe_stocks.observe.desktop \
         usr/share/icons/hicolor/scalable/apps/observe.svg usr/share/metainfo/io.github.observe_stocks.observe.metainfo.xml; do
  [ -f "$root/$f" ] || fail "$f is not in the package"
done

start_virtual_display
home="$work/home"
mkdir -p "$home"
: >"$artifacts/observe.log"
HOME="$home" QT_QPA_PLATFORM=xcb QT_LOGGING_RULES="observe.*=true" \
  faketime -f "@$(date +%Y-%m-%d) 10:00:00" "$root/usr/bin/observe" >"$artifacts/observe.log" 2>&1 &
for _ in $(seq 1 150); do grep -q "first start" "$artifacts/observe.log" 2>/dev/null && break; sleep 0.2; done
grep -q 'first start' "$artifacts/observe.log" || fail "the unpacked program did not start"
observe_pid=$(head -n 1 "$home/.local/share/observe/observe.lock")
[ -f "$home/.local/share/observe/histline.db" ] || fail "no database in the user folder"
xdotool search --name '^Observation$' >/dev/null || fail "no window"
import -display "$DISPLAY" -window root "$artifacts/unpacked-program.png" || true
echo ok
