#!/usr/bin/env bash
# scripts/create-db: makes histline.db with both tables and the index, and its DSN; refuses to
# overwrite an existing database.
set -euo pipefail
create_db=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

"$create_db" "$dir/p" >/dev/null
grep -qx 'Driver=SQLite3' "$dir/p/HistLine.dsn"
grep -qx 'Database=histline.db' "$dir/p/HistLine.dsn"
tables=$(sqlite3 "$dir/p/histline.db" "SELECT group_concat(name, ' ') FROM (SELECT name FROM sqlite_master WHERE type IN ('table','index') AND name NOT LIKE 'sqlite_%' ORDER BY name)")
[ "$tables" = "10Stocks 10Stocks_Name1_ID 10Stocks_Name1_Month HistStocks MonthCounts NvSums" ] || { echo "unexpected schema: $tables"; exit 1; }
triggers=$(sqlite3 "$dir/p/histline.db" "SELECT group_concat(name, ' ') FROM (SELECT name FROM sqlite_master WHERE type = 'trigger' ORDER BY name)")
[ "$triggers" = "10Stocks_MonthCounts_Delete 10Stocks_MonthCounts_Insert 10Stocks_MonthCounts_Update 10Stocks_NvSums_Delete 10Stocks_NvSums_Insert 10Stocks_NvSums_Update" ] || { echo "unexpected triggers: $triggers"; exit 1; }
[ "$(sqlite3 "$dir/p/histline.db" 'PRAGMA journal_mode')" = wal ]

# The shell knows none of the program's functions and still inserts.
sqlite3 "$dir/p/histline.db" "INSERT INTO \"10Stocks\" (Name1, NV, Date1) VALUES ('BASF', '1,00', '07.03.2026')"
if "$create_db" "$dir/p" 2>/dev/null; then echo "overwrote an existing database"; exit 1; fi
[ "$(sqlite3 "$dir/p/histline.db" 'SELECT COUNT(*) FROM "10Stocks"')" = 1 ]
[ -z "$(find "$dir/p" -name '.histline.*')" ] || { echo "temporary file left"; exit 1; }
echo ok
