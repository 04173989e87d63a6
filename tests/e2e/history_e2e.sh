#!/usr/bin/env bash
# End-to-end: observe with its real companions in a fresh program folder on a database holding
# 1200 readings of BASF (200 of yesterday, 1000 of today). A click on row 1 and F5 must open the
# history window with today's readings; "all" + Check must load all of them; SpeVa must ask the
# real prediction companion (kestrel) and show the specific-values window, whose trend text
# ends with kestrel's answer. The program's log (observe.* categories) and check.ini show what
# the windows held. Screenshots go to the artifacts folder.
set -euo pipefail
bin=$1 source=$2 artifacts=$3
mkdir -p "$artifacts"
bin=$(cd "$bin" && pwd) source=$(cd "$source" && pwd) artifacts=$(cd "$artifacts" && pwd)
work=$(mktemp -d)
xvfb_pid="" observe_pid=""
cleanup() {
  [ -n "$observe_pid" ] && kill "$observe_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

prog="$work/program"
mkdir -p "$prog" "$work/home"
cp "$bin/observe" "$bin/libbramble.so" "$bin/libkestrel.so" "$bin/libtundra.so" "$prog/"
"$source/scripts/create-db" "$prog" >/dev/null

today=$(date +%d.%m.%Y)
yesterday=$(date -d yesterday +%d.%m.%Y)
sqlite3 -bail "$prog/histline.db" <<SQL
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1200)
INSERT INTO "10Stocks" (Name1, OAP, P2S, NV, P2B, OSNUM, Date1, Time1, NVPROCAVG)
SELECT 'BASF', '40,00', '60,00', printf('%d,%02d', 44 + (i % 9), (i * 7) % 100), '30,00', '10',
       CASE WHEN i <= 200 THEN '$yesterday' ELSE '$today' END,
       printf('%02d:%02d:00', 9 + (i % 1000) / 120, (i % 60)), printf('%d,%02d', 99 + (i % 3), i % 100)
FROM n;
SQL

# The pages are never read: no reading cycle runs in the few seconds of the test.
cat >"$prog/config.ini" <<INI
[0]
Such=Aktueller Kurs:
PosStart=15
PosLength=12
File=$work/observe.csv
[1]
Url1=file://$work/basf.html
Name1=BASF
KP1=40
GewVKP1=60
UKP1=30
Num1=10
INI

source "$(dirname "${BASH_SOURCE[0]}")/virtual_display.sh"
start_virtual_display

# The program stops for the day after 18:10: run it at 10:00 of today whatever the hour.
cd "$prog"
log="$artifacts/history-observe.log"
HOME="$work/home" QT_QPA_PLATFORM=xcb \
  QT_LOGGING_RULES="observe.*=true" faketime -f "@$(date +%Y-%m-%d) 10:00:00" ./observe >"$log" 2>&1 &
observe_pid=$!

wid=$(timeout 30 xdotool search --sync --name '^Observation$' | head -n 1)
[ -n "$wid" ] || { echo "the main window did not appear"; cat "$log"; exit 1; }
sleep 1
xdotool windowfocus --sync "$wid" 2>/dev/null || true

# Places inside the main window (the history window stands at 8,8 with its caption strip).
click() { xdotool mousemove --window "$wid" "$1" "$2" click 1; sleep "${3:-0.5}"; }
wait_for() { # pattern in the log, seconds
  for _ in $(seq 1 $(($2 * 4))); do grep -q -- "$1" "$log" && return 0; sleep 0.25; done
  return 1
}

fail=0
click 100 43 1          # EditName1
xdotool key --clearmodifiers F5
wait_for "range 5 of BASF: 1000 records" 10 || { echo "FAIL: F5 did not load today's 1000 readings"; fail=1; }
sleep 0.5
click 143 51            # RG2 "all"
click 623 51 0.2        # Check
wait_for "range 0 of BASF: 1200 records" 20 || { echo "FAIL: Check with all did not load 1200 readings"; fail=1; }
sleep 1
import -window root "$artifacts/history-window-full.png"

click 134 457 0.2       # SpeVa
wait_for "specific values:" 30 || { echo "FAIL: SpeVa did not show the specific values"; fail=1; }
sleep 1
import -window root "$artifacts/specific-values-full.png"

answer=$(sed -n 's/^Result1 *= *//p' "$prog/check.ini" | tr -d '\r')
label=$(sed -n 's/.*specific values: [0-9]* readings, trend: //p' "$log" | tail -n 1)
echo "kestrel's answer: $answer"
echo "LabelTrend: $label"
[ -n "$answer" ] && [ "$answer" != "0" ] || { echo "FAIL: kestrel wrote no answer"; fail=1; }
grep -q 'kestrel: BASF (Store1=1)' "$log" || { echo "FAIL: kestrel was not asked for the specific values"; fail=1; }
case "$label" in
  "Trend2AVG: "*"    Diff.: "*"     P("*"): Between "*" and (1Mon.) $answer") ;;
  *) echo "FAIL: the trend text does not hold the trend and kestrel's answer"; fail=1 ;;
esac
grep -q '^TRB1 *= *600' "$prog/check.ini" || { echo "FAIL: SpeVa did not write the step 600"; fail=1; }

[ $fail -eq 0 ] && echo "e2e: the history window loads, checks and shows the specific values with kestrel's answer"
[ $fail -eq 0 ] || cat "$log"
exit $fail
