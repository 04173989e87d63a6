// CDbl, YEAR and MONTH: the same table on the embedded engine and on a plain SQLite connection
// that loaded the extension histline_sqlext.
#include "qstring_printer.h"
#include "store/sqlite_connection.h"
#include "test_database.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

struct FunctionCase {
    const char* expression;
    const char* expected; // an SQL value; compared with IS, so NULL matches NULL only
};

const FunctionCase kCases[] = {
    {"CDbl('12,5')", "12.5"},
    {"cdbl('-3,25')", "-3.25"},
    {"CDBL(' 7 ')", "7.0"},
    {"CDbl('123456,78')", "123456.78"},
    {"CDbl('12.5')", "NULL"},     // a dot is no decimal separator
    {"CDbl('1.234,56')", "NULL"}, // no thousands separator
    {"CDbl('abc')", "NULL"},
    {"CDbl('')", "NULL"},
    {"CDbl(NULL)", "NULL"},
    {"CDbl(42)", "42.0"},
    {"CDbl('0,00') - CDbl('1,5')", "-1.5"},
    {"CDbl(' 3 ')", "3.0"},
    {"CDbl('+,5')", "0.5"},
    {"CDbl('1,2,3')", "NULL"},
    {"CDbl(char(160, 55, 44, 50, 53, 12288))", "7.25"}, // blanks beyond ASCII around the number
    {"CDbl(char(65279) || '7')", "7.0"},                // a byte order mark at the start is dropped
    {"CDbl('7' || char(65279))", "NULL"},               // anywhere else it is no blank
    {"CDbl(X'31322C35')", "12.5"},                      // the bytes of a BLOB read as text
    {"CDbl(1.5)", "1.5"},
    {"YEAR('07.03.2026')", "2026"},
    {"Year('7.3.2026')", "2026"},
    {"year('31.12.2024')", "2024"},
    {"MONTH('07.03.2026')", "3"},
    {"Month('1.12.2025')", "12"},
    {"YEAR('31.02.2026')", "NULL"}, // no such day
    {"YEAR('29.02.2024')", "2024"},
    {"YEAR('29.02.2025')", "NULL"},
    {"YEAR(' 7.3.2026' || char(13, 10))", "2026"},
    {"YEAR(char(160) || '07.03.2026')", "NULL"}, // the date form knows ASCII blanks only
    {"MONTH('01.13.2026')", "NULL"},
    {"MONTH('001.01.2026')", "NULL"},
    {"YEAR('01.01.0000')", "NULL"},
    {"YEAR(X'30372E30332E32303236')", "NULL"}, // a BLOB is no date
    {"YEAR('2026-03-07')", "NULL"},
    {"MONTH('kein Datum')", "NULL"},
    {"YEAR(NULL)", "NULL"},
    {"YEAR(2026)", "NULL"},
    {"YEAR('07.03.2026') <= 2024", "0"},
    {"YEAR('kein Datum') <= 2024", "NULL"}, // such a row is never archived
};

QString check(const FunctionCase& c)
{
    return QStringLiteral("SELECT (%1) IS (%2) AS ok")
        .arg(QString::fromUtf8(c.expression), QString::fromUtf8(c.expected));
}

} // namespace

TEST(StoreSqliteFunctions, EmbeddedEngine)
{
    TestDatabase db;
    auto connection = store::SqliteConnection::open(db.databaseFile());
    for (const FunctionCase& c : kCases) {
        auto result = connection->query(check(c));
        EXPECT_EQ(result->field(QStringLiteral("ok")), QStringLiteral("1"))
            << c.expression << " is not " << c.expected;
    }
}

TEST(StoreSqliteFunctions, LoadableExtension)
{
    TestDatabase db;
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(db.databaseFile().toUtf8().constData(), &raw), SQLITE_OK);
    sqlite3_enable_load_extension(raw, 1);
    char* error = nullptr;
    // No entry point given: SQLite derives it from the file name.
    ASSERT_EQ(sqlite3_load_extension(raw, OBSERVE_SQLEXT_FILE, nullptr, &error), SQLITE_OK)
        << (error ? error : "");
    for (const FunctionCase& c : kCases) {
        sqlite3_stmt* st = nullptr;
        const QByteArray sql = check(c).toUtf8();
        ASSERT_EQ(sqlite3_prepare_v2(raw, sql.constData(), -1, &st, nullptr), SQLITE_OK)
            << sqlite3_errmsg(raw);
        ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
        EXPECT_EQ(sqlite3_column_int(st, 0), 1) << c.expression << " is not " << c.expected;
        sqlite3_finalize(st);
    }
    sqlite3_close(raw);
}
