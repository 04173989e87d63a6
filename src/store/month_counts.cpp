#include "store/month_counts.h"

#include "common/logging.h"
#include "common/regional.h"
#include "store/database.h"
#include "store/sql_texts.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace store {

namespace {

std::optional<long long> wholeNumber(std::string_view bytes)
{
    long long value = 0;
    const auto [end, error] = std::from_chars(bytes.data(), bytes.data() + bytes.size(), value);
    if (error != std::errc() || end != bytes.data() + bytes.size())
        return std::nullopt;
    return value;
}

struct Counted {
    long long readings = 0;
    long long lastId = 0;
};

// A kept count is stored again once this many rows were added after it: until then the few
// newer rows are read each time, which costs less than a write.
constexpr int kRowsBeforeKeeping = 100;

// Adds the readings of year/month among rows of (ID, NV, Date1); lastId follows the highest ID
// seen. Returns the number of rows looked at.
int countRows(Result& rows, int year, int month, Counted& counted)
{
    return rows.scanAll([&](const RowView& row) {
        if (isMonthReading(row.bytes(1), row.bytes(2), year, month))
            ++counted.readings;
        const auto id = wholeNumber(row.bytes(0));
        if (!id)
            throw DatabaseError("an ID that is no whole number");
        counted.lastId = std::max(counted.lastId, *id);
    });
}

} // namespace

bool isMonthReading(std::string_view nv, std::string_view date, int year, int month)
{
    if (!regional::toDoubleUtf8(nv))
        return false;
    const auto parts = regional::parseDateUtf8(date);
    return parts && parts->year != 0 && parts->year == year && parts->month == month;
}

long long monthReadings(Connection& connection, const QString& name, int year, int month)
{
    if (!connection.speaksSqlite())
        throw DatabaseError("month counts are kept on SQLite only");
    const long long key = static_cast<long long>(year) * 100 + month;
    // Reading and storing in one transaction: a count is never stored from rows that changed
    // meanwhile. The transaction starts as a reader (no write lock is waited for each time); when
    // another writer changed the database before the rare store, SQLite refuses the store and the
    // count is only returned.
    bool inTransaction = true;
    try {
        connection.execute(QStringLiteral("BEGIN DEFERRED"));
    } catch (const DatabaseError& e) {
        inTransaction = false; // a read-only file: counted, not stored
        qCDebug(lcStore) << "month count of" << name << "not kept:" << e.what();
    }
    try {
        Counted counted;
        bool kept = false;
        {
            const auto row = connection.query(sql::monthCountRow(name, key));
            if (!row->eof()) {
                const auto readings = wholeNumber(row->fieldBytes(0));
                const auto lastId = wholeNumber(row->fieldBytes(1));
                if (readings && lastId) {
                    counted = {*readings, *lastId};
                    kept = true;
                }
            }
        }
        int rowsAfterKept = 0;
        if (kept) {
            const auto rows = connection.query(sql::rowsAfter(name, counted.lastId));
            rowsAfterKept = countRows(*rows, year, month, counted);
        } else {
            // Every row up to the table's highest ID is looked at: later rows come after LastID.
            const auto highest = connection.query(sql::highestId());
            counted.lastId = highest->eof() ? 0 : wholeNumber(highest->fieldBytes(0)).value_or(0);
            const auto rows = connection.query(sql::monthRows(name, key));
            countRows(*rows, year, month, counted);
        }
        if (inTransaction) {
            try {
                if (!kept || rowsAfterKept >= kRowsBeforeKeeping)
                    connection.execute(sql::monthCountStore(name, key, counted.readings, counted.lastId));
                connection.commit();
                inTransaction = false;
            } catch (const DatabaseError& e) {
                qCDebug(lcStore) << "month count of" << name << "not stored:" << e.what();
                inTransaction = false;
                connection.rollback();
            }
        }
        return counted.readings;
    } catch (...) {
        if (inTransaction) {
            try {
                connection.rollback();
            } catch (const std::exception& e) {
                qCWarning(lcStore) << "month count of" << name << "- rollback failed:" << e.what();
            }
        }
        throw;
    }
}

} // namespace store
