#!/usr/bin/env bash
# create-db --postgresql: makes the tables and functions in an existing server database, writes
# HistLine.dsn for psqlodbc (owner-only, with the password), never prints the password and
# leaves a database that has the tables already as it is.
set -euo pipefail
create_db=$1
state=$2
server=$(sed 's/dbname=postgres//' "$state/conninfo")
dir=$(mktemp -d)
db=observe_create_db_$$
trap 'psql "$server dbname=postgres" -X -q -c "DROP DATABASE IF EXISTS $db" >/dev/null 2>&1 || true; rm -rf "$dir"' EXIT
psql "$server dbname=postgres" -X -q -c "CREATE DATABASE $db"

out=$("$create_db" --postgresql "$server dbname=$db password=Geheim-42" "$dir/p" 2>&1)
if grep -q Geheim <<<"$out"; then echo "the password was printed: $out"; exit 1; fi
grep -qx 'Driver=PostgreSQL Unicode' "$dir/p/HistLine.dsn"
grep -qx "Database=$db" "$dir/p/HistLine.dsn"
grep -qx 'Password=Geheim-42' "$dir/p/HistLine.dsn"
[ "$(stat -c %a "$dir/p/HistLine.dsn")" = 600 ] || { echo "the DSN is readable by others"; exit 1; }
q() { psql "$server dbname=$db" -X -At -c "$1"; }
[ "$(q "SELECT string_agg(relname, ' ' ORDER BY relname) FROM pg_class WHERE relnamespace = 'public'::regnamespace AND relkind IN ('r', 'i')")" = \
  "10Stocks 10Stocks_Name1_ID 10Stocks_pkey histstocks" ] || { echo "unexpected schema"; exit 1; }
# The described insert without an ID gets the next one; the functions read the program's forms.
q "INSERT INTO \"10Stocks\" (Name1, NV, Date1) VALUES ('BASF', '12,5', '7.3.2026'), ('BASF', 'x', '31.02.2026')" >/dev/null
[ "$(q "SELECT string_agg(concat_ws('/', id, cdbl(nv), year(date1), month(date1)), ' ' ORDER BY id) FROM \"10Stocks\"")" = "1/12.5/2026/3 2" ]

# A second run leaves the rows and the DSN as they are.
printf '[ODBC]\nDriver=Kept\n' > "$dir/p/HistLine.dsn"
out=$("$create_db" --postgresql "$server dbname=$db password=Geheim-42" "$dir/p" 2>&1)
if grep -q Geheim <<<"$out"; then echo "the password was printed: $out"; exit 1; fi
[ "$(q 'SELECT count(*) FROM "10Stocks"')" = 2 ]
grep -qx 'Driver=Kept' "$dir/p/HistLine.dsn"

# A database that cannot be reached: a message, no DSN.
if "$create_db" --postgresql "$server dbname=nosuchdb password=Geheim-42" "$dir/q" 2>"$dir/err"; then
  echo "made a DSN for a missing database"; exit 1
fi
if grep -q Geheim "$dir/err"; then echo "the password was printed"; exit 1; fi
[ ! -e "$dir/q/HistLine.dsn" ]
echo ok
