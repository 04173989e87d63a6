#!/usr/bin/env bash
# End-to-end: observe with its real companions in a fresh program folder, three stocks whose
# quote pages are local files. F12 must bring the pages' prices into the value cells; the
# observation file (field 4 is the value cell's text) shows what the cells held. BASF's price is
# above its P2S: its difference cell turns green and the tone sounds.
# Options: --stub PROGRAM, a notification service stub (run inside dbus-run-session): the hit is
# sent as one desktop notification, and F2's evaluation of the same hit sends none.
# --postgresql STATE, the state folder of scripts/pg-test-server: the value store is a new
# database on that PostgreSQL server, made by create-db --postgresql.
# --accessibility CHECKER (run inside dbus-run-session): starts the accessibility bus (AT-SPI) and
# runs CHECKER, which reads the status line and the fields through it as a screen reader does.
# Exits 77 (skipped) only when that bus cannot start.
set -euo pipefail
bin=$1 source=$2 artifacts=$3
shift 3
stub="" pg_state="" a11y_checker=""
while [ $# -gt 0 ]; do
  case $1 in
    --stub) stub=$2; shift 2 ;;
    --accessibility) a11y_checker=$2; shift 2 ;;
    --postgresql) pg_state=$2; shift 2 ;;
    *) echo "unknown option $1"; exit 2 ;;
  esac
done
mkdir -p "$artifacts"
work=$(mktemp -d)
xvfb_pid="" observe_pid="" stub_pid="" server="" pg_db="" atspi_pid=""
cleanup() {
  [ -n "$observe_pid" ] && kill "$observe_pid" 2>/dev/null || true
  [ -n "$atspi_pid" ] && kill "$atspi_pid" 2>/dev/null || true
  [ -n "$stub_pid" ] && kill "$stub_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
  if [ -n "$pg_state" ]; then psql "$server dbname=postgres" -X -q -c "DROP DATABASE IF EXISTS $pg_db WITH (FORCE)" >/dev/null 2>&1 || true; fi
}
trap cleanup EXIT

prog="$work/program"
mkdir -p "$prog" "$work/pages" "$work/home"
cp "$bin/observe" "$bin/libbramble.so" "$bin/libkestrel.so" "$bin/libtundra.so" "$prog/"
if [ -n "$pg_state" ]; then
  server=$(sed 's/dbname=postgres//' "$pg_state/conninfo")
  pg_db=observe_e2e_$$
  psql "$server dbname=postgres" -X -q -c "CREATE DATABASE $pg_db"
  "$source/scripts/create-db" --postgresql "$server dbname=$pg_db" "$prog" >/dev/null
  stored_rows() { psql "$server dbname=$pg_db" -X -At -c 'select count(*) from "10Stocks"'; }
  run_sql() { psql "$server dbname=$pg_db" -X -q -c "$1" >/dev/null; }
else
  "$source/scripts/create-db" "$prog" >/dev/null
  stored_rows() { sqlite3 "$prog/histline.db" 'select count(*) from "10Stocks"'; }
  run_sql() { sqlite3 "$prog/histline.db" "$1"; }
fi

page() { # file name, price text
  printf '<html><body><h1>Quote</h1><p>Aktueller Kurs: %s EUR</p></body></html>\n' "$2" >"$work/pages/$1"
}
page basf.html "61,20"
page sap.html "1.234,56"
page rwe.html "31,07"
# A page without a price: no row is stored; the cell keeps yesterday's price, marked stale, and
# the status line names the stock.
run_sql "INSERT INTO \"10Stocks\" (Name1, OAP, P2S, NV, P2B, OSNUM, Date1, Time1, NVPROCAVG)
  VALUES ('EON', '10', '15', '11,50', '8', '10', '$(date -d yesterday +%d.%m.%Y)', '17:30:00', '100,00')"
printf '<html><body><h1>Quote</h1><p>Kurs nicht verfuegbar</p></body></html>\n' >"$work/pages/eon.html"
cat >"$prog/config.ini" <<INI
[0]
Such=Aktueller Kurs:
PosStart=15
PosLength=12
File=$work/observe.csv
[1]
Url1=file://$work/pages/basf.html
Name1=BASF
KP1=40
GewVKP1=60
UKP1=30
Num1=10
Spec1=chem
[2]
Url2=file://$work/pages/sap.html
Name2=SAP
KP2=1000
GewVKP2=1500
UKP2=900
Num2=2
[3]
Url3=file://$work/pages/rwe.html
Name3=RWE
KP3=30
GewVKP3=40
UKP3=20
Num3=100
[4]
Url4=file://$work/pages/eon.html
Name4=EON
KP4=10
GewVKP4=15
UKP4=8
Num4=10
INI

source "$(dirname "${BASH_SOURCE[0]}")/virtual_display.sh"
start_virtual_display

if [ -n "$stub" ]; then
  "$stub" >"$artifacts/notifications.txt" 2>"$artifacts/stub.log" &
  stub_pid=$!
  for _ in $(seq 1 50); do grep -q ready "$artifacts/stub.log" && break; sleep 0.1; done
  grep -q ready "$artifacts/stub.log" || { echo "the notification stub did not start"; cat "$artifacts/stub.log"; exit 1; }
fi

