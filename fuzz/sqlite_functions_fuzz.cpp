// CDbl, YEAR and MONTH through an in-memory SQLite database: for any argument, text, blob,
// number or NULL, the functions give what the regional rules give for it, or NULL.
#include "common/regional.h"
#include "fuzz_check.h"
#include "store/sqlite_functions.h"

#include <cmath>
#include <cstring>
#include <fuzzer/FuzzedDataProvider.h>
#include <optional>
#include <sqlite3.h>

namespace {

// One connection and one prepared statement serve the whole run: LLVMFuzzerInitialize sets them
// up, and each input resets, rebinds and steps the same statement.
sqlite3* db = nullptr;
sqlite3_stmt* statement = nullptr;

// kMaxValue lets FuzzedDataProvider::ConsumeEnum pick any of the five kinds.
enum class Kind { Text, Blob, Integer, Real, Null, kMaxValue = Null };

std::optional<double> doubleColumn(int column)
{
    // A NULL column becomes nullopt, so the checks can tell NULL from 0.
    if (sqlite3_column_type(statement, column) == SQLITE_NULL)
        return std::nullopt;
    return sqlite3_column_double(statement, column);
}

std::optional<int> intColumn(int column)
{
    if (sqlite3_column_type(statement, column) == SQLITE_NULL)
        return std::nullopt;
    return sqlite3_column_int(statement, column);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (sqlite3_open(":memory:", &db) != SQLITE_OK || store::sqlitefn::registerFunctions(db) != SQLITE_OK)
        return 1;
    // The names in another letter case reach the same functions.
    const char* sql = "SELECT CDbl(?1), YEAR(?1), MONTH(?1), cdbl(?1), year(?1), Month(?1)";
    return sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    const Kind kind = input.ConsumeEnum<Kind>();
    const std::string bytes = input.ConsumeRemainingBytesAsString();
    const QString text = QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));

    std::optional<double> number;
    std::optional<QDate> date;
    // The statement was stepped by the previous input, and SQLite refuses new bindings until it is
    // reset.
    sqlite3_reset(statement);
    switch (kind) {
    case Kind::Text:
        // The raw bytes are bound, while the expectations come from their UTF-8 decoding; only
        // this kind expects YEAR and MONTH values, all others expect NULL.
        sqlite3_bind_text(statement, 1, bytes.data(), int(bytes.size()), SQLITE_TRANSIENT);
        number = regional::toDouble(text);
        date = regional::parseDate(text);
        break;
    case Kind::Blob:
        sqlite3_bind_blob(statement, 1, bytes.data(), int(bytes.size()), SQLITE_TRANSIENT);
        number = regional::toDouble(text);
        break;
    case Kind::Integer: {
        long long n = 0;
        // Up to eight input bytes fill n; fewer leave the rest zero, and no bytes leave n at 0.
        std::memcpy(&n, bytes.data(), std::min(bytes.size(), sizeof n));
        sqlite3_bind_int64(statement, 1, n);
        number = double(n);
        break;
    }
    case Kind::Real: {
        double v = 0;
        std::memcpy(&v, bytes.data(), std::min(bytes.size(), sizeof v));
        sqlite3_bind_double(statement, 1, v);
        if (!std::isnan(v)) // SQLite stores NaN as NULL
            number = v;
        break;
    }
    case Kind::Null:
        sqlite3_bind_null(statement, 1);
        break;
    }
    // A SELECT without FROM gives one row, so any other step result ends the run with SQLite's
    // message.
    FUZZ_CHECK(sqlite3_step(statement) == SQLITE_ROW, QString::fromUtf8(sqlite3_errmsg(db)));
    // first is 0 and then 3, so both spellings of CDbl, YEAR and MONTH must meet the same
    // expectations; CDbl must equal the parse exactly, with no tolerance.
    for (const int first : {0, 3}) {
        const auto cdbl = doubleColumn(first);
        FUZZ_CHECK(cdbl.has_value() == number.has_value(), text);
        if (cdbl)
            FUZZ_CHECK(*cdbl == *number, text);
        FUZZ_CHECK(intColumn(first + 1) == (date ? std::optional<int>(date->year()) : std::nullopt), text);
        FUZZ_CHECK(intColumn(first + 2) == (date ? std::optional<int>(date->month()) : std::nullopt), text);
    }
    sqlite3_clear_bindings(statement);
    return 0;
}
