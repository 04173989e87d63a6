#!/usr/bin/env bash
# The installed program: cmake --install into a temporary prefix puts the program in bin/, its
# companions and the SQLite extension in lib/observe/, the menu entry, icon and AppStream file in
# share/; both validators pass. Started under Xvfb with an empty HOME, it makes its folder
# ~/.local/share/observe with the database, HistLine.dsn and config.ini and opens the
# administration window. A second start with the same folder says so and ends, the first runs on;
# another folder runs beside it; after the first was killed, a new start works.
set -euo pipefail
build=$1 source=$2 artifacts=$3
. "$source/tests/e2e/virtual_display.sh"
mkdir -p "$artifacts"
rm -f "$artifacts"/*.log "$artifacts"/*.png
work=$(mktemp -d)
xvfb_pid="" pids=()
cleanup() {
  for p in "${pids[@]}"; do kill -9 "$p" 2>/dev/null || true; done
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; for f in "$artifacts"/*.log; do [ -f "$f" ] && { echo "--- $f"; cat "$f"; }; done; exit 1; }

prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >"$artifacts/install.log"
for f in bin/observe lib/observe/libbramble.so lib/observe/libkestrel.so lib/observe/libtundra.so \
         lib/observe/histline_sqlext.so share/icons/hicolor/scalable/apps/observe.svg \
         share/applications/io.github.observe_stocks.observe.desktop \
         share/metainfo/io.github.observe_stocks.observe.metainfo.xml; do
  [ -f "$prefix/$f" ] || fail "$f is not installed"
done
[ ! -e "$prefix/bin/libbramble.so" ] || fail "a companion beside the installed program"
desktop-file-validate "$prefix/share/applications/io.github.observe_stocks.observe.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$prefix/share/metainfo/io.github.observe_stocks.observe.metainfo.xml" \
  >"$artifacts/appstream.txt" 2>&1 || { cat "$artifacts/appstream.txt"; fail "appstreamcli validate"; }
grep -q '<screenshot type="default">' "$prefix/share/metainfo/io.github.observe_stocks.observe.metainfo.xml" \
  || fail "no screenshot in the metainfo"

start_virtual_display
home="$work/home"
mkdir -p "$home" "$work/elsewhere"
folder="$home/.local/share/observe"
# The program stops for the day after 18:10: run it at 10:00 of today whatever the hour. faketime
# may start the program as its child; observe_pid finds the program itself.
run_observe() { # log file, arguments...
  local log=$1; shift
  : >"$log" # empty before the program starts, so that no line of an earlier run is taken for its own
  (cd "$work/elsewhere" && env -u XDG_DATA_HOME -u XDG_CONFIG_HOME HOME="$home" QT_QPA_PLATFORM=xcb \
    QT_LOGGING_RULES="observe.*=true" faketime -f "@$(date +%Y-%m-%d) 10:00:00" "$prefix/bin/observe" "$@" \
    >"$log" 2>&1) &
  pids+=($!)
  last_pid=$!
}
observe_pid() { # the program that holds the lock of folder $1 (its first line is the process id)
  head -n 1 "$1/observe.lock"
}
wait_for_line() { # file, pattern
  for _ in $(seq 1 150); do grep -q "$2" "$1" 2>/dev/null && return 0; sleep 0.2; done
  return 1
}

# First start: an empty HOME.
run_observe "$artifacts/first.log"
first=$last_pid
wait_for_line "$artifacts/first.log" 'first start' || fail "the first start did not open the administration window"
[ -f "$folder/histline.db" ] || fail "no database in $folder"
grep -qx 'Driver=SQLite3' "$folder/HistLine.dsn" || fail "no DSN in $folder"
grep -q '^Such=Aktueller Kurs:' "$folder/config.ini" || fail "config.ini without the search settings"
[ "$(grep -c '^Name[0-9]*=\./\.' "$folder/config.ini")" = 10 ] || fail "config.ini without ten unset slots"
[ "$(sqlite3 "$folder/histline.db" 'SELECT COUNT(*) FROM "10Stocks"')" = 0 ] || fail "the new database is not empty"
if grep -qi 'cannot\|not available' "$artifacts/first.log"; then fail "a problem at the first start"; fi
sleep 1
import -display "$DISPLAY" -window root "$artifacts/first-start.png" || true

# A second start with the same folder: the message, then it ends; the first runs on.
wid_first=$(xdotool search --name '^Observation$' | sort)
run_observe "$artifacts/second.log"
second=$last_pid
wait_for_line "$artifacts/second.log" 'already running' || fail "the second start did not say so"
grep -q 'brought to the front' "$artifacts/first.log" || wait_for_line "$artifacts/first.log" 'brought to the front' \
  || fail "the first program was not asked to come to the front"
# The message box of the second start: the one window that is new.
box=""
for _ in $(seq 1 100); do
  box=$(comm -13 <(echo "$wid_first") <(xdotool search --name '^Observation$' | sort) | head -n 1)
  [ -n "$box" ] && break
  sleep 0.1
done
[ -n "$box" ] || fail "the second start showed no message"
xdotool windowfocus --sync "$box" 2>/dev/null || true
xdotool key --clearmodifiers Return
for _ in $(seq 1 100); do kill -0 "$second" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$second" 2>/dev/null; then fail "the second start did not end"; fi
wait "$second" || fail "the second start ended with an error"
kill -0 "$first" 2>/dev/null || fail "the first program ended"

# Another folder runs beside the first.
run_observe "$artifacts/other.log" --folder "$work/other"
other=$last_pid
wait_for_line "$artifacts/other.log" 'first start' || fail "a start with another folder did not run"
[ -f "$work/other/config.ini" ] || fail "the other folder was not set up"
kill "$(observe_pid "$work/other")" 2>/dev/null || true

# The first program killed: its lock does not block the next start.
program=$(observe_pid "$folder")
[ -n "$program" ] || fail "the first program's process not found"
kill -9 "$program"
for _ in $(seq 1 50); do kill -0 "$program" 2>/dev/null || break; sleep 0.1; done
[ -f "$folder/observe.lock" ] || fail "the killed program left no lock behind (nothing was tested)"
run_observe "$artifacts/after-kill.log"
wait_for_line "$artifacts/after-kill.log" 'first start' || fail "no start after a killed program"
if grep -q 'already running' "$artifacts/after-kill.log"; then fail "the killed program's lock blocked the start"; fi
kill "$(observe_pid "$folder")"
for _ in $(seq 1 50); do [ -f "$folder/observe.lock" ] || break; sleep 0.1; done

# A stock of the user's own: F12 brings its page's price through the installed collector into
# the user folder's database.
mkdir -p "$work/pages"
printf '<html><body><p>Aktueller Kurs: 61,20 EUR</p></body></html>\n' >"$work/pages/basf.html"
cat >"$folder/config.ini" <<INI
[0]
Such=Aktueller Kurs:
PosStart=15
PosLength=12
Store=0
[1]
Url1=file://$work/pages/basf.html
Name1=BASF
KP1=50
GewVKP1=90
UKP1=40
Num1=10
Spec1=no spec.
INI
run_observe "$artifacts/reading.log"
wid=$(timeout 30 xdotool search --sync --name '^Observation$' | head -n 1)
[ -n "$wid" ] || fail "the main window did not appear"
sleep 1
xdotool windowfocus --sync "$wid" 2>/dev/null || true
xdotool key --clearmodifiers F12
wait_for_line "$artifacts/reading.log" 'reading cycle 1 done' || fail "the reading cycle did not end"
[ "$(sqlite3 "$folder/histline.db" 'SELECT Name1 || " " || NV FROM "10Stocks"')" = "BASF 61,20" ] \
  || fail "the reading did not reach the user folder's database"
if grep -q 'first start' "$artifacts/reading.log"; then fail "a folder with a stock counted as a first start"; fi
import -display "$DISPLAY" -window root "$artifacts/first-reading.png" || true

# Past prices through the installed program, while it runs.
printf 'Datum;Schluss\n02.01.2024;58,10\n2024-01-03;59.3\n' >"$work/basf.csv"
report=$(cd "$work/elsewhere" && env -u XDG_DATA_HOME HOME="$home" "$prefix/bin/observe" --import BASF "$work/basf.csv" 2>&1)
[ "$report" = "BASF: 2 prices added." ] || fail "import: $report"
[ "$(sqlite3 "$folder/histline.db" 'SELECT COUNT(*) FROM "10Stocks" WHERE Name1 = '"'BASF'")" = 3 ] || fail "import rows"
echo ok