if [ -n "$a11y_checker" ]; then
  # The accessibility bus of this private session; the program's bridge registers on it.
  [ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] || { echo "SKIP: no session bus to start the accessibility bus on"; exit 77; }
  launcher=""
  for candidate in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
    [ -x "$candidate" ] && { launcher=$candidate; break; }
  done
  [ -n "$launcher" ] || { echo "FAIL: at-spi-bus-launcher is not installed (package at-spi2-core)"; exit 1; }
  "$launcher" --launch-immediately >"$artifacts/atspi.log" 2>&1 &
  atspi_pid=$!
  for _ in $(seq 1 100); do
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1 && break
    sleep 0.1
  done
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1 \
    || { echo "SKIP: the accessibility bus did not start:"; cat "$artifacts/atspi.log"; exit 77; }
  export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
fi

# The program stops for the day after 18:10: run it at 10:00 of today whatever the hour.
cd "$prog"
HOME="$work/home" QT_QPA_PLATFORM=xcb \
  QT_LOGGING_RULES="observe.*=true" faketime -f "@$(date +%Y-%m-%d) 10:00:00" ./observe >"$artifacts/observe.log" 2>&1 &
observe_pid=$!

wid=$(timeout 30 xdotool search --sync --name '^Observation$' | head -n 1)
[ -n "$wid" ] || { echo "the main window did not appear"; cat "$artifacts/observe.log"; exit 1; }
sleep 1
xdotool windowfocus --sync "$wid" 2>/dev/null || true
xdotool key --clearmodifiers F12

# The cycle logs its end, after the evaluation.
for _ in $(seq 1 240); do
  grep -q 'reading cycle 1 done' "$artifacts/observe.log" && break
  sleep 0.25
done
grep -q 'reading cycle 1 done' "$artifacts/observe.log" || { echo "the reading cycle did not end"; cat "$artifacts/observe.log"; exit 1; }
# The window paints the end of the cycle once control is back in its event loop.
for _ in $(seq 1 20); do xdotool getwindowname "$wid" >/dev/null 2>&1 && break; sleep 0.1; done
geometry=$(xdotool getwindowgeometry --shell "$wid")
eval "$geometry"
import -display "$DISPLAY" -window root "$artifacts/main-window-full.png"
convert "$artifacts/main-window-full.png" -crop 1790x520+100+180 +repage "$artifacts/main-window.png" 2>/dev/null \
  || cp "$artifacts/main-window-full.png" "$artifacts/main-window.png"

[ -f "$work/observe.csv" ] || { echo "no observation file written"; cat "$artifacts/observe.log"; exit 1; }
cp "$work/observe.csv" "$artifacts/observe.csv"
cat "$work/observe.csv"

fail=0
expect() { # stock, value cell text
  if ! awk -F';' -v n="$1" -v v="$2" '$1 == n && $4 == v { found = 1 } END { exit !found }' "$work/observe.csv"; then
    echo "FAIL: the value cell of $1 did not show $2"; fail=1
  fi
}
expect BASF "61,20"
expect SAP "1234,56"
expect RWE "31,07"
[ "$(stored_rows)" -ge 3 ] || { echo "FAIL: no rows stored"; fail=1; }
# The hit: one tone, and BASF's P2S difference cell (EditDiff1 at 708,32, 56 x 23) drawn in green.
[ "$(grep -c 'tone: 1000 Hz' "$artifacts/observe.log" || true)" -eq 1 ] || { echo "FAIL: not one tone for one hit"; fail=1; }
green() { # x y of a cell in the window: true when its text has pure green pixels
  convert "$artifacts/main-window-full.png" -crop "56x23+$((X + $1))+$((Y + $2))" +repage -format %c histogram:info:- \
    | grep -q '#008000'
}
green 708 32 || { echo "FAIL: BASF's P2S difference is not green"; fail=1; }
green 708 112 && { echo "FAIL: RWE's P2S difference is green without a hit"; fail=1; }
# The stock without a price is named on the status line (which the log repeats).
grep -q 'status: 10:00 - 3 of 4 stocks read; no new price: EON' "$artifacts/observe.log" \
  || { echo "FAIL: the status line does not name the stock without a new price"; grep 'status:' "$artifacts/observe.log"; fail=1; }
[ $fail -eq 0 ] && echo "e2e: the value cells show the pages' prices; the hit is green and sounded"

if [ -n "$a11y_checker" ]; then
  # What the eyes see on the status line, the screen reader reads; the fields carry their labels.
  /usr/bin/python3 "$a11y_checker" "10:00 - 3 of 4 stocks read; no new price: EON" 60 \
    || { echo "FAIL: the accessibility tree does not say what the window shows"; fail=1; }
fi

if [ -n "$stub" ]; then
  # F2 evaluates the same values again: the hit sounds again but is no new notification.
  xdotool windowfocus --sync "$wid" 2>/dev/null || true
  xdotool key --clearmodifiers F2
  for _ in $(seq 1 80); do
    [ "$(grep -c 'tone: 1000 Hz' "$artifacts/observe.log" || true)" -ge 2 ] && break
    sleep 0.25
  done
  [ "$(grep -c 'tone: 1000 Hz' "$artifacts/observe.log" || true)" -eq 2 ] || { echo "FAIL: F2 did not evaluate again"; fail=1; }
  sleep 0.5
  cat "$artifacts/notifications.txt"
  [ "$(cat "$artifacts/notifications.txt")" = "BASF reached your sell price: 61,20 (target 60,00)" ] \
    || { echo "FAIL: not one notification of BASF's hit"; fail=1; }
  [ $fail -eq 0 ] && echo "e2e: the hit went out once as a desktop notification"
fi
exit $fail
