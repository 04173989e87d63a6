/*
 * Loads one stock's readings of the asked months and projects them. It either takes a month count
 * kept in the database or counts the rows itself. On SQLite the kept count is asked for first. A
 * DatabaseError there is only logged, and the code falls back to reading every row.
 */
#include "kestrel/stored_prediction.h"

#include "common/logging.h"
#include "store/database.h"
#include "store/month_counts.h"
#include "store/value_database.h"

#include <optional>
#include <vector>

namespace kestrel {

Projection predictStored(store::Connection& db, const QString& name, const QString& year, int month, int step)
{
    std::optional<long long> ahead;
    if (db.speaksSqlite()) {
        try {
            ahead = store::monthReadings(db, name, year.toInt(), month);
        } catch (const store::DatabaseError& e) {
            qCWarning(lcCompanion) << "kestrel: the month count of" << name
                                   << "is not kept; the months' rows are read:" << e.what();
        }
    }
    std::vector<StoredReading> rows;
    const auto result = db.query(store::predictionMonthsStatement(db, name, year, month));
    const int nv = result->columnIndex(QStringLiteral("NV"));
    const int date = result->columnIndex(QStringLiteral("Date1"));
    int numbers = 0;
    // With the month counted, reading stops at the step-th number; rows are fetched as they are read.
    for (result->first(); !result->eof() && !(ahead && numbers >= step); result->next()) {
        rows.push_back(StoredReading::fromBytes(result->fieldBytes(nv), result->fieldBytes(date)));
        numbers += rows.back().nv ? 1 : 0;
    }
    return ahead ? projectCounted(rows, step, int(*ahead)) : projectReadings(rows, step, year.toInt(), month);
}

} // namespace kestrel
